#include "ships/ShipRules.h"

#include "ships/ShipRecordConversion.h"

#include <gtest/gtest.h>

using namespace zenthar::ships;

namespace {

// Weapon indices of the Human table.
constexpr int kAABattery = 1;
constexpr int kABattery = 2;
constexpr int kBBattery = 3;
constexpr int kCBattery = 4;
constexpr int kNeedleBeam = 5;
constexpr int kNovaCannon = 7;
constexpr int kSubMunition = 9;
// And of the Xan'Tor table.
constexpr int kRailgun3 = 3;
constexpr int kScattergun = 4;

constexpr int kWarship = 0;
constexpr int kCarrier = 1;
constexpr int kMerchant = 2;
constexpr int kTender = 3;

ShipSheet evaluated(
    const ShipDesign& design, const FactionRules& faction = kHumanRules, const OptionalRules& options = {})
{
    ShipSheet sheet;
    sheet.Design = design;
    CalculateMass(sheet, faction, options);
    return sheet;
}

struct Evaluation
{
    const char* what;
    ShipDesign design;
    const FactionRules* faction;
    OptionalRules options;
    // Expected figures and forced values.
    int capacity;
    int mass;
    const char* shipClass;
    int cost;
    int fireControl;
    int damageControl;
};

ShipDesign design(auto&&... edits)
{
    ShipDesign d;
    (edits(d), ...);
    return d;
}

auto hull(int type)
{
    return [=](ShipDesign& d) { d.ShipType = type; };
}
auto ftl(int on)
{
    return [=](ShipDesign& d) { d.FTL = on; };
}
auto thrust(int t)
{
    return [=](ShipDesign& d) { d.Thrust = t; };
}
auto pdaf(int n)
{
    return [=](ShipDesign& d) { d.PDAF = n; };
}
auto screens(int n)
{
    return [=](ShipDesign& d) { d.Screens = n; };
}
auto cloak()
{
    return [](ShipDesign& d) { d.Cloak = 1; };
}
auto fireControl(int n)
{
    return [=](ShipDesign& d) { d.FireControl = n; };
}
auto damageControl(int n)
{
    return [=](ShipDesign& d) { d.DamageControl = n; };
}
auto weapon(std::size_t line, int weapon, int arcs, int amount)
{
    return [=](ShipDesign& d) { d.Weapons[line] = {weapon, arcs, amount}; };
}
auto fighter(std::size_t group, int type, int heavy, int fast, int longRange)
{
    return [=](ShipDesign& d) { d.Fighters[group] = {type, heavy, fast, longRange}; };
}

const OptionalRules kRailgunRule {.OptXantor = true};

TEST(ShipRules, WorkedDesignsEvaluateToTheirFigures)
{
    const Evaluation cases[] = {
        {"the default new design", design(), &kHumanRules, {}, 0, 0, "Escort", 0, 1, 1},
        {"two A Batteries over three arcs", design(ftl(1), weapon(0, kABattery, 3, 2), screens(1), thrust(4)),
            &kHumanRules, {}, 9, 18, "Escort", 123, 1, 1},
        {"an armed merchant without FTL",
            design(hull(kMerchant), ftl(0), weapon(0, kCBattery, 3, 1), pdaf(1), thrust(2)), &kHumanRules, {}, 2, 13,
            "Merchant", 53, 1, 1},
        {"a cloaked escort",
            design(
                ftl(0), cloak(), weapon(0, kBBattery, 2, 4), weapon(1, kNeedleBeam, 1, 1),
                [](ShipDesign& d) {
                    d.ECM = 1;
                    d.Sensors = 1;
                },
                thrust(6)),
            &kHumanRules, {}, 13, 18, "Escort", 168, 1, 1},
        {"a carrier raised to its bracket",
            design(
                hull(kCarrier), fighter(0, 1, 0, 1, 0), fighter(1, 4, 1, 0, 1), fighter(2, 2, 0, 0, 0), screens(1),
                pdaf(2), [](ShipDesign& d) { d.Streamlining = 1; }, thrust(4), fireControl(2), damageControl(1)),
            &kHumanRules, {}, 23, 46, "Capital Ship", 490, 3, 3},
        {"a Nova Cannon supership", design(weapon(0, kNovaCannon, 1, 5), thrust(2)), &kHumanRules, {}, 80, 160,
            "Supership", 1370, 2, 1},
        {"Xan'Tor railguns", design(weapon(0, kRailgun3, 1, 2)), &kXantorRules, {}, 6, 12, "Escort", 60, 1, 1},
        {"Xan'Tor railguns under the railgun rule", design(weapon(0, kRailgun3, 1, 2)), &kXantorRules, kRailgunRule, 10,
            20, "Cruiser", 94, 2, 2},
        // The Xan'Tor hull term scales with the mass bracket: 5 x 40 scatterguns, 3/2 of the hull's 160,
        // 80 for the drive, 80 x 1 thrust.
        {"a Xan'Tor capital ship", design(weapon(0, kScattergun, 1, 40), thrust(1)), &kXantorRules, {}, 40, 80,
            "Capital Ship", 200 + 240 + 80 + 80, 3, 3},
        // Above mass 100 it vanishes: 5 x 60, 120 for the drive, 2 x 120 x 1 thrust, and no hull term.
        {"a Xan'Tor supership pays no hull", design(weapon(0, kScattergun, 1, 60), thrust(1)), &kXantorRules, {}, 60,
            120, "Supership", 300 + 120 + 240, 1, 1},
        {"the same hull pays for itself as Human", design(pdaf(60), thrust(1)), &kHumanRules, {}, 60, 120, "Supership",
            180 + 240 + 120 + 240, 1, 1},
    };
    for (const Evaluation& c : cases) {
        SCOPED_TRACE(c.what);
        const ShipSheet sheet = evaluated(c.design, *c.faction, c.options);
        EXPECT_EQ(sheet.Figures.Capacity, c.capacity);
        EXPECT_EQ(sheet.Figures.Damage, c.capacity);
        EXPECT_EQ(sheet.Figures.Mass, c.mass);
        EXPECT_EQ(sheet.Figures.Class, c.shipClass);
        EXPECT_EQ(sheet.Figures.Cost, c.cost);
        EXPECT_EQ(sheet.Figures.Boarders, 0);
        EXPECT_EQ(sheet.Design.FireControl, c.fireControl);
        EXPECT_EQ(sheet.Design.DamageControl, c.damageControl);
    }
}

TEST(ShipRules, ClassAndControlMinimumsAtTheEvenBracketEdges)
{
    // A warship of n PDAFs and nothing else: Capacity n, Mass 2n with the FTL drive, and a cost of
    // 3n + 4n (hull) + 2n (drive) while the control systems sit at their bracket minimum.
    struct Row
    {
        int pdafs;
        int mass;
        const char* shipClass;
        int controls; // fire control and damage control after the evaluation
    };
    const Row rows[] = {
        {9, 18, "Escort", 1},
        {10, 20, "Cruiser", 2},
        {18, 36, "Cruiser", 2},
        {19, 38, "Capital Ship", 3},
        {50, 100, "Capital Ship", 3},
        {51, 102, "Supership", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pdafs);
        const ShipSheet sheet = evaluated(design(pdaf(row.pdafs)));
        EXPECT_EQ(sheet.Figures.Mass, row.mass);
        EXPECT_EQ(sheet.Figures.Class, row.shipClass);
        EXPECT_EQ(sheet.Figures.Cost, 9 * row.pdafs);
        EXPECT_EQ(sheet.Design.FireControl, row.controls);
        EXPECT_EQ(sheet.Design.DamageControl, row.controls);
    }
}

TEST(ShipRules, EachSystemWeighsAndCosts)
{
    // One system on a warship with the FTL drive, its control systems at their minimum: the mass doubles
    // the capacity, and the cost is the system's own plus 4 per capacity for the hull and 2 for the drive.
    struct Row
    {
        const char* what;
        ShipDesign design;
        int capacity;
        int systemCost;
    };
    const Row rows[] = {
        {"reflex field", design([](ShipDesign& d) { d.ReflexField = 1; }), 6, 40},
        {"minesweeper", design([](ShipDesign& d) { d.Minesweeper = 1; }), 5, 20},
        {"superior sensors", design([](ShipDesign& d) { d.Sensors = 2; }), 2, 30},
        {"area ECM", design([](ShipDesign& d) { d.ECM = 2; }), 3, 30},
        {"two ADAFs", design([](ShipDesign& d) { d.ADAF = 2; }), 6, 20},
        {"weasel rating 3", design([](ShipDesign& d) { d.WeaselRating = 3; }), 1, 60},
        {"two minelayers", design([](ShipDesign& d) { d.Minelayers = 2; }), 6, 20},
        {"attack fighters", design(fighter(0, 3, 0, 0, 0)), 6, 26},
        {"heavy fast long-range torpedo fighters", design(fighter(4, 4, 1, 1, 1)), 6, 38 + 36},
        {"an arc of a C Battery costs 1", design(weapon(2, kCBattery, 2, 3)), 3, (2 + 2) * 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ShipSheet sheet = evaluated(row.design);
        EXPECT_EQ(sheet.Figures.Capacity, row.capacity);
        EXPECT_EQ(sheet.Figures.Cost, row.systemCost + 6 * row.capacity);
    }
}

TEST(ShipRules, HullStreamliningDriveAndThrustCosts)
{
    struct Row
    {
        const char* what;
        ShipDesign design;
        int mass;
        int cost;
    };
    const Row rows[] = {
        // 10 PDAFs: mass 20; 30 for the PDAFs, 40 hull, 20 drive.
        {"partial streamlining", design(pdaf(10), [](ShipDesign& d) { d.Streamlining = 1; }), 20, 90 + 10},
        {"full streamlining", design(pdaf(10), [](ShipDesign& d) { d.Streamlining = 2; }), 20, 90 + 20},
        // Civilian hulls: 10 times the capacity with the drive; hull 3/2 of the mass; the drive costs the
        // mass, or three times the mass on a tender.
        {"merchant with drive", design(hull(kMerchant), pdaf(3)), 30, 9 + 45 + 30},
        {"tender with drive", design(hull(kTender), pdaf(3)), 30, 9 + 45 + 90},
        {"civilian thrust", design(hull(kTender), ftl(0), pdaf(3), thrust(2)), 20, 9 + 30 + 40},
        // Military thrust by final mass: a quarter up to 18, half up to 36, all of it up to 100.
        {"thrust at mass 18", design(pdaf(9), thrust(3)), 18, 81 + 54 / 4},
        {"thrust at mass 20", design(pdaf(10), thrust(3)), 20, 90 + 60 / 2},
        {"thrust at mass 40", design(pdaf(20), thrust(3)), 40, 180 + 120},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ShipSheet sheet = evaluated(row.design);
        EXPECT_EQ(sheet.Figures.Mass, row.mass);
        EXPECT_EQ(sheet.Figures.Cost, row.cost);
    }
}

TEST(ShipRules, FinalMassBracketsForBothFactions)
{
    // Warships without the drive. A cloak adds a tenth to the mass after the provisional bracket was taken,
    // so a design can pay thrust and control systems in the bracket above its fire-control bracket. The
    // Xan'Tor hull term is the Human one scaled by the bracket: 1, 5/4, 3/2, and nothing above 100.
    struct Row
    {
        const char* what;
        ShipDesign design;
        int mass;
        const char* shipClass;
        int humanCost;
        int xantorCost;
    };
    const Row rows[] = {
        // 42 PDAFs, 36 hull, 18 thrust, damage control 3 is 2 above the base of 1.
        {"mass 18", design(ftl(0), pdaf(14), thrust(4), damageControl(3)), 18, "Escort", 42 + 36 + 18 + 20,
            42 + 36 + 18 + 20},
        // 42, 38 hull (47 scaled), 38 thrust, 38 cloak, damage control 1 above the base of 2.
        {"mass 19", design(ftl(0), cloak(), pdaf(14), thrust(4), damageControl(3)), 19, "Cruiser",
            42 + 38 + 38 + 38 + 10, 42 + 47 + 38 + 38 + 10},
        {"mass 36", design(ftl(0), pdaf(27), thrust(2)), 36, "Cruiser", 81 + 72 + 36, 81 + 90 + 36},
        // Provisional mass 34 sets the controls to 2, below the base of 3: nothing to pay.
        {"mass 37", design(ftl(0), cloak(), pdaf(26), thrust(2)), 37, "Capital Ship", 78 + 74 + 74 + 74,
            78 + 111 + 74 + 74},
        {"mass 100", design(ftl(0), pdaf(75), thrust(1)), 100, "Capital Ship", 225 + 200 + 100, 225 + 300 + 100},
        {"mass 101", design(ftl(0), cloak(), pdaf(69), thrust(1)), 101, "Supership", 207 + 202 + 202 + 202,
            207 + 202 + 202},
        // Streamlining is paid on the unscaled hull cost: half of 38.
        {"mass 19 streamlined",
            design(ftl(0), cloak(), pdaf(14), thrust(4), damageControl(3), [](ShipDesign& d) { d.Streamlining = 2; }),
            19, "Cruiser", 166 + 19, 175 + 19},
        // The supership fire control applies to both: 312 PDAFs, 302 thrust, 302 cloak (+302 Human hull).
        {"mass 151", design(ftl(0), cloak(), pdaf(104), thrust(1)), 151, "Supership", 312 + 302 + 302 + 302,
            312 + 302 + 302},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ShipSheet human = evaluated(row.design, kHumanRules);
        const ShipSheet xantor = evaluated(row.design, kXantorRules);
        for (const ShipSheet* sheet : {&human, &xantor}) {
            EXPECT_EQ(sheet->Figures.Mass, row.mass);
            EXPECT_EQ(sheet->Figures.Class, row.shipClass);
        }
        EXPECT_EQ(human.Figures.Cost, row.humanCost);
        EXPECT_EQ(xantor.Figures.Cost, row.xantorCost);
        if (row.mass == 151) {
            EXPECT_EQ(xantor.Design.FireControl, 2);
        }
    }
}

TEST(ShipRules, WorkedDesignsSaveChecks)
{
    const ShipSheet carrier = evaluated(design(
        hull(kCarrier), fighter(0, 1, 0, 1, 0), fighter(1, 4, 1, 0, 1), fighter(2, 2, 0, 0, 0), screens(1), pdaf(2),
        [](ShipDesign& d) { d.Streamlining = 1; }, thrust(4), fireControl(2)));
    EXPECT_EQ(ValidateShip(carrier, kHumanRules, {}), "Ship is carrying too many fighters.");
    const ShipSheet nova = evaluated(design(weapon(0, kNovaCannon, 1, 5), thrust(2)));
    EXPECT_EQ(ValidateShip(nova, kHumanRules, {}), std::nullopt);
    const ShipSheet escort = evaluated(design(weapon(0, kABattery, 3, 2), screens(1), thrust(4)));
    EXPECT_EQ(ValidateShip(escort, kHumanRules, {}), std::nullopt);
    EXPECT_EQ(ValidateShip(escort, kHumanRules, {.OptMass18 = true}), "Ships of this mass are not permitted.");
}

TEST(ShipRules, FireControlAboveTheMinimumWeighsByProvisionalBracket)
{
    // Fire control 4 over n PDAFs: 3 mass for each point above the minimum of the provisional bracket,
    // none above provisional mass 100.
    const std::pair<int, int> pdafsAndCapacity[] = {{9, 18}, {10, 16}, {18, 24}, {19, 22}, {50, 53}, {51, 51}};
    for (auto [pdafs, capacity] : pdafsAndCapacity) {
        SCOPED_TRACE(pdafs);
        EXPECT_EQ(evaluated(design(pdaf(pdafs), fireControl(4))).Figures.Capacity, capacity);
    }
    // The worked pair: fire control 3 adds 6 at provisional mass 18 and 3 at 30.
    EXPECT_EQ(evaluated(design(pdaf(9), fireControl(3))).Figures.Capacity, 9 + 6);
    EXPECT_EQ(evaluated(design(pdaf(15), fireControl(3))).Figures.Capacity, 15 + 3);
    // A fire control of 0 is raised to 1 in the lowest bracket.
    EXPECT_EQ(evaluated(design(fireControl(0))).Design.FireControl, 1);

    // Without the drive the provisional mass is 4/3 of the capacity, so it reaches the odd bracket edges
    // (19 it cannot: 14 gives 18 and 15 gives 20). Fire control 4 is 2 above the minimum up to 36, 1 up
    // to 100; damage control follows the bracket, and above 100 neither has a minimum.
    struct Edge
    {
        int pdafs;
        int provisional;
        int capacity;
        int damageControl;
    };
    const Edge edges[]
        = {{14, 18, 14 + 9, 1}, {27, 36, 27 + 6, 2}, {28, 37, 28 + 3, 3}, {75, 100, 75 + 3, 3}, {76, 101, 76, 0}};
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.provisional);
        const ShipSheet sheet = evaluated(design(ftl(0), pdaf(edge.pdafs), fireControl(4), damageControl(0)));
        EXPECT_EQ(sheet.Figures.Capacity, edge.capacity);
        EXPECT_EQ(sheet.Design.DamageControl, edge.damageControl);
    }
}

TEST(ShipRules, SupershipFireControlAndTheMass999Limit)
{
    struct Row
    {
        const char* what;
        ShipDesign design;
        int mass;
        int cost;
        int fireControl;
    };
    const Row rows[] = {
        // 2 x 150 x 1 thrust; (150 - 100) / 50 = 1 fire control.
        {"mass 150", design(pdaf(75), thrust(1)), 150, 225 + 300 + 150 + 300, 1},
        // 138 + 13.8 for the cloak: one more fire control for the part of 50 above 150.
        {"mass 151", design(ftl(0), cloak(), pdaf(104), thrust(1)), 151, 312 + 302 + 302 + 302, 2},
        // 909 + 90 for the cloak: still a supership that pays for its thrust, and needs 18 fire control.
        {"mass 999", design(ftl(0), cloak(), pdaf(682), thrust(1)), 999, 2046 + 1998 + 1998 + 1998, 18},
        // Above 999 neither thrust nor fire control minimum applies.
        {"mass 1000", design(ftl(0), pdaf(750), thrust(1)), 1000, 2250 + 2000, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ShipSheet sheet = evaluated(row.design);
        EXPECT_EQ(sheet.Figures.Mass, row.mass);
        EXPECT_EQ(sheet.Figures.Class, "Supership");
        EXPECT_EQ(sheet.Figures.Cost, row.cost);
        EXPECT_EQ(sheet.Design.FireControl, row.fireControl);
    }
}

TEST(ShipRules, MassWrapsAt16BitsAndCostAt32Bits)
{
    // 32768 PDAFs: Capacity wraps to -32768, twice that to 0 (an Escort); the cost of 98304 fits 32 bits.
    ShipSheet sheet = evaluated(design(pdaf(32768)));
    EXPECT_EQ(sheet.Figures.Capacity, -32768);
    EXPECT_EQ(sheet.Figures.Mass, 0);
    EXPECT_EQ(sheet.Figures.Class, "Escort");
    EXPECT_EQ(sheet.Figures.Cost, 98304);

    // 10^8 screens: 3 x 10^8 mass is -23808 in 16 bits, the mass 17920; 25 x 10^8 points wrap below zero.
    sheet = evaluated(design(screens(100'000'000)));
    EXPECT_EQ(sheet.Figures.Capacity, -23808);
    EXPECT_EQ(sheet.Figures.Mass, 17920);
    EXPECT_EQ(sheet.Figures.Class, "Supership");
    EXPECT_EQ(sheet.Figures.Cost, -1'794'967'296 + 2 * 17920 + 17920);
}

TEST(ShipRules, AnEvaluationKnowsWhetherItWrappedAndSuchADesignCannotBeSaved)
{
    struct Case
    {
        const char* what;
        ShipDesign design;
        int capacity;
        int mass;
        bool massWrapped;
        bool costWrapped;
        bool costBeyondRecord; // more than the record's 16-bit cost keeps, though the rules' 32 bits hold it
    };
    auto novas = [](int lastLine) {
        return [=](ShipDesign& d) {
            for (std::size_t k = 0; k < 4; ++k)
                d.Weapons[k] = {kNovaCannon, 1, 255};
            d.Weapons[4] = {kNovaCannon, 1, lastLine};
        };
    };
    const Case cases[] = {
        {"a new design", design(), 0, 0, false, false, false},
        // 4 x 255 Nova Cannons of mass 16 are capacity 16320, twice that 32640: within 16 bits. Four more
        // make 16384, whose double 32768 is one past the largest 16-bit number. The cost (1020 cannons at
        // 50 are 51000 alone, then the hull of mass 32640) fits the rules' 32 bits but not the record's 16.
        {"capacity 16320", design(novas(0)), 16320, 32640, false, false, true},
        {"capacity 16384", design(novas(4)), 16384, -32768, true, false, false},
        // A merchant with FTL drive masses ten times its capacity: 3276 PDAFs fit, 3277 do not. Their 9828
        // points and the hull of mass 32760 again cost more than the record keeps.
        {"a merchant of 3276 PDAFs", design(hull(kMerchant), pdaf(3276)), 3276, 32760, false, false, true},
        {"a merchant of 3277 PDAFs", design(hull(kMerchant), pdaf(3277)), 3277, 32770 - 65536, true, false, false},
        // 99999 A Batteries: the amount itself is 34463 - 65536 = -31073 in 16 bits; three times that is
        // -93219, which is -27683 once reduced.
        {"99999 A Batteries", design(weapon(0, kABattery, 1, 99999)), -27683, 10170, true, false, false},
        // An escort of mass 18 with the largest 32-bit thrust: 18 x 2147483647 leaves the cost's range.
        {"the largest thrust", design(weapon(0, kABattery, 1, 3), thrust(2147483647)), 9, 18, false, true, false},
    };
    for (const Case& c : cases) {
        const ShipSheet sheet = evaluated(c.design);
        EXPECT_EQ(sheet.Figures.Capacity, c.capacity) << c.what;
        EXPECT_EQ(sheet.Figures.Mass, c.mass) << c.what;
        EXPECT_EQ(sheet.Figures.MassWrapped, c.massWrapped) << c.what;
        EXPECT_EQ(sheet.Figures.CostWrapped, c.costWrapped) << c.what;
        if (!c.massWrapped && !c.costWrapped) { // a cost from wrapped figures means nothing
            EXPECT_EQ(sheet.Figures.Cost > 65535, c.costBeyondRecord) << c.what;
        }
        // Refused when a figure wrapped, or when the cost is more than the record's 16 bits keep.
        const bool refused = c.massWrapped || c.costWrapped || c.costBeyondRecord;
        EXPECT_EQ(tooLargeToSave(sheet).value_or("saved"), refused ? "Values this large cannot be saved." : "saved")
            << c.what;
    }
    // A new evaluation of a design that fits forgets an earlier wrap.
    ShipSheet sheet = evaluated(design(novas(4)));
    sheet.Design.Weapons[4].Amount = 0;
    CalculateMass(sheet, kHumanRules, {});
    EXPECT_FALSE(sheet.Figures.wrapped());
}

TEST(ShipRules, OptionalRulesAreReadAtEachEvaluation)
{
    ShipSheet sheet;
    sheet.Design.Armor = 4;
    CalculateMass(sheet, kHumanRules, {.OptExtraArmor = true});
    EXPECT_EQ(sheet.Figures.Capacity, 4);
    EXPECT_EQ(sheet.Figures.Cost, 8 + 16 + 8); // armour, hull, drive

    CalculateMass(sheet, kHumanRules, {});
    EXPECT_EQ(sheet.Design.Armor, 0);
    EXPECT_EQ(sheet.Figures.Capacity, 0);

    // The Xan'Tor never carry extra armour: the value is neither counted nor touched.
    sheet.Design.Armor = 4;
    CalculateMass(sheet, kXantorRules, {.OptExtraArmor = true});
    EXPECT_EQ(sheet.Design.Armor, 4);
    EXPECT_EQ(sheet.Figures.Capacity, 0);

    // The railgun rule takes effect at the next evaluation, for the scattergun too.
    sheet.Design.Weapons[0] = {kScattergun, 4, 3};
    CalculateMass(sheet, kXantorRules, {});
    EXPECT_EQ(sheet.Figures.Capacity, 3);
    CalculateMass(sheet, kXantorRules, kRailgunRule);
    EXPECT_EQ(sheet.Figures.Capacity, 6);
}

TEST(ShipRules, NoHullTypeKeepsTheClassAndPaysNoHull)
{
    ShipSheet sheet = evaluated(design(hull(kCarrier), pdaf(15)));
    ASSERT_EQ(sheet.Figures.Class, "Cruiser");
    sheet.Design.ShipType = -1;
    CalculateMass(sheet, kHumanRules, {});
    EXPECT_EQ(sheet.Figures.Class, "Cruiser");
    EXPECT_EQ(sheet.Figures.Mass, 15);
    // 45 for the PDAFs and 15 for the drive, no hull and no thrust; the fire control and damage control of 2
    // that the cruiser needed now pay 10 each above the base of mass 15.
    EXPECT_EQ(sheet.Figures.Cost, 45 + 15 + 20);
}

TEST(ShipRules, ArcsAndScreensAreLimited)
{
    struct Row
    {
        const FactionRules* faction;
        int weapon;
        int arcs;
        int expected;
    };
    const Row rows[] = {
        {&kHumanRules, 0, 2, 0},
        {&kHumanRules, kBBattery, 2, 2},
        {&kHumanRules, kABattery, 5, 3},
        {&kHumanRules, kNovaCannon, 3, 1},
        {&kHumanRules, -1, 2, 0},
        {&kXantorRules, kScattergun, 6, 4},
        {&kXantorRules, kRailgun3, 3, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.weapon);
        ShipSheet sheet;
        sheet.Design.Weapons[3] = {row.weapon, row.arcs, 1};
        ClampArcs(sheet, 3, *row.faction, {});
        EXPECT_EQ(sheet.Design.Weapons[3].Arcs, row.expected);
    }

    for (auto [type, expected] : {std::pair {kWarship, 3}, {kMerchant, 1}, {kTender, 1}}) {
        ShipSheet sheet;
        sheet.Design.ShipType = type;
        sheet.Design.Screens = 5;
        ClampScreens(sheet, kHumanRules, {});
        EXPECT_EQ(sheet.Design.Screens, expected);
        EXPECT_EQ(sheet.Figures.Capacity, 3 * expected); // and the design was evaluated
    }
}

ShipDesign fullyArmedWarship()
{
    ShipDesign d = design(screens(5), pdaf(2), fireControl(4), thrust(3), weapon(0, kABattery, 3, 1),
        fighter(0, 3, 1, 1, 1), fighter(5, 4, 1, 0, 0));
    d.Minelayers = 2;
    d.Minesweeper = d.ReflexField = d.Cloak = 1;
    d.ADAF = 3;
    d.ECM = 2;
    d.Sensors = 2;
    d.WeaselRating = 2;
    d.Armor = 4;
    return d;
}

TEST(ShipRules, CivilianHullsAreStrippedOfMilitarySystems)
{
    ShipSheet sheet;
    sheet.Design = fullyArmedWarship();
    sheet.Design.ShipType = kTender;
    ApplyTypeLimits(sheet, kHumanRules);

    ShipDesign stripped = fullyArmedWarship();
    stripped.ShipType = kTender;
    stripped.Screens = 1;
    stripped.Minelayers = stripped.Minesweeper = stripped.ReflexField = stripped.Cloak = stripped.ADAF = 0;
    stripped.ECM = stripped.Sensors = stripped.WeaselRating = 0;
    stripped.FireControl = 1;
    stripped.Fighters = {};
    EXPECT_EQ(sheet.Design, stripped);

    ShipEnables closed;
    closed.Minelayers = closed.Minesweeper = closed.ReflexField = closed.Cloak = closed.ADAF = false;
    closed.ECM = closed.Sensors = closed.FireControl = closed.WeaselRating = false;
    closed.FighterTypes = closed.Heavy = closed.FastAndLongRange = false;
    EXPECT_EQ(sheet.Enables, closed);

    // A military hull opens them again without changing a value; no hull type changes nothing.
    sheet.Design.ShipType = -1;
    ApplyTypeLimits(sheet, kHumanRules);
    EXPECT_EQ(sheet.Enables, closed);
    sheet.Design.ShipType = kCarrier;
    ApplyTypeLimits(sheet, kHumanRules);
    EXPECT_EQ(sheet.Enables, ShipEnables {});
    EXPECT_EQ(sheet.Design.Screens, 1);
}

TEST(ShipRules, XantorTypeLimitsCloseTheFactionRestrictionsAndKeepTheirValues)
{
    ShipSheet sheet;
    sheet.Design = fullyArmedWarship();
    sheet.Design.Fighters[0].Heavy = 0;
    ApplyTypeLimits(sheet, kXantorRules);

    ShipDesign kept = fullyArmedWarship();
    for (DesignFighter& group : kept.Fighters)
        group.Heavy = 1;
    // The faction builds no minelayers, minesweeper, screens, reflex field, cloak or anti-fighter batteries:
    // they are closed, and a design that has them (a stored record) keeps them as they are.
    ASSERT_GT(kept.Screens, 0);
    ASSERT_GT(kept.PDAF, 0);
    EXPECT_EQ(sheet.Design, kept); // every group heavy
    ShipEnables expected;
    expected.Minelayers = expected.Minesweeper = expected.Screens = expected.ReflexField = expected.Cloak = false;
    expected.PDAF = expected.ADAF = expected.Heavy = false;
    EXPECT_EQ(sheet.Enables, expected);

    // A heavy group pays 12 more.
    ShipSheet light;
    light.Design.Fighters[0] = {1, 0, 0, 0}; // Multi-Role
    CalculateMass(light, kXantorRules, {});
    ShipSheet heavy = light;
    ApplyTypeLimits(heavy, kXantorRules);
    CalculateMass(heavy, kXantorRules, {});
    EXPECT_EQ(heavy.Figures.Cost, light.Figures.Cost + 12);

    // With no hull type chosen the faction's restrictions still apply.
    ShipSheet untyped;
    untyped.Design.ShipType = -1;
    ApplyTypeLimits(untyped, kXantorRules);
    EXPECT_EQ(untyped.Enables, expected);
    EXPECT_EQ(untyped.Design.Fighters[3].Heavy, 1);

    // On a civilian hull the heavy boxes are not cleared but still end up on.
    sheet.Design.ShipType = kMerchant;
    ApplyTypeLimits(sheet, kXantorRules);
    EXPECT_EQ(sheet.Design.Fighters[0], (DesignFighter {0, 1, 0, 0}));
    EXPECT_FALSE(sheet.Enables.FighterTypes);
}

struct Check
{
    const char* what;
    ShipDesign design;
    int mass;
    const char* shipClass;
    OptionalRules options;
    const char* message; // nullptr: the design may be saved
};

void expectChecks(const FactionRules& faction, std::initializer_list<Check> checks)
{
    for (const Check& c : checks) {
        SCOPED_TRACE(c.what);
        ShipSheet sheet;
        sheet.Design = c.design;
        sheet.Figures.Mass = static_cast<std::int16_t>(c.mass);
        sheet.Figures.Class = c.shipClass;
        const auto message = ValidateShip(sheet, faction, c.options);
        if (c.message)
            EXPECT_EQ(message, c.message);
        else
            EXPECT_EQ(message, std::nullopt);
    }
}

constexpr const char* kFighters = "Ship is carrying too many fighters.";
constexpr const char* kBadWeapon = "This ship is equipped with an invalid weapon.";
constexpr const char* kNova = "Ships of this class may not carry Nova Cannons.";
constexpr const char* kAA = "Ships of this class may not carry AA Batteries.";
constexpr const char* kBannedMass = "Ships of this mass are not permitted.";

ShipDesign withGroups(int type, int groups)
{
    ShipDesign d = design(hull(type));
    for (int k = 0; k < groups; ++k)
        d.Fighters[static_cast<std::size_t>(k)].FighterType = 1;
    return d;
}

TEST(ShipRules, FighterLimitsByHullAndMass)
{
    for (const FactionRules* faction : {&kHumanRules, &kXantorRules}) {
        expectChecks(*faction,
            {
                {"warship, one group below 60", withGroups(kWarship, 1), 59, "Capital Ship", {}, kFighters},
                {"warship, one group at 60", withGroups(kWarship, 1), 60, "Capital Ship", {}, nullptr},
                {"warship, two groups below 80", withGroups(kWarship, 2), 79, "Capital Ship", {}, kFighters},
                {"warship, two groups at 80", withGroups(kWarship, 2), 80, "Capital Ship", {}, nullptr},
                {"warship, three groups", withGroups(kWarship, 3), 900, "Supership", {}, kFighters},
                {"carrier, one group below 40", withGroups(kCarrier, 1), 39, "Capital Ship", {}, kFighters},
                {"carrier, two groups at 40", withGroups(kCarrier, 2), 40, "Capital Ship", {}, nullptr},
                {"carrier, three groups below 70", withGroups(kCarrier, 3), 69, "Capital Ship", {}, kFighters},
                {"carrier, four groups at 70", withGroups(kCarrier, 4), 70, "Capital Ship", {}, nullptr},
                {"carrier, five groups below 98", withGroups(kCarrier, 5), 97, "Capital Ship", {}, kFighters},
                {"carrier, six groups at 98", withGroups(kCarrier, 6), 98, "Capital Ship", {}, nullptr},
                {"merchant, one group", withGroups(kMerchant, 1), 500, "Merchant", {}, kFighters},
                {"mass 18 banned", design(), 18, "Escort", {.OptMass18 = true}, kBannedMass},
                {"mass 17 allowed", design(), 17, "Escort", {.OptMass18 = true, .OptMass36 = true}, nullptr},
                {"mass 19 allowed", design(), 19, "Cruiser", {.OptMass18 = true, .OptMass36 = true}, nullptr},
                {"mass 36 banned", design(), 36, "Cruiser", {.OptMass36 = true}, kBannedMass},
                {"the mass ban wins", withGroups(kMerchant, 1), 36, "Merchant", {.OptMass36 = true}, kBannedMass},
            });
    }
}

TEST(ShipRules, HumanWeaponChecksAndTheirPrecedence)
{
    auto merchantWith = [](int weaponIndex) { return design(hull(kMerchant), weapon(9, weaponIndex, 0, 1)); };
    auto nova = weapon(0, kNovaCannon, 1, 1);
    auto aa = weapon(1, kAABattery, 1, 1);
    expectChecks(kHumanRules,
        {
            {"a merchant with an A Battery", merchantWith(kABattery), 13, "Merchant", {}, kBadWeapon},
            {"a merchant with C Batteries", merchantWith(kCBattery), 13, "Merchant", {}, nullptr},
            {"a merchant with submunitions", merchantWith(kSubMunition), 13, "Merchant", {}, nullptr},
            {"a merchant line with no weapon chosen", merchantWith(-1), 13, "Merchant", {}, kBadWeapon},
            {"an escort with a Nova Cannon", design(nova), 18, "Escort", {}, kNova},
            {"a cruiser with an AA Battery", design(aa), 30, "Cruiser", {}, kAA},
            {"a capital ship with both", design(nova, aa), 40, "Capital Ship", {}, nullptr},
            {"an escort with both", design(nova, aa), 18, "Escort", {}, kAA},
            {"an armed merchant carrying fighters",
                [&] {
                    ShipDesign d = merchantWith(kABattery);
                    d.Fighters[0].FighterType = 2;
                    return d;
                }(),
                13, "Merchant", {}, kBadWeapon},
            {"the mass ban over the AA Battery", design(aa), 18, "Escort", {.OptMass18 = true}, kBannedMass},
        });
    // The Xan'Tor have no weapon checks.
    expectChecks(kXantorRules, {{"no weapon check", merchantWith(kABattery), 13, "Merchant", {}, nullptr}});
}

TEST(ShipRules, RecordsLoadAndStoreThroughTheListEncodings)
{
    ShipRecord stored;
    stored.Name = "Harrier";
    stored.ShipType = 7; // names no entry
    stored.ECM = 2;
    stored.Sensors = 3; // names no entry
    stored.Armor = 9;
    stored.Fighters[2] = {5, true, false, true}; // unknown type
    stored.Weapons[0] = {5, 1, 2}; // a Needle Beam, which the Xan'Tor table does not have
    stored.Weapons[1] = {2, 3, 200};
    stored.FTL = true;

    const ShipDesign human = designFromRecord(stored, kHumanRules);
    EXPECT_EQ(human.ShipType, -1);
    EXPECT_EQ(human.ECM, 2);
    EXPECT_EQ(human.Sensors, -1);
    EXPECT_EQ(human.Armor, 9);
    EXPECT_EQ(human.Fighters[2], (DesignFighter {-1, 1, 0, 1}));
    EXPECT_EQ(human.Weapons[0], (DesignWeapon {5, 1, 2}));
    EXPECT_EQ(human.Weapons[1], (DesignWeapon {2, 3, 200}));
    const ShipDesign xantor = designFromRecord(stored, kXantorRules);
    EXPECT_EQ(xantor.Weapons[0], (DesignWeapon {-1, 1, 2}));
    EXPECT_EQ(xantor.Armor, 9); // kept as stored, never counted

    // Storing writes the unknown choices back as 255 and the figures' low 16 bits.
    ShipSheet sheet;
    sheet.Design = human;
    sheet.Figures.Mass = -2;
    sheet.Figures.Cost = 70000;
    ShipRecord buffer;
    storeSheet(buffer, "Harrier II", sheet, kHumanRules);
    EXPECT_EQ(buffer.Name, "Harrier II");
    EXPECT_EQ(buffer.ShipType, 255);
    EXPECT_EQ(buffer.Sensors, 255);
    EXPECT_EQ(buffer.Fighters[2].FighterType, 255);
    EXPECT_EQ(buffer.Armor, 9);
    EXPECT_EQ(buffer.Weapons[1], (WeaponLine {2, 3, 200}));
    EXPECT_EQ(buffer.Mass, -2);
    EXPECT_EQ(buffer.Cost, 70000 - 65536);

    // The Xan'Tor editor never writes the armour byte: the buffer keeps what it last read.
    ShipRecord xantorBuffer = stored;
    sheet.Design.Armor = 0;
    storeSheet(xantorBuffer, "Scout", sheet, kXantorRules);
    EXPECT_EQ(xantorBuffer.Armor, 9);
}

TEST(ShipRules, LoadingReevaluatesUnderTheTypeLimits)
{
    // A stored merchant with military systems and a stale mass and cost: loading strips the systems and
    // shows the figures of what is left, whatever was stored.
    ShipRecord stored;
    stored.ShipType = kMerchant;
    stored.FTL = false;
    stored.ADAF = 2;
    stored.Minesweeper = true;
    stored.Weapons[0] = {kCBattery, 3, 1};
    stored.PDAF = 1;
    stored.Thrust = 2;
    stored.FireControl = 4;
    stored.DamageControl = 1;
    stored.Mass = 999;
    stored.Cost = 1;

    ShipSheet sheet;
    sheet.Figures.Class = "Supership";
    loadSheet(sheet, stored, kHumanRules, {});
    EXPECT_EQ(sheet.Design.ADAF, 0);
    EXPECT_EQ(sheet.Design.Minesweeper, 0);
    EXPECT_EQ(sheet.Design.FireControl, 1);
    EXPECT_FALSE(sheet.Enables.ADAF);
    EXPECT_EQ(sheet.Figures.Mass, 13);
    EXPECT_EQ(sheet.Figures.Class, "Merchant");
    EXPECT_EQ(sheet.Figures.Cost, 53);
}

TEST(ShipRules, CountsOutsideAByteCannotBeStored)
{
    EXPECT_EQ(unstorableValue(ShipDesign {}), std::nullopt);
    EXPECT_EQ(unstorableValue(design(thrust(255))), std::nullopt);
    EXPECT_EQ(unstorableValue(design(thrust(256))), "Values above 255 cannot be saved.");
    EXPECT_EQ(unstorableValue(design(weapon(9, 1, 1, 300))), "Values above 255 cannot be saved.");
    // A negative count would be stored as its two's complement byte (-5 as 251).
    EXPECT_EQ(unstorableValue(design(pdaf(-5))), "Negative values cannot be saved.");
    EXPECT_EQ(unstorableValue(design(weapon(0, 1, -1, 1))), "Negative values cannot be saved.");
    EXPECT_EQ(unstorableValue(design(pdaf(-5), thrust(256))), "Values above 255 cannot be saved.");
}

} // namespace
