#include "vehicles/VehicleRules.h"

#include "records/Error.h"
#include "vehicles/VehicleRecordConversion.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

using namespace zenthar::vehicles;
using zenthar::ConversionError;

namespace {

using Build = std::function<void(VehicleDesign&)>;

// Each call begins with a fresh default design, so a build function states just what differs and
// no case inherits anything from the one before.
VehicleDesign designOf(const Build& build)
{
    VehicleDesign d;
    build(d);
    return d;
}

// The first worked design of the rules: a bare size-1 hull on its defaults.
void bareHull(VehicleDesign&) { }

// Size 3, armour 2, a fusion plant on fast tracks, enhanced fire control, an HKP/4 in a turret, one basic
// GMS/L and basic ECM.
void fusionTank(VehicleDesign& d)
{
    // Worked through: 15 size points plus 2 x 2 x 15 / 10 for the armour give 21 basic points.
    // Plant and tracks add 60 % and 40 % of that, making 42. HKP/4 costs 40 and its fire control 4
    // x 4 = 16, the missile 20, ECM 15: 133 in all. Capacity is 15 - 12 - 2 = 1.
    d.Size = "3";
    d.Armor = "2";
    d.PowerPlant = kFusion;
    d.Mobility = 4; // "Tracked, Fast"
    d.FireControl = 1;
    d.Weapons[0] = {7, 0}; // "HKP/4", "Turret"
    d.Missiles[0] = {1, 0}; // "GMS/L", "Basic"
    d.ECM = 1;
}

// Size 4, armour 3 ablative, a hydro magnetic GEV with everything the points rules add up.
void loadedHovercraft(VehicleDesign& d)
{
    // The basic points are 20 + 3 x 3 x 20 / 10 = 38, ablative raising the armour factor from 2 to
    // 3. Plant, mobility and amphibious add 100 % of them, making 76. Fire control is charged
    // once, on the largest class: 3 x 6 = 18. The load takes 30 of 20 capacity, hence the -10
    // expected for this design.
    d.Size = "4";
    d.Armor = "3";
    d.SpecialArmor = 1; // "Ablative"
    d.PowerPlant = kHydroMagnetic;
    d.Mobility = kGEVSlow;
    d.FireControl = 2; // "Superior"
    d.Weapons[0] = {11, 1}; // "MDC/3", "Fixed"
    d.Weapons[1] = {2, 0}; // "RFAC/2", "Turret"
    d.Missiles[0] = {2, 1}; // "GMS/H", "Enhanced"
    d.APSW = "2";
    d.DFOPods = "1";
    d.Stealth = "1";
    d.Artillery = 1; // "Light"
    d.PDS = 1;
    d.ECM = 2;
    d.APFC = true;
    d.Amphibious = true;
    d.Backups = true;
}

// The expected result of a worked design, with points in hundredths so that fractions are compared
// exactly. The dice are views into string literals, which outlive the cases.
struct Expected
{
    int sizePoints;
    std::int64_t basicHundredths;
    std::int64_t totalHundredths;
    std::string speed;
    int unusedCapacity;
    int targetSignature;
    int effectiveSignature;
    std::string_view attackingDie;
    std::string_view defendingDie;
};

// Compares figure by figure instead of whole structs, so a failure names the figure as well as the
// design. BackedUpCost is not among them; it has a check of its own further down.
void expectStats(const TVehicleStats& s, const Expected& e, const std::string& label)
{
    EXPECT_EQ(s.SizePoints, e.sizePoints) << label;
    EXPECT_EQ(s.BasicPoints.Hundredths, e.basicHundredths) << label;
    EXPECT_EQ(s.TotalPoints.Hundredths, e.totalHundredths) << label;
    EXPECT_EQ(s.Speed, e.speed) << label;
    EXPECT_EQ(s.UnusedCapacity, e.unusedCapacity) << label;
    EXPECT_EQ(s.TargetSignature, e.targetSignature) << label;
    EXPECT_EQ(s.EffectiveSignature, e.effectiveSignature) << label;
    EXPECT_EQ(s.AttackingDie, e.attackingDie) << label;
    EXPECT_EQ(s.DefendingDie, e.defendingDie) << label;
}

// What one item adds to a size-10 towed hull without armour (50 points, 50 capacity): its points, in
// hundredths, and the capacity it takes.
struct Added
{
    std::int64_t hundredths;
    int capacity;

    // Lets EXPECT_EQ compare points and capacity in one go.
    bool operator==(const Added&) const = default;
};

// GoogleTest finds this operator through the type's namespace and uses it in failure messages;
// without it a mismatch would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const Added& added)
{
    return out << added.hundredths << " hundredths, capacity " << added.capacity;
}

// Works by difference: the empty hull is worth 10 x 5 = 50 points and holds 50, so whatever goes
// beyond that is the item. The build function must leave size and armour alone, or the two
// subtracted constants no longer fit.
Added addedTo(const Build& build)
{
    VehicleDesign d;
    d.Size = "10";
    d.Armor = "0";
    build(d);
    const TVehicleStats s = EvaluateVehicle(d);
    return {s.TotalPoints.Hundredths - 5000, 50 - s.UnusedCapacity};
}

// Returns a text in every case, so a conversion that should have failed shows up as "no error" in
// the comparison. Exceptions of other types pass through to the test framework.
std::string conversionMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ConversionError& e) {
        return e.message();
    }
    return "no error";
}

} // namespace

TEST(EvaluateVehicle, WorkedDesigns)
{
    struct Case
    {
        const char* label;
        Build build;
        Expected expected;
    };
    // The smaller cases each isolate one rule. Stealth 5 on size 3 costs 3 x 5 x 20 = 300 although
    // the effective signature stops at 1. The first APSW is free, so "0" counts as -1: 4 points
    // are taken off and one unit of capacity is gained.
    const Case cases[] = {
        {"bare size-1 hull", bareHull, {5, 600, 600, "0\"", 5, 1, 1, "D8", "D12"}},
        {"fusion tank", fusionTank, {15, 2100, 13300, "12\"", 1, 3, 3, "D10", "D8"}},
        {"loaded hovercraft", loadedHovercraft, {20, 3800, 48990, "12\"", -10, 4, 3, "D12", "D8"}},
        {"stealth above the signature",
            [](VehicleDesign& d) {
                d.Size = "3";
                d.Mobility = 3; // "Tracked, Slow"
                d.Stealth = "5";
            },
            {15, 1800, 1800 + 360 + 30000, "8\"", 15, 3, 1, "D8", "D12"}},
        {"towed size 2 drops a signature", [](VehicleDesign& d) { d.Size = "2"; },
            {10, 1200, 1200, "0\"", 10, 1, 1, "D8", "D12"}},
        {"walker adds a signature",
            [](VehicleDesign& d) {
                d.Size = "3";
                d.PowerPlant = kFusion;
                d.Mobility = kWalkerCombat;
            },
            {15, 1800, 1800 + 1080 + 1800, "12\"", 15, 4, 4, "D8", "D6"}},
        {"effective signature 5",
            [](VehicleDesign& d) {
                d.Size = "5";
                d.Mobility = 7; // "Grav"
            },
            {25, 3000, 3000 + 3000, "15\"", 25, 5, 5, "D8", "D4"}},
        {"APSW 0 counts minus one", [](VehicleDesign& d) { d.APSW = "0"; }, {5, 600, 200, "0\"", 6, 1, 1, "D8", "D12"}},
    };
    for (const Case& c : cases)
        expectStats(EvaluateVehicle(designOf(c.build)), c.expected, c.label);
}

TEST(EvaluateVehicle, SignaturesAndTheDefendingDie)
{
    struct Case
    {
        const char* size;
        int mobility;
        const char* stealth;
        int target;
        int effective;
        std::string_view defendingDie;
    };
    constexpr int kTrackedSlow = 3;
    constexpr int kGrav = 7;
    // The target signature is the size, plus one for walkers, minus one for towed vehicles above
    // size 1. Stealth is then subtracted to get the effective one, which picks the die: 2 gives
    // D10, 3 gives D8, 4 gives D6, and 5 or more gives D4.
    const Case cases[] = {
        {"3", kWalkerTransport, "0", 4, 4, "D6"}, // a walker stands out by one
        {"3", kTowed, "0", 2, 2, "D10"}, // a towed vehicle hides by one
        {"2", kGrav, "0", 2, 2, "D10"},
        {"4", kTrackedSlow, "2", 4, 2, "D10"},
        {"99", kGrav, "0", 99, 99, "D4"},
    };
    for (const Case& c : cases) {
        VehicleDesign d;
        d.Size = c.size;
        d.Mobility = c.mobility;
        d.Stealth = c.stealth;
        const TVehicleStats s = EvaluateVehicle(d);
        EXPECT_EQ(s.TargetSignature, c.target) << c.size << " " << c.mobility;
        EXPECT_EQ(s.EffectiveSignature, c.effective) << c.size << " " << c.mobility;
        EXPECT_EQ(s.DefendingDie, c.defendingDie) << c.size << " " << c.mobility;
    }
}

TEST(EvaluateVehicle, BackedUpCostAndExactPoints)
{
    const TVehicleStats s = EvaluateVehicle(designOf(loadedHovercraft));
    // Missile 45, ECM 30, stealth 4 x 1 x 20 = 80 and fire control 18 make 173 points. Backups
    // charge 30 % of that, 51.90, which is where the odd 90 hundredths of the total come from.
    EXPECT_EQ(s.BackedUpCost, Points {17300});
    EXPECT_EQ(s.TotalPoints.whole(), 489);
    EXPECT_EQ(s.TotalPoints.exact(), "489.90");
    // Shown values truncate toward zero, also below zero.
    EXPECT_EQ((Points {-350}).whole(), -3);
    EXPECT_EQ((Points {-350}).exact(), "-3.50");
    // The whole part is 0 here and carries no sign of its own, so the minus has to come from the
    // hundredths.
    EXPECT_EQ((Points {-5}).exact(), "-0.05");
    EXPECT_EQ((Points {0}).exact(), "0.00");
}

TEST(EvaluateVehicle, EachItemAddsItsPointsAndTakesItsCapacity)
{
    // Against a size-10 towed hull without armour (50 points, 50 capacity), one item at a time.
    struct Case
    {
        const char* label;
        Build build;
        std::int64_t addedHundredths;
        int capacityTaken;
    };
    // A weapon takes two units of capacity per class, and all turrets together take the largest
    // turret weapon's class once more. HEL/5 thus takes 10 fixed and 15 in a turret. With MDC/1
    // and HVC/3 in turrets the extra is 3, since the DFFG/5 is fixed. Fire control is likewise
    // charged once, on the largest class of any mount: 2 x 5 = 10 points.
    const Case cases[] = {
        {"plant: fusion, 60 %", [](VehicleDesign& d) { d.PowerPlant = kFusion; }, 3000, 0},
        {"mobility: VTOL, 500 %", [](VehicleDesign& d) { d.Mobility = kVTOLCombat; }, 25000, 0},
        {"HEL/5 fixed",
            [](VehicleDesign& d) {
                d.Weapons[2] = {18, 1};
            },
            6000 + 1000, 10},
        {"HEL/5 in a turret",
            [](VehicleDesign& d) {
                d.Weapons[2] = {18, 0};
            },
            6000 + 1000, 15},
        {"turret sized for its largest weapon",
            [](VehicleDesign& d) {
                d.Weapons[0] = {9, 0}; // "MDC/1" turret
                d.Weapons[1] = {3, 0}; // "HVC/3" turret
                d.Weapons[2] = {23, 1}; // "DFFG/5" fixed: no turret
            },
            1000 + 2400 + 7500 + 1000, 2 + 6 + 10 + 3},
        {"superior GMS/H",
            [](VehicleDesign& d) {
                d.Missiles[4] = {2, 2};
            },
            6000, 4},
        {"three APSWs", [](VehicleDesign& d) { d.APSW = "3"; }, 800, 2},
        {"superior area defence", [](VehicleDesign& d) { d.ADS = 3; }, 40000, 20},
        {"enhanced point defence", [](VehicleDesign& d) { d.PDS = 2; }, 6000, 3},
        {"superior ECM", [](VehicleDesign& d) { d.ECM = 3; }, 4500, 0},
        {"basic radar", [](VehicleDesign& d) { d.Radar = 1; }, 15000, 14},
        {"heavy artillery", [](VehicleDesign& d) { d.Artillery = 3; }, 20000, 18},
        {"two DFO pods", [](VehicleDesign& d) { d.DFOPods = "2"; }, 6000, 8},
        {"stealth 2", [](VehicleDesign& d) { d.Stealth = "2"; }, 40000, 0},
        {"ticks with a fixed price",
            [](VehicleDesign& d) {
                d.Minelayer = d.Command = d.GeneralEngineering = d.ArtilleryObserver = d.LAD = d.MedEvac = true;
            },
            50000, 8 + 2},
        {"ticks priced by size", [](VehicleDesign& d) { d.RepairRecovery = d.Bridge = d.APFC = true; },
            75000 + 50000 + 5000, 1},
        {"cargo", [](VehicleDesign& d) { d.CargoSmall = d.CargoLarge = true; }, 0, 12},
        {"amphibious, 20 % of the basic points", [](VehicleDesign& d) { d.Amphibious = true; }, 1000, 0},
        {"backups: 30 % of missiles, ECM, stealth and fire control",
            [](VehicleDesign& d) {
                // The weapon's own 5 points stay outside the backed-up sum; its 4 points of fire
                // control are inside. The sum is 20 + 15 + 200 + 4 = 239, and 30 % of it is 71.70.
                d.Backups = true;
                d.Missiles[0] = {1, 0}; // 20
                d.ECM = 1; // 15
                d.Stealth = "1"; // 200
                d.FireControl = 1;
                d.Weapons[0] = {1, 1}; // "RFAC/1" fixed: 5, fire control 1 x 4
            },
            2000 + 1500 + 20000 + 500 + 400 + (2000 + 1500 + 20000 + 400) * 3 / 10, 2 + 2},
    };
    const VehicleDesign base = designOf([](VehicleDesign& d) {
        d.Size = "10";
        d.Armor = "0";
    });
    const TVehicleStats bare = EvaluateVehicle(base);
    // The loop subtracts these two numbers, so a wrong bare hull would make every case fail
    // misleadingly; the assertions stop the test first.
    ASSERT_EQ(bare.TotalPoints.Hundredths, 5000);
    ASSERT_EQ(bare.UnusedCapacity, 50);
    for (const Case& c : cases) {
        VehicleDesign d = base;
        c.build(d);
        const TVehicleStats s = EvaluateVehicle(d);
        EXPECT_EQ(s.TotalPoints.Hundredths - 5000, c.addedHundredths) << c.label;
        EXPECT_EQ(50 - s.UnusedCapacity, c.capacityTaken) << c.label;
    }
}

TEST(EvaluateVehicle, BasicPointsByArmour)
{
    struct Case
    {
        const char* size;
        const char* armour;
        int specialArmor;
        std::int64_t basicHundredths;
    };
    // The formula is size points x armour x factor / 10 on top of the size points, with factor 2
    // for none, 3 for ablative and 4 for reactive. Size 5 with armour 2 gives 25 + 25 x 2 x 2 / 10
    // = 35. A negative armour is used as it stands: 5 - 1 = 4.
    const Case cases[] = {
        {"5", "2", 0, 3500}, // 25 + 40 %
        {"5", "2", 2, 4000}, // reactive: 25 + 60 %
        {"3", "1", 1, 1950}, // ablative: 15 + 30 %
        {"1", "", 0, 500}, // an empty armour box counts as no armour
        {"1", "-1", 0, 400}, // the armour a size-1 boat is capped to
        {"2", "007", 0, 2400}, // leading zeros as typed
        {"1", "1", -1, 600}, // no choice counts as "None"
    };
    for (const Case& c : cases) {
        VehicleDesign d;
        d.Size = c.size;
        d.Armor = c.armour;
        d.SpecialArmor = c.specialArmor;
        EXPECT_EQ(EvaluateVehicle(d).BasicPoints.Hundredths, c.basicHundredths)
            << c.size << " " << c.armour << " " << c.specialArmor;
    }
}

TEST(EvaluateVehicle, TheSizeCountsWithItsLowEightBitsWhereTheRulesSaySo)
{
    // 257 is 1 in 8 bits: the signatures, stealth, repair, bridge and APFC see a size of 1, the size points
    // and the capacity 257.
    VehicleDesign d;
    // The lowest size that turns into 1 when cut to 8 bits (257 - 256), so the two ways of reading
    // the size give clearly different figures.
    d.Size = "257";
    d.Armor = "0";
    d.Stealth = "1";
    d.RepairRecovery = d.Bridge = d.APFC = true;
    const TVehicleStats s = EvaluateVehicle(d);
    EXPECT_EQ(s.SizePoints, 1285);
    // The base is 257 x 5 = 1285 points. The rest is charged for size 1: stealth 1 x 1 x 20 = 20,
    // repair 75, bridge 50 and APFC 5.
    EXPECT_EQ(s.TotalPoints.Hundredths, 128500 + 2000 + 7500 + 5000 + 500);
    // Full capacity 1285, less the one unit APFC takes.
    EXPECT_EQ(s.UnusedCapacity, 1284);
    EXPECT_EQ(s.TargetSignature, 1); // towed, but 1 is not above 1
    EXPECT_EQ(s.EffectiveSignature, 1);
}

TEST(EvaluateVehicle, AFigureOrTermOutOfItsRangeIsAWrap)
{
    struct Case
    {
        const char* what;
        Build build;
        bool wraps;
    };
    // Most cases come in pairs on either side of a limit, so that an error of one unit in the
    // range check shows. 16 bits hold up to 32767 and 32 bits up to 2147483647.
    const Case cases[] = {
        {"a bare hull", bareHull, false},
        {"the largest numbers the rules serve",
            [](VehicleDesign& d) {
                // Large inputs, yet every term stays small: stealth comes to 99 x 99 x 20 =
                // 196020, and the capacity to 495 - 99 - 492 - 1 = -97, which a signed 16-bit
                // figure holds.
                d.Size = "99";
                d.Armor = "99";
                d.APSW = "100";
                d.DFOPods = "123";
                d.Stealth = "99";
                d.RepairRecovery = d.Bridge = d.APFC = true;
            },
            false},
        // 5 x 6553 = 32765 is still a 16-bit figure; 5 x 6554 = 32770 is not.
        {"size 6553", [](VehicleDesign& d) { d.Size = "6553"; }, false},
        {"size points past 16 bits", [](VehicleDesign& d) { d.Size = "6554"; }, true},
        {"a size past 16 bits", [](VehicleDesign& d) { d.Size = "32768"; }, true},
        // 5 - 4 x 16384 = -65531, which 16 bits hold as 5.
        {"16384 DFO pods", [](VehicleDesign& d) { d.DFOPods = "16384"; }, true},
        {"4 x DFO pods past 32 bits", [](VehicleDesign& d) { d.DFOPods = "536870912"; }, true},
        {"(APSWs - 1) x 4 past 32 bits", [](VehicleDesign& d) { d.APSW = "536870914"; }, true},
        // Size 1 x stealth x 20: 2147483640 fits 32 bits, 2147483660 does not.
        {"stealth 107374182", [](VehicleDesign& d) { d.Stealth = "107374182"; }, false},
        {"stealth 107374183", [](VehicleDesign& d) { d.Stealth = "107374183"; }, true},
        // Armour x 2 x 5 size points: 2147483640 fits, 2147483650 does not.
        {"armour 214748364", [](VehicleDesign& d) { d.Armor = "214748364"; }, false},
        {"armour 214748365", [](VehicleDesign& d) { d.Armor = "214748365"; }, true},
        {"special armour adds armour x size points",
            [](VehicleDesign& d) {
                d.Armor = "429496730"; // x 5 = 2147483650
                d.SpecialArmor = 2;
            },
            true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluationWraps(designOf(c.build)), c.wraps) << c.what;

    // The figures stay as the rules compute them: the wrap shows.
    EXPECT_EQ(EvaluateVehicle(designOf([](VehicleDesign& d) { d.DFOPods = "16384"; })).UnusedCapacity, 5);
    // A size that fits 16 bits itself while its product does not: 13108 x 5 = 65540, and 65540 -
    // 65536 = 4. The capacity starts from the same product and wraps with it.
    const TVehicleStats huge = EvaluateVehicle(designOf([](VehicleDesign& d) { d.Size = "13108"; }));
    EXPECT_EQ(huge.SizePoints, 4); // 65540 in 16 bits
    EXPECT_EQ(huge.UnusedCapacity, 4);
    // The range check has to convert the same texts, so a design that cannot be evaluated throws
    // here too instead of answering yes or no.
    EXPECT_THROW(evaluationWraps(designOf([](VehicleDesign& d) { d.DFOPods = ""; })), ConversionError);
}

TEST(EvaluateVehicle, ChoicesNamingNoEntryCountAsTheFirstEntry)
{
    // Both designs start from the same tank, and each -1 on this side is matched by entry 0 on the
    // other. The second weapon slot needs no counterpart, as a default design already has no
    // weapon there.
    VehicleDesign unknown = designOf(fusionTank);
    unknown.PowerPlant = -1;
    unknown.Mobility = -1;
    unknown.FireControl = -1;
    unknown.ECM = -1;
    unknown.Weapons[0].Mount = -1;
    unknown.Missiles[0].Guidance = -1;
    unknown.Weapons[1].Weapon = -1;
    VehicleDesign first = designOf(fusionTank);
    first.PowerPlant = kNoPlant;
    first.Mobility = kTowed;
    first.FireControl = 0;
    first.ECM = 0;
    first.Weapons[0].Mount = 0;
    first.Missiles[0].Guidance = 0;
    EXPECT_EQ(EvaluateVehicle(unknown), EvaluateVehicle(first));
}

// The message quotes the offending text, so an empty box gives a pair of quotes with nothing
// between them. Each case changes one box of an otherwise valid design, picked through a pointer
// to member, so the error can come from no other box.
TEST(EvaluateVehicle, EmptyNumberBoxesAreConversionErrors)
{
    struct Case
    {
        std::string VehicleDesign::*box;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {&VehicleDesign::Size, "", "'' is not a valid integer value"},
        {&VehicleDesign::APSW, "", "'' is not a valid integer value"},
        {&VehicleDesign::DFOPods, "", "'' is not a valid integer value"},
        {&VehicleDesign::Stealth, "", "'' is not a valid integer value"},
        {&VehicleDesign::Armor, "x", "'x' is not a valid integer value"}, // only an empty armour counts as 0
    };
    for (const Case& c : cases) {
        VehicleDesign d;
        d.*c.box = c.text;
        EXPECT_EQ(conversionMessage([&] { EvaluateVehicle(d); }), c.message) << c.text;
    }
}

TEST(EvaluateVehicle, AFailedConversionKeepsTheFiguresOfTheStepsAfterIt)
{
    TVehicleStats stats = EvaluateVehicle(designOf(fusionTank));
    const TVehicleStats before = stats;
    VehicleDesign d = designOf(fusionTank);
    // A changed armour moves the basic points from 21 to 15 + 3 x 2 x 15 / 10 = 24. Without it, a
    // recomputed figure and a stale one would look the same.
    d.Armor = "3";
    d.DFOPods = "";
    EXPECT_THROW(EvaluateVehicle(d, stats), ConversionError);
    // The size and basic points were worked out before the DFO pods were needed; the rest stays.
    EXPECT_EQ(stats.SizePoints, 15);
    EXPECT_EQ(stats.BasicPoints.Hundredths, 2400);
    // The totals step fails on the empty DFO pods before it stores anything, so the caller still
    // holds the previous tank's totals beside the new basic points.
    EXPECT_EQ(stats.TotalPoints, before.TotalPoints);
    EXPECT_EQ(stats.UnusedCapacity, before.UnusedCapacity);
    EXPECT_EQ(stats.DefendingDie, before.DefendingDie);
}

TEST(EvaluateVehicle, SaysWhichFiguresItWrote)
{
    using F = StatsFigure;
    // Builds the expected set by using each figure's enum value as a bit position, which is how
    // the evaluation marks the figures it wrote.
    const auto figures = [](std::initializer_list<StatsFigure> list) {
        FiguresWritten set;
        for (StatsFigure f : list)
            set.set(static_cast<std::size_t>(f));
        return set;
    };
    // The figures of the last step are written together or not at all: the failing cases below
    // have none of them, the successful ones have all.
    const FiguresWritten afterTheBasicPoints = figures({F::TotalPoints, F::Speed, F::UnusedCapacity, F::TargetSignature,
        F::EffectiveSignature, F::AttackingDie, F::DefendingDie});
    struct Case
    {
        const char* what;
        std::string VehicleDesign::*box;
        const char* text;
        EvaluateFrom from;
        FiguresWritten expected;
    };
    const Case cases[] = {
        {"whole", &VehicleDesign::Size, "3", EvaluateFrom::SizePoints,
            afterTheBasicPoints | figures({F::SizePoints, F::BasicPoints})},
        {"from the total points", &VehicleDesign::Size, "3", EvaluateFrom::TotalPoints, afterTheBasicPoints},
        {"no size", &VehicleDesign::Size, "", EvaluateFrom::SizePoints, {}},
        // The basic points come from the size points already worked out; the totals need the size itself.
        {"no size, from the basic points", &VehicleDesign::Size, "", EvaluateFrom::BasicPoints,
            figures({F::BasicPoints})},
        {"no DFO pods", &VehicleDesign::DFOPods, "", EvaluateFrom::SizePoints,
            figures({F::SizePoints, F::BasicPoints})},
        {"no APSW, from the total points", &VehicleDesign::APSW, "", EvaluateFrom::TotalPoints, {}},
    };
    for (const Case& c : cases) {
        VehicleDesign d = designOf(fusionTank);
        d.*c.box = c.text;
        // A complete earlier result is needed first, because an evaluation that starts at a later
        // step reads the figures of the steps before it from here.
        TVehicleStats stats = EvaluateVehicle(designOf(fusionTank));
        FiguresWritten written;
        // Every bit is set beforehand, so a case passes only if the evaluation clears the set
        // itself, even when it then throws before writing anything.
        written.set(); // cleared by the evaluation
        try {
            EvaluateVehicle(d, stats, c.from, written);
        } catch (const ConversionError&) { }
        EXPECT_EQ(written, c.expected) << c.what;
    }
}

TEST(EvaluateVehicle, PartialEvaluationsReuseTheEarlierFigures)
{
    const VehicleDesign tank = designOf(fusionTank);
    const TVehicleStats full = EvaluateVehicle(tank);

    // From the total points on, a changed armour is not seen: the basic points of the last evaluation stay.
    VehicleDesign heavier = tank;
    heavier.Armor = "4";
    // A change the totals step does see: basic ECM costs 15 points, so dropping it takes 1500
    // hundredths off while the armour change goes unnoticed.
    heavier.ECM = 0;
    TVehicleStats stats = full;
    EvaluateVehicle(heavier, stats, EvaluateFrom::TotalPoints);
    EXPECT_EQ(stats.BasicPoints, full.BasicPoints);
    EXPECT_EQ(stats.TotalPoints.Hundredths, full.TotalPoints.Hundredths - 1500);

    // From the basic points on, the armour counts again, over the size points of the last evaluation.
    stats = full;
    EvaluateVehicle(heavier, stats, EvaluateFrom::BasicPoints);
    // With armour 4 that is 15 + 12 = 27 points.
    EXPECT_EQ(stats.BasicPoints.Hundredths, 1500 + 4 * 2 * 1500 / 10);
    EXPECT_EQ(stats, EvaluateVehicle(heavier));
    VehicleDesign larger = heavier;
    larger.Size = "4";
    stats = full;
    EvaluateVehicle(larger, stats, EvaluateFrom::BasicPoints);
    // The new size would give 20 size points, but that step was skipped, so the old 15 stay and
    // the basic points follow them. A caller that changes the size has to start from the size
    // points.
    EXPECT_EQ(stats.SizePoints, 15);
    EXPECT_EQ(stats.BasicPoints.Hundredths, 1500 + 4 * 2 * 1500 / 10);
    // The capacity is worked out from the size text and not from the stored size points, so it is
    // already right for size 4.
    EXPECT_EQ(stats.UnusedCapacity, EvaluateVehicle(larger).UnusedCapacity);
}

TEST(CheckVehicleForSave, WeaponCountAndCapacity)
{
    struct Case
    {
        const char* label;
        Build build;
        SaveCheck expected;
    };
    // Weapons, missiles, artillery, ADS, PDS and every APSW after the first count as one each and
    // may not exceed the size. The size-6 case reaches exactly 1 + 1 + 1 + 1 + 1 + 1 = 6. The
    // hovercraft has 2 + 1 + 1 + 1 + 1 = 6 against size 4, and is overloaded as well.
    const Case cases[] = {
        {"fusion tank", fusionTank, SaveCheck::MayBeSaved},
        {"loaded hovercraft", loadedHovercraft, SaveCheck::TooManyWeaponsAndTooMuchEquipment},
        {"as many weapons as the size",
            [](VehicleDesign& d) {
                d.Size = "6";
                d.Weapons[4] = {1, 1};
                d.Missiles[2] = {1, 0};
                d.Artillery = 1;
                d.ADS = 1;
                d.PDS = 1;
                d.APSW = "2";
                d.ECM = 1; // ECM, DFO pods and ticks are no weapons
                d.DFOPods = "1";
                d.LAD = d.Minelayer = true;
            },
            SaveCheck::MayBeSaved},
        {"radar is no weapon",
            [](VehicleDesign& d) {
                // One weapon is all a size-1 hull may carry, so if radar counted, the answer would
                // name weapons too. Its 14 units of capacity against 5 explain the equipment part.
                d.Weapons[0] = {1, 1};
                d.Radar = 1;
            },
            SaveCheck::TooMuchEquipment},
        {"one weapon more than the size",
            [](VehicleDesign& d) {
                d.Size = "2";
                d.Weapons[0] = {1, 1};
                d.Weapons[3] = {1, 1};
                d.Missiles[1] = {1, 0};
            },
            SaveCheck::TooManyWeapons},
        {"no choice is no weapon", [](VehicleDesign& d) { d.Weapons[0].Weapon = d.Missiles[0].Missile = -1; },
            SaveCheck::MayBeSaved},
        {"overloaded", [](VehicleDesign& d) { d.CargoLarge = true; }, SaveCheck::TooMuchEquipment},
        {"weapons against the size in 8 bits",
            [](VehicleDesign& d) {
                // In 8 bits 257 is 1, so two weapons are already one too many although the
                // capacity is that of size 257.
                d.Size = "257";
                d.Weapons[0] = {1, 1};
                d.Weapons[1] = {1, 1};
            },
            SaveCheck::TooManyWeapons},
    };
    for (const Case& c : cases) {
        VehicleDesign d = designOf(c.build);
        const TVehicleStats stats = EvaluateVehicle(d);
        // The design is a plain local and not const because the check may rewrite its APSW text.
        // It does not work out the capacity but takes the figure from the evaluation.
        EXPECT_EQ(CheckVehicleForSave(d, stats.UnusedCapacity), c.expected) << c.label;
    }
}

TEST(CheckVehicleForSave, EachCountedItemTipsTheWeaponCountOverTheSize)
{
    // A size-2 vehicle with a direct-fire weapon and a missile carries as many weapons as its size; each of
    // these items makes it one too many. The capacity is not at issue here.
    struct Case
    {
        const char* label;
        Build add;
    };
    const Case cases[] = {
        {"artillery", [](VehicleDesign& d) { d.Artillery = 2; }},
        {"area defence", [](VehicleDesign& d) { d.ADS = 3; }},
        {"point defence", [](VehicleDesign& d) { d.PDS = 2; }},
        {"a second APSW", [](VehicleDesign& d) { d.APSW = "2"; }},
        {"a second direct-fire weapon",
            [](VehicleDesign& d) {
                d.Weapons[4] = {3, 1};
            }},
        {"a second missile",
            [](VehicleDesign& d) {
                d.Missiles[4] = {2, 2};
            }},
    };
    // Starts exactly at the limit of two, so one more counted item tips it. The default APSW of
    // one adds nothing, which is why the APSW case has to ask for "2".
    VehicleDesign full;
    full.Size = "2";
    full.Weapons[2] = {1, 1}; // "RFAC/1"
    full.Missiles[0] = {1, 0}; // "GMS/L"
    // A capacity of 0 left is still acceptable, so passing 0 keeps equipment out of every answer
    // below.
    ASSERT_EQ(CheckVehicleForSave(full, 0), SaveCheck::MayBeSaved);
    for (const Case& c : cases) {
        VehicleDesign d = full;
        c.add(d);
        EXPECT_EQ(CheckVehicleForSave(d, 0), SaveCheck::TooManyWeapons) << c.label;
    }
}

TEST(CheckVehicleForSave, APSWBelowOneBecomesOneAndTheCapacityIsTheOneGiven)
{
    VehicleDesign d;
    // Taken literally the count would be 2 weapons + (0 - 1) = 1. The text is corrected in the
    // design before counting, so the caller sees "1" afterwards.
    d.APSW = "0";
    d.Weapons[0] = {1, 1};
    d.Weapons[1] = {1, 1};
    // With APSW 0 the count would be 1 weapon, which a size 1 carries; as "1" it is 2.
    EXPECT_EQ(CheckVehicleForSave(d, 0), SaveCheck::TooManyWeapons);
    EXPECT_EQ(d.APSW, "1");
    d.APSW = "3";
    // One unit below zero is enough for too much equipment. The weapons are 2 + (3 - 1) = 4
    // against size 1, and an APSW of one or more is left as typed.
    EXPECT_EQ(CheckVehicleForSave(d, -1), SaveCheck::TooManyWeaponsAndTooMuchEquipment);
    EXPECT_EQ(d.APSW, "3");
    d.APSW = "";
    EXPECT_THROW(CheckVehicleForSave(d, 0), ConversionError);
}

TEST(CheckVehicleForSave, Messages)
{
    EXPECT_EQ(saveCheckMessage(SaveCheck::MayBeSaved), "");
    EXPECT_EQ(saveCheckMessage(SaveCheck::TooManyWeapons), "Vehicle is carrying too many weapons.");
    EXPECT_EQ(saveCheckMessage(SaveCheck::TooMuchEquipment), "Vehicle is carrying too much equipment.");
    EXPECT_EQ(saveCheckMessage(SaveCheck::TooManyWeaponsAndTooMuchEquipment),
        "Vehicle is carrying too many weapons and too much equipment.");
}

TEST(VehicleDesignRecord, LoadingKeepsTextsAndTurnsUnknownCodesIntoNoChoice)
{
    VehicleRecord r;
    r.Size = "04";
    r.Armor = "";
    r.APSW = "2";
    r.DFOPods = "1";
    r.Stealth = "0";
    // A code is kept if it lies inside its own list and becomes -1 otherwise. Several values sit
    // right at the edge: mobility runs to 14, so 15 is the first unknown one, while artillery 3
    // and ECM 3 are the last known.
    r.PowerPlant = 255; // nothing chosen
    r.Mobility = 15;
    r.SpecialArmor = 2;
    r.FireControl = 3;
    r.Artillery = 3;
    r.Radar = 4;
    r.ECM = 3;
    r.Weapons[1] = {26, 2};
    r.Weapons[2] = {27, 1};
    r.Missiles[3] = {3, 2};
    r.Backups = true;
    const VehicleDesign d = designFromRecord(r);
    EXPECT_EQ(d.Size, "04");
    EXPECT_EQ(d.Armor, "");
    EXPECT_EQ(d.PowerPlant, -1);
    EXPECT_EQ(d.Mobility, -1);
    EXPECT_EQ(d.SpecialArmor, 2);
    EXPECT_EQ(d.FireControl, -1);
    EXPECT_EQ(d.Artillery, 3);
    EXPECT_EQ(d.Radar, -1);
    EXPECT_EQ(d.ECM, 3);
    // Weapon and mount are judged separately: weapon 26 is the last in the list and stays, while
    // mount 2 names nothing. The next slot shows the reverse.
    EXPECT_EQ(d.Weapons[1], (DesignWeaponSlot {26, -1}));
    EXPECT_EQ(d.Weapons[2], (DesignWeaponSlot {-1, 1}));
    EXPECT_EQ(d.Missiles[3], (DesignMissileSlot {-1, 2}));
    EXPECT_TRUE(d.Backups);
    EXPECT_FALSE(d.Bridge);
}

TEST(VehicleDesignRecord, SavingStoresNoChoiceAs255AndKeepsTheReservedBytes)
{
    // Saving writes into a record that already holds something, so leftovers are put in first: the
    // reserved bytes must survive, the old name must not.
    VehicleRecord buffer;
    buffer.Reserved = {0x12, 0x34};
    buffer.Name = "Old";
    VehicleDesign d = designOf(loadedHovercraft);
    // The record has one byte per code and cannot hold -1, so 255 stands for it. Loading finds 255
    // outside the list and turns it back into -1, which lets the round trip at the end compare
    // equal.
    d.PowerPlant = -1;
    d.Weapons[3].Mount = -1;
    storeDesign(buffer, "Skimmer", d);
    EXPECT_EQ(buffer.Name, "Skimmer");
    EXPECT_EQ(buffer.Reserved, (std::array<std::uint8_t, 2> {0x12, 0x34}));
    EXPECT_EQ(buffer.PowerPlant, 255);
    EXPECT_EQ(buffer.Weapons[3].Mount, 255);
    EXPECT_EQ(buffer.Size, "4");
    EXPECT_EQ(buffer.DFOPods, "1");
    EXPECT_TRUE(buffer.APFC);
    // And back: the same working values.
    EXPECT_EQ(designFromRecord(decodeVehicleRecord(encodeVehicleRecord(buffer))), d);
}

TEST(VehicleDesignRecord, EachChoiceIsStoredInItsOwnFieldAndLoadedFromIt)
{
    // One choice at a time over a design whose five texts all differ, so that a value stored in another
    // field's place, or loaded from another field, shows.
    VehicleDesign plain;
    VehicleRecord stored;
    stored.Name = "Ranger";
    // Chained assignment gives design and record the same text, so the two sides cannot drift
    // apart.
    plain.Size = stored.Size = "11";
    plain.Armor = stored.Armor = "12";
    plain.APSW = stored.APSW = "13";
    plain.DFOPods = stored.DFOPods = "14";
    plain.Stealth = stored.Stealth = "15";

    // One change made to both sides at once: the design as the user would choose it and the record
    // as it should then be stored.
    struct Choice
    {
        std::string label;
        std::function<void(VehicleDesign&, VehicleRecord&)> make;
    };
    std::vector<Choice> choices {{"the texts alone", [](VehicleDesign&, VehicleRecord&) {}}};

    struct Code
    {
        const char* label;
        int VehicleDesign::*design;
        std::uint8_t VehicleRecord::*record;
        // Not zero, and so different from the default, which makes a value that was never copied
        // visible.
        int code; // the last entry of the field's list
    };
    const Code codes[] = {
        {"special armour", &VehicleDesign::SpecialArmor, &VehicleRecord::SpecialArmor, 2},
        {"power plant", &VehicleDesign::PowerPlant, &VehicleRecord::PowerPlant, 3},
        {"mobility", &VehicleDesign::Mobility, &VehicleRecord::Mobility, 14},
        {"fire control", &VehicleDesign::FireControl, &VehicleRecord::FireControl, 2},
        {"artillery", &VehicleDesign::Artillery, &VehicleRecord::Artillery, 3},
        {"radar", &VehicleDesign::Radar, &VehicleRecord::Radar, 3},
        {"ADS", &VehicleDesign::ADS, &VehicleRecord::ADS, 3},
        {"PDS", &VehicleDesign::PDS, &VehicleRecord::PDS, 3},
        {"ECM", &VehicleDesign::ECM, &VehicleRecord::ECM, 3},
    };
    for (const Code& c : codes) {
        // The entry is captured by value and the two pointers to members are applied when the case
        // runs, so one lambda serves every field. The cast is needed because the design holds an
        // int and the record a byte.
        choices.push_back({c.label, [c](VehicleDesign& d, VehicleRecord& r) {
                               d.*c.design = c.code;
                               r.*c.record = static_cast<std::uint8_t>(c.code);
                           }});
    }

    struct Flag
    {
        const char* label;
        bool VehicleDesign::*design;
        bool VehicleRecord::*record;
    };
    const Flag flags[] = {
        {"APFC", &VehicleDesign::APFC, &VehicleRecord::APFC},
        {"LAD", &VehicleDesign::LAD, &VehicleRecord::LAD},
        {"artillery observer", &VehicleDesign::ArtilleryObserver, &VehicleRecord::ArtilleryObserver},
        {"general engineering", &VehicleDesign::GeneralEngineering, &VehicleRecord::GeneralEngineering},
        {"repair and recovery", &VehicleDesign::RepairRecovery, &VehicleRecord::RepairRecovery},
        {"small cargo", &VehicleDesign::CargoSmall, &VehicleRecord::CargoSmall},
        {"large cargo", &VehicleDesign::CargoLarge, &VehicleRecord::CargoLarge},
        {"command", &VehicleDesign::Command, &VehicleRecord::Command},
        {"amphibious", &VehicleDesign::Amphibious, &VehicleRecord::Amphibious},
        {"MedEvac", &VehicleDesign::MedEvac, &VehicleRecord::MedEvac},
        {"minelayer", &VehicleDesign::Minelayer, &VehicleRecord::Minelayer},
        {"bridge", &VehicleDesign::Bridge, &VehicleRecord::Bridge},
        {"backups", &VehicleDesign::Backups, &VehicleRecord::Backups},
    };
    for (const Flag& f : flags) {
        choices.push_back({f.label, [f](VehicleDesign& d, VehicleRecord& r) { d.*f.design = r.*f.record = true; }});
    }

    for (std::size_t k = 0; k < kWeaponSlots; ++k) {
        const std::string slot = " in slot " + std::to_string(k + 1);
        // The slot number must be captured by copy: the functions run after this loop has ended,
        // when a reference to k would no longer be valid.
        choices.push_back({"weapon" + slot, [k](VehicleDesign& d, VehicleRecord& r) {
                               d.Weapons[k].Weapon = 26; // "SLAM/5"
                               r.Weapons[k].Weapon = 26;
                           }});
        choices.push_back({"fixed mount" + slot, [k](VehicleDesign& d, VehicleRecord& r) {
                               d.Weapons[k].Mount = 1;
                               r.Weapons[k].Mount = 1;
                           }});
        choices.push_back({"missile" + slot, [k](VehicleDesign& d, VehicleRecord& r) {
                               d.Missiles[k].Missile = 2; // "GMS/H"
                               r.Missiles[k].Missile = 2;
                           }});
        choices.push_back({"guidance" + slot, [k](VehicleDesign& d, VehicleRecord& r) {
                               d.Missiles[k].Guidance = 2; // "Superior"
                               r.Missiles[k].Guidance = 2;
                           }});
    }

    for (const Choice& c : choices) {
        VehicleDesign design = plain;
        VehicleRecord expected = stored;
        c.make(design, expected);
        // A fresh buffer each time, so a field that storeDesign forgets keeps its default and
        // differs from the expected record.
        VehicleRecord buffer;
        storeDesign(buffer, "Ranger", design);
        EXPECT_EQ(buffer, expected) << c.label;
        // Loads from the hand-made record rather than from the buffer; two matching mistakes in
        // storing and loading would otherwise cancel out.
        EXPECT_EQ(designFromRecord(expected), design) << c.label;
    }
}

TEST(VehicleTables, EveryWeaponByItsNameClassAndCost)
{
    // The weapon list in code order: each family with its classes; the class is the number after the slash.
    struct Family
    {
        const char* name;
        int firstClass;
        int lastClass;
    };
    const Family families[]
        = {{"RFAC", 1, 2}, {"HVC", 3, 5}, {"HKP", 3, 5}, {"MDC", 1, 5}, {"HEL", 1, 5}, {"DFFG", 1, 5}, {"SLAM", 3, 5}};
    // In code order but starting at code 1, because entry 0 is "None" and costs nothing. That is
    // why the lookup below subtracts one: MDC/3 has code 11 and cost costs[10] = 30.
    const int costs[] = {
        5, 10, // RFAC
        24, 32, 40, // HVC
        30, 40, 50, // HKP
        10, 20, 30, 40, 50, // MDC
        12, 24, 36, 48, 60, // HEL
        15, 30, 45, 60, 75, // DFFG
        36, 48, 60, // SLAM
    };
    EXPECT_EQ(kWeapons[0].Name, "None");
    EXPECT_EQ(addedTo([](VehicleDesign& d) { d.Weapons[0] = {0, 1}; }), (Added {0, 0}));
    int code = 1;
    for (const Family& f : families) {
        // The code runs on across the families while the class starts again in each, so a missing
        // or extra table entry shifts every later name and is noticed.
        for (int weaponClass = f.firstClass; weaponClass <= f.lastClass; ++weaponClass, ++code) {
            // Has to stop the test instead of just failing, as the next check would otherwise read
            // past the end of the table.
            ASSERT_LT(code, static_cast<int>(kWeapons.size()));
            const std::string name = std::string(f.name) + "/" + std::to_string(weaponClass);
            EXPECT_EQ(kWeapons[static_cast<std::size_t>(code)].Name, name) << code;
            // Fixed, under basic fire control: its cost and 2 points per class; 2 capacity per class.
            const int cost = costs[code - 1];
            // For MDC/3 the expected result is (30 + 2 x 3) x 100 = 3600 hundredths and 6
            // capacity. No turret is involved, so no extra capacity is added.
            EXPECT_EQ(addedTo([code](VehicleDesign& d) {
                d.Weapons[3] = {code, 1};
            }),
                (Added {(cost + 2 * weaponClass) * 100, 2 * weaponClass}))
                << name;
        }
    }
    // After the last weapon the code must equal the table size, or the table has entries that no
    // family above accounts for.
    EXPECT_EQ(code, static_cast<int>(kWeapons.size()));
}

TEST(VehicleTables, EveryMobilityByItsCostAndSpeed)
{
    // On 50 basic points a cost factor f adds f x 5 points; no mobility takes capacity.
    struct Case
    {
        std::string_view name;
        std::int64_t addedHundredths;
        const char* speed;
    };
    // In code order, because the loop uses one index for this list and for kMobility. Fast tracks,
    // for example, have cost factor 4 and so add 4 x 5 = 20 points to the hull.
    const Case cases[] = {
        {"Towed", 0, "0\""},
        {"Wheeled, Low Mobility", 500, "10\""},
        {"Wheeled, High Mobility", 1500, "10\""},
        {"Tracked, Slow", 1000, "8\""},
        {"Tracked, Fast", 2000, "12\""},
        {"GEV, Slow", 2000, "12\""},
        {"GEV, Fast", 3000, "15\""},
        {"Grav", 5000, "15\""},
        {"Walker, Combat", 5000, "12\""},
        {"Walker, Transport", 4000, "8\""},
        {"Aircraft, VTOL, Combat", 25000, "30\""},
        {"Aircraft, VTOL, Transport", 25000, "24\""},
        {"Aircraft, Aerospace", 50000, "0\""},
        {"Boat, Conventional", 500, "0\""},
        {"Boat, Hydrofoil", 2000, "0\""},
    };
    // An assertion and not an expectation, since lists of different length would make the loop
    // index one of them past its end.
    ASSERT_EQ(std::size(cases), kMobility.size());
    for (std::size_t code = 0; code < kMobility.size(); ++code) {
        const Case& c = cases[code];
        EXPECT_EQ(kMobility[code].Name, c.name) << code;
        VehicleDesign d;
        d.Size = "10";
        d.Armor = "0";
        d.Mobility = static_cast<int>(code);
        const TVehicleStats s = EvaluateVehicle(d);
        EXPECT_EQ(s.TotalPoints.Hundredths - 5000, c.addedHundredths) << c.name;
        EXPECT_EQ(s.UnusedCapacity, 50) << c.name;
        EXPECT_EQ(s.Speed, c.speed) << c.name;
    }
}

TEST(VehicleTables, EveryLevelOfEachSystem)
{
    struct Case
    {
        // Owns its text, unlike the literals used as labels in other tests, because the loop
        // further down puts labels together at run time.
        std::string label;
        Build build;
        Added added;
    };
    // Guidance raises a missile's price by half the basic price per level, 20, 30 and 40 for
    // GMS/L, and leaves its capacity alone. Radar behaves alike, with 14 units at each level.
    std::vector<Case> cases {
        {"GMS/L basic",
            [](VehicleDesign& d) {
                d.Missiles[1] = {1, 0};
            },
            {2000, 2}},
        {"GMS/L enhanced",
            [](VehicleDesign& d) {
                d.Missiles[1] = {1, 1};
            },
            {3000, 2}},
        {"GMS/L superior",
            [](VehicleDesign& d) {
                d.Missiles[1] = {1, 2};
            },
            {4000, 2}},
        {"GMS/H basic",
            [](VehicleDesign& d) {
                d.Missiles[1] = {2, 0};
            },
            {3000, 4}},
        {"GMS/H enhanced",
            [](VehicleDesign& d) {
                d.Missiles[1] = {2, 1};
            },
            {4500, 4}},
        {"GMS/H superior",
            [](VehicleDesign& d) {
                d.Missiles[1] = {2, 2};
            },
            {6000, 4}},
        {"light artillery", [](VehicleDesign& d) { d.Artillery = 1; }, {5000, 6}},
        {"medium artillery", [](VehicleDesign& d) { d.Artillery = 2; }, {10000, 12}},
        {"heavy artillery", [](VehicleDesign& d) { d.Artillery = 3; }, {20000, 18}},
        {"basic radar", [](VehicleDesign& d) { d.Radar = 1; }, {15000, 14}},
        {"enhanced radar", [](VehicleDesign& d) { d.Radar = 2; }, {20000, 14}},
        {"superior radar", [](VehicleDesign& d) { d.Radar = 3; }, {25000, 14}},
        // 20 % of the 50 basic points per step down the list of plants.
        {"chemical fuel engine", [](VehicleDesign& d) { d.PowerPlant = kChemicalFuel; }, {1000, 0}},
        {"hydro magnetic turbine", [](VehicleDesign& d) { d.PowerPlant = kHydroMagnetic; }, {2000, 0}},
        {"fusion generation plant", [](VehicleDesign& d) { d.PowerPlant = kFusion; }, {3000, 0}},
    };
    // Area defence costs (code + 1) x 100 and takes (code + 1) x 5; point defence (code + 2) x 15 and
    // code + 1; ECM code x 15 and nothing.
    for (int code = 1; code <= 3; ++code) {
        // Worked for code 2: ADS costs 3 x 100 = 300 points and takes 15 units, PDS costs 4 x 15 =
        // 60 and takes 3, ECM costs 30 and takes none. Code 0 is left out, as it means the system
        // is not fitted.
        const std::string level = " at code " + std::to_string(code);
        cases.push_back(
            {"ADS" + level, [code](VehicleDesign& d) { d.ADS = code; }, {(code + 1) * 100 * 100, (code + 1) * 5}});
        cases.push_back({"PDS" + level, [code](VehicleDesign& d) { d.PDS = code; }, {(code + 2) * 15 * 100, code + 1}});
        cases.push_back({"ECM" + level, [code](VehicleDesign& d) { d.ECM = code; }, {code * 15 * 100, 0}});
    }
    for (const Case& c : cases)
        EXPECT_EQ(addedTo(c.build), c.added) << c.label;
}

TEST(CheckVehicleToStore, AnAPSWCountRaisedToOneIsCheckedWithTheFiguresOfTheDesignStored)
{
    // Warhound with a LAD fills its capacity exactly with no APSW; the one APSW Save gives it takes one
    // point of capacity more (and 4 points), so the design stored carries too much equipment.
    VehicleDesign d;
    d.Size = "3";
    d.Armor = "2";
    d.APSW = "0";
    d.PowerPlant = 3;
    d.Mobility = 4;
    d.FireControl = 1;
    d.ECM = 1;
    d.LAD = true;
    d.Weapons[0] = {7, 0};
    d.Missiles[0] = {1, 0};
    TVehicleStats stats = EvaluateVehicle(d);
    ASSERT_EQ(stats.UnusedCapacity, 0);
    EXPECT_EQ(CheckVehicleToStore(d, stats), SaveCheck::TooMuchEquipment);
    EXPECT_EQ(d.APSW, "1");
    const TVehicleStats stored = EvaluateVehicle(d);
    EXPECT_EQ(stats.UnusedCapacity, -1);
    EXPECT_EQ(stats.UnusedCapacity, stored.UnusedCapacity);
    EXPECT_EQ(stats.TotalPoints.Hundredths, stored.TotalPoints.Hundredths);

    // A count of 1 or more is checked with the figures given, as they stand.
    TVehicleStats given;
    given.UnusedCapacity = -5;
    d.LAD = false;
    EXPECT_EQ(CheckVehicleToStore(d, given), SaveCheck::TooMuchEquipment);
    EXPECT_EQ(given.UnusedCapacity, -5);
    EXPECT_EQ(d.APSW, "1");
}
