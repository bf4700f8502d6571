#include "ships/ShipRules.h"

#include <algorithm>

namespace zenthar::ships {

namespace {

// The Human weapon table; the railgun rule does not apply to it.
constexpr std::array<WeaponSpec, 16> kHumanWeapons {{
    // Name                   Mass  Rail  Cost  MaxArcs ArcCost
    {"None", 0, 0, 0, 0, 0},
    {"AA Battery", 5, 5, 15, 1, 0},
    {"A Battery", 3, 3, 4, 3, 3},
    {"B Battery", 2, 2, 3, 3, 2},
    {"C Battery", 1, 1, 2, 3, 1},
    {"Needle Beam", 2, 2, 6, 1, 0},
    {"Pulse Torpedo Tube", 5, 5, 15, 1, 0},
    {"Nova Cannon", 16, 16, 50, 1, 0},
    {"Wave Gun", 10, 10, 30, 1, 0},
    {"SubMunition Pack", 1, 1, 3, 1, 0},
    {"Minelayer", 3, 3, 10, 1, 0},
    {"Ortillery", 3, 3, 10, 1, 0},
    {"Nuclear Missile", 2, 2, 6, 1, 0},
    {"EMP Missile", 2, 2, 6, 1, 0},
    {"Needle Missile", 2, 2, 6, 1, 0},
    {"Beehive Missile", 2, 2, 6, 1, 0},
}};

// The Xan'Tor weapon table: the railgun rule raises every mass but none of the costs.
constexpr std::array<WeaponSpec, 5> kXantorWeapons {{
    // Name           Mass  Rail  Cost  MaxArcs ArcCost
    {"None", 0, 0, 0, 0, 0},
    {"Railgun 1", 1, 2, 4, 1, 0},
    {"Railgun 2", 2, 3, 8, 1, 0},
    {"Railgun 3", 3, 5, 12, 1, 0},
    {"Scattergun", 1, 2, 5, 4, 0},
}};

constexpr int kMerchant = 2;
constexpr int kTenderTug = 3;

// The mass brackets of the construction tables. A hull of no mass (or a wrapped, negative one) falls in
// none of them.
enum class Bracket
{
    None,
    Escort, // mass 1-18
    Cruiser, // mass 19-36
    CapitalShip, // mass 37-100
    Supership, // mass above 100
};

constexpr Bracket bracketOf(int mass)
{
    if (mass < 1)
        return Bracket::None;
    if (mass <= 18)
        return Bracket::Escort;
    if (mass <= 36)
        return Bracket::Cruiser;
    if (mass <= 100)
        return Bracket::CapitalShip;
    return Bracket::Supership;
}

// What each bracket sets, by the bracket's row: the class name of a military hull; the minimum fire and
// damage control, which is also the number of each that comes free (0: no minimum, and every one is paid
// for); the Xan'Tor scale of the hull cost (0/1: no hull cost at all); and the thrust cost, as a fraction of
// mass times thrust.
struct BracketRules
{
    std::string_view ClassName;
    int Control;
    int HullTimes;
    int HullPer;
    int ThrustTimes;
    int ThrustPer;
};

constexpr std::array<BracketRules, 5> kBrackets {{
    // Class name, control, hull cost times / per, thrust cost times / per
    {"Escort", 0, 0, 1, 0, 1}, // no bracket: classed as an escort, nothing else
    {"Escort", 1, 1, 1, 1, 4}, // mass 1-18
    {"Cruiser", 2, 5, 4, 1, 2}, // mass 19-36
    {"Capital Ship", 3, 3, 2, 1, 1}, // mass 37-100
    {"Supership", 0, 0, 1, 2, 1}, // above 100; thrust up to mass 999 only
}};

constexpr const BracketRules& bracketRules(int mass)
{
    return kBrackets[static_cast<std::size_t>(bracketOf(mass))];
}

// When a system's mass or cost counts: always (a count, possibly 0), when its value is not 0 (a flag), or
// when it is above 0 (a list entry or a rating, whose 0 means none fitted).
enum class When
{
    Always,
    Set,
    Positive,
};

// A system's mass or cost: Fixed + PerUnit times the system's value, when the condition holds.
struct SystemRule
{
    When Counts;
    int Fixed;
    int PerUnit;

    constexpr std::int64_t of(int value) const
    {
        const bool counts = Counts == When::Always || (Counts == When::Set ? value != 0 : value > 0);
        return counts ? Fixed + PerUnit * std::int64_t {value} : 0;
    }
};

struct SystemSpec
{
    std::string_view Name;
    int ShipDesign::*Value;
    SystemRule Mass;
    SystemRule Cost;
    bool ExtraArmor; // only for a faction with the armour box; its mass only under the optional rule
};

// The systems other than fighters and weapons, in the order the sheet adds them up.
constexpr std::array<SystemSpec, 10> kSystems {{
    // Name, value, mass {when, fixed, per unit}, cost {when, fixed, per unit}, extra armour
    {"Reflex Field", &ShipDesign::ReflexField, {When::Set, 6, 0}, {When::Set, 40, 0}, false},
    {"Minesweeper", &ShipDesign::Minesweeper, {When::Set, 5, 0}, {When::Set, 20, 0}, false},
    {"Sensors", &ShipDesign::Sensors, {When::Positive, 0, 1}, {When::Positive, 0, 15}, false},
    {"ECM", &ShipDesign::ECM, {When::Positive, 1, 1}, {When::Positive, 10, 10}, false},
    {"Extra Armour", &ShipDesign::Armor, {When::Always, 0, 1}, {When::Always, 0, 2}, true},
    {"PDAF", &ShipDesign::PDAF, {When::Always, 0, 1}, {When::Always, 0, 3}, false},
    {"ADAF", &ShipDesign::ADAF, {When::Always, 0, 3}, {When::Always, 0, 10}, false},
    {"Screens", &ShipDesign::Screens, {When::Always, 0, 3}, {When::Always, 0, 25}, false},
    {"Weasel Rating", &ShipDesign::WeaselRating, {When::Positive, 1, 0}, {When::Always, 0, 20}, false},
    {"Minelayers", &ShipDesign::Minelayers, {When::Always, 0, 3}, {When::Always, 0, 10}, false},
}};

// Fighter groups: the mass of every group, the cost by fighter type (as the list numbers them), and the
// cost of each of heavy, fast and long range.
constexpr int kFighterGroupMass = 6;
constexpr std::array<int, 5> kFighterCosts {0, 20, 20, 26, 38};
constexpr int kFighterOptionCost = 12;
static_assert(kFighterCosts.size() == kFighterTypeNames.size());

// The mass of fire control above the minimum, per level.
constexpr int kExtraFireControlMass = 3;
// The cost of fire or damage control above the free ones, per level.
constexpr int kExtraControlCost = 10;

// The sheet's mass arithmetic is 16-bit and its cost arithmetic 32-bit. Every intermediate result is
// reduced to that width, which keeps sums and products exactly what the narrow registers would hold and
// leaves no room for signed overflow in the wider C++ types. Each reduction also notes whether the value
// left the range, so that a wrapped figure is known for what it is.
struct Narrowing
{
    bool wrapped = false;

    std::int16_t wrap16(std::int64_t value)
    {
        const auto narrow = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value)));
        wrapped = wrapped || narrow != value;
        return narrow;
    }

    std::int32_t wrap32(std::int64_t value)
    {
        const auto narrow = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
        wrapped = wrapped || narrow != value;
        return narrow;
    }
};

const WeaponSpec& weaponOf(const DesignWeapon& line, const FactionRules& faction)
{
    // A line with nothing chosen counts as "None".
    if (line.Weapon < 0 || static_cast<std::size_t>(line.Weapon) >= faction.Weapons.size())
        return faction.Weapons[0];
    return faction.Weapons[static_cast<std::size_t>(line.Weapon)];
}

int fighterGroups(const ShipDesign& design)
{
    return static_cast<int>(std::count_if(design.Fighters.begin(), design.Fighters.end(),
        [](const DesignFighter& group) { return group.FighterType > 0; }));
}

// Fire control and damage control minimums, and the mass of fire control above the minimum, by the
// provisional mass. Returns the extra mass.
std::int16_t controlBracket(ShipDesign& design, std::int16_t provisional, Narrowing& n)
{
    // A design with nothing fitted yet (provisional mass 0) takes the minimums of the lowest bracket.
    const int minimum = provisional == 0 ? kBrackets[static_cast<std::size_t>(Bracket::Escort)].Control
                                         : bracketRules(provisional).Control;
    if (minimum == 0)
        return 0;
    std::int16_t extra = 0;
    // The lowest bracket lifts only a fire control of 0; the others lift anything below their minimum.
    if (minimum == 1 ? design.FireControl == 0 : design.FireControl < minimum)
        design.FireControl = minimum;
    else if (design.FireControl > minimum)
        extra = n.wrap16(kExtraFireControlMass * (std::int64_t {design.FireControl} - minimum));
    if (design.DamageControl < minimum)
        design.DamageControl = minimum;
    return extra;
}

} // namespace

const FactionRules kHumanRules {
    .Weapons = kHumanWeapons,
    .ExtraArmor = true,
    .HullCostByBracket = false,
    .FixedRestrictions = false,
    .WeaponChecks = true,
};
const FactionRules kXantorRules {
    .Weapons = kXantorWeapons,
    .ExtraArmor = false,
    .HullCostByBracket = true,
    .FixedRestrictions = true,
    .WeaponChecks = false,
};

bool isMilitaryHull(int shipType)
{
    return shipType == 0 || shipType == 1;
}

bool isCivilianHull(int shipType)
{
    return shipType == kMerchant || shipType == kTenderTug;
}

std::string_view weaponNameOf(const DesignWeapon& line, const FactionRules& faction)
{
    if (line.Weapon < 0 || static_cast<std::size_t>(line.Weapon) >= faction.Weapons.size())
        return {};
    return faction.Weapons[static_cast<std::size_t>(line.Weapon)].Name;
}

void CalculateMass(ShipSheet& sheet, const FactionRules& faction, const OptionalRules& options)
{
    ShipDesign& d = sheet.Design;
    const bool railgunRule = options.OptXantor; // read afresh at every evaluation
    Narrowing n;
    auto wrap16 = [&n](std::int64_t value) { return n.wrap16(value); };
    std::int16_t q = 0;
    auto add = [&](std::int64_t mass) { q = wrap16(q + std::int64_t {wrap16(mass)}); };

    for (const SystemSpec& system : kSystems) {
        int& value = d.*system.Value;
        if (system.ExtraArmor) {
            if (!faction.ExtraArmor)
                continue;
            if (!options.OptExtraArmor) {
                value = 0; // without the optional rule there is no extra armour
                continue;
            }
        }
        add(system.Mass.of(value));
    }
    add(kFighterGroupMass * std::int64_t {fighterGroups(d)});
    for (const DesignWeapon& line : d.Weapons) {
        const WeaponSpec& weapon = weaponOf(line, faction);
        add(std::int64_t {railgunRule ? weapon.RailgunMass : weapon.Mass} * wrap16(line.Amount));
    }

    // The fire-control bracket is taken on the mass of a military hull before the extra fire control and
    // the cloak, whatever the hull type.
    const std::int16_t ProvisionalMass
        = d.FTL ? wrap16(2 * std::int64_t {q}) : wrap16(wrap16(4 * std::int64_t {q}) / 3);
    add(controlBracket(d, ProvisionalMass, n));

    ShipFigures& f = sheet.Figures;
    f.Capacity = q;
    if (isMilitaryHull(d.ShipType)) {
        f.Mass = d.FTL ? wrap16(2 * std::int64_t {q}) : wrap16(wrap16(4 * std::int64_t {q}) / 3);
        if (d.Cloak)
            f.Mass = wrap16(f.Mass + f.Mass / 10);
        f.Class = bracketRules(f.Mass).ClassName;
    } else if (isCivilianHull(d.ShipType)) {
        f.Mass = d.FTL ? wrap16(10 * std::int64_t {q}) : wrap16(wrap16(20 * std::int64_t {q}) / 3);
        f.Class = "Merchant";
    } else {
        f.Mass = q; // the class keeps its previous text
    }
    f.Damage = f.Capacity;
    f.MassWrapped = n.wrapped;
    CalculateCost(sheet, faction);
}

namespace {

// The cost sum of a sheet, in its 32-bit arithmetic (Narrowing), added up one item at a time.
struct CostSum
{
    Narrowing n;
    std::int32_t total = 0;

    void add(std::int64_t cost) { total = n.wrap32(total + std::int64_t {n.wrap32(cost)}); }
    std::int32_t times(std::int64_t a, std::int64_t b) { return n.wrap32(std::int64_t {n.wrap32(a)} * n.wrap32(b)); }
};

// The systems, the fighter groups and the weapon lines.
void addEquipmentCost(CostSum& sum, const ShipDesign& d, const FactionRules& faction)
{
    for (const SystemSpec& system : kSystems) {
        if (!system.ExtraArmor || faction.ExtraArmor)
            sum.add(system.Cost.of(d.*system.Value)); // extra armour is zero unless the optional rule kept it
    }
    for (const DesignFighter& group : d.Fighters) {
        if (group.FighterType <= 0)
            continue;
        const int base = static_cast<std::size_t>(group.FighterType) < kFighterCosts.size()
            ? kFighterCosts[static_cast<std::size_t>(group.FighterType)]
            : 0;
        sum.add(base + kFighterOptionCost * ((group.Fast != 0) + (group.Heavy != 0) + (group.LongRange != 0)));
    }
    for (const DesignWeapon& line : d.Weapons) {
        const WeaponSpec& weapon = weaponOf(line, faction);
        // Every arc is paid for, the first one too.
        sum.add(sum.times(std::int64_t {sum.times(weapon.ArcCost, line.Arcs)} + weapon.Cost, line.Amount));
    }
}

// The hull of mass `m` (scaled by its bracket where the faction does so), its streamlining and the FTL drive.
void addHullCost(
    CostSum& sum, const ShipDesign& d, std::int16_t m, const BracketRules& bracket, const FactionRules& faction)
{
    std::int32_t hull = 0;
    if (isMilitaryHull(d.ShipType))
        hull = 2 * m;
    else if (isCivilianHull(d.ShipType))
        hull = (3 * m) / 2;
    if (!faction.HullCostByBracket)
        sum.add(hull);
    else
        sum.add((bracket.HullTimes * std::int64_t {hull}) / bracket.HullPer);
    // Streamlining is paid on the unscaled hull cost.
    if (d.Streamlining == 1)
        sum.add(hull / 4);
    else if (d.Streamlining == 2)
        sum.add(hull / 2);

    if (d.FTL)
        sum.add(d.ShipType == kTenderTug ? 3 * m : m);
}

// The thrust of a hull of mass `m`; a supership's fire control is raised to its minimum on the way.
void addThrustCost(CostSum& sum, ShipDesign& d, std::int16_t m, const BracketRules& bracket)
{
    const std::int64_t thrust = d.Thrust;
    if (isMilitaryHull(d.ShipType)) {
        // No thrust is paid on a hull of no mass, nor on one above mass 999.
        const Bracket massBracket = bracketOf(m);
        if (massBracket != Bracket::None && m <= 999)
            sum.add(sum.times(bracket.ThrustTimes * m, thrust) / bracket.ThrustPer);
        if (massBracket == Bracket::Supership && m <= 999) {
            // A supership needs one fire control per 50 mass (or part of it) above 100.
            int required = (m - 100) / 50;
            if (required * 50 + 100 < m)
                ++required;
            d.FireControl = std::max(d.FireControl, required);
        }
    } else if (isCivilianHull(d.ShipType)) {
        sum.add(sum.times(m, thrust));
    }
}

// Damage control and fire control above the ones the bracket includes.
void addControlCost(CostSum& sum, const ShipDesign& d, const BracketRules& bracket)
{
    if (const int included = bracket.Control; included > 0) {
        if (d.DamageControl > included)
            sum.add(sum.times(kExtraControlCost, std::int64_t {d.DamageControl} - included));
        if (d.FireControl > included)
            sum.add(sum.times(kExtraControlCost, std::int64_t {d.FireControl} - included));
    }
}

} // namespace

void CalculateCost(ShipSheet& sheet, const FactionRules& faction)
{
    ShipDesign& d = sheet.Design;
    const std::int16_t m = sheet.Figures.Mass;
    const BracketRules& bracket = bracketRules(m);
    CostSum sum;
    addEquipmentCost(sum, d, faction);
    addHullCost(sum, d, m, bracket, faction);
    addThrustCost(sum, d, m, bracket);
    if (d.Cloak)
        sum.add(2 * m);
    addControlCost(sum, d, bracket);
    sheet.Figures.Cost = sum.total;
    sheet.Figures.CostWrapped = sum.n.wrapped;
}

void ClampArcs(ShipSheet& sheet, std::size_t line, const FactionRules& faction, const OptionalRules& options)
{
    DesignWeapon& weapon = sheet.Design.Weapons.at(line);
    const int maximum = weaponOf(weapon, faction).MaxArcs;
    if (weapon.Arcs > maximum)
        weapon.Arcs = maximum;
    CalculateMass(sheet, faction, options);
}

namespace {

void limitScreens(ShipDesign& design)
{
    const int screens = design.Screens;
    if (screens > 3)
        design.Screens = 3;
    if (isCivilianHull(design.ShipType) && screens > 1)
        design.Screens = 1;
}

} // namespace

void ClampScreens(ShipSheet& sheet, const FactionRules& faction, const OptionalRules& options)
{
    limitScreens(sheet.Design);
    CalculateMass(sheet, faction, options);
}

void ApplyTypeLimits(ShipSheet& sheet, const FactionRules& faction)
{
    ShipDesign& d = sheet.Design;
    ShipEnables& e = sheet.Enables;
    if (isMilitaryHull(d.ShipType)) {
        e.Minelayers = e.Minesweeper = e.ReflexField = e.Cloak = e.ADAF = true;
        e.ECM = e.Sensors = e.FireControl = e.WeaselRating = true;
        e.FighterTypes = e.FastAndLongRange = true;
        if (!faction.FixedRestrictions)
            e.Heavy = true;
    } else if (isCivilianHull(d.ShipType)) {
        limitScreens(d);
        d.Minelayers = 0;
        d.Minesweeper = 0;
        d.ReflexField = 0;
        d.Cloak = 0;
        d.ADAF = 0;
        d.ECM = 0;
        d.Sensors = 0;
        d.FireControl = 1;
        d.WeaselRating = 0;
        for (DesignFighter& group : d.Fighters) {
            group.FighterType = 0;
            if (!faction.FixedRestrictions)
                group.Heavy = 0;
            group.Fast = 0;
            group.LongRange = 0;
        }
        e.Minelayers = e.Minesweeper = e.ReflexField = e.Cloak = e.ADAF = false;
        e.ECM = e.Sensors = e.FireControl = e.WeaselRating = false;
        e.FighterTypes = e.Heavy = e.FastAndLongRange = false;
    }
    if (faction.FixedRestrictions) {
        // The faction builds none of these systems: they are closed and keep the values they have, those of a
        // stored record included (0 or off for a new design, whose limits run when the window shows it).
        // Every fighter group is heavy.
        e.Minelayers = e.Minesweeper = e.Screens = e.ReflexField = e.Cloak = e.PDAF = e.ADAF = false;
        for (DesignFighter& group : d.Fighters)
            group.Heavy = 1;
        e.Heavy = false;
    }
}

std::optional<std::string> ValidateShip(
    const ShipSheet& sheet, const FactionRules& faction, const OptionalRules& options)
{
    const ShipDesign& d = sheet.Design;
    const int mass = sheet.Figures.Mass;
    const int groups = fighterGroups(d);
    std::optional<std::string> message;

    bool tooManyFighters = false;
    switch (d.ShipType) {
    case 0: // Warship: one group from mass 60, two from 80
        tooManyFighters = (mass < 60 && groups >= 1) || (mass < 80 && groups >= 2) || groups >= 3;
        break;
    case 1: // Carrier: two groups from 40, four from 70, six from 98
        tooManyFighters
            = (mass < 40 && groups >= 1) || (mass < 70 && groups >= 3) || (mass < 98 && groups >= 5) || groups >= 7;
        break;
    case kMerchant:
    case kTenderTug:
        tooManyFighters = groups >= 1;
        break;
    default:
        break;
    }
    if (tooManyFighters)
        message = "Ship is carrying too many fighters.";

    if (faction.WeaponChecks) {
        auto carries = [&](std::string_view name) {
            return std::any_of(d.Weapons.begin(), d.Weapons.end(),
                [&](const DesignWeapon& line) { return weaponNameOf(line, faction) == name; });
        };
        const bool civilianArmed = isCivilianHull(d.ShipType)
            && std::any_of(d.Weapons.begin(), d.Weapons.end(), [&](const DesignWeapon& line) {
                   const std::string_view name = weaponNameOf(line, faction);
                   return name != "None" && name != "C Battery" && name != "SubMunition Pack";
               });
        if (civilianArmed)
            message = "This ship is equipped with an invalid weapon.";
        const bool smallClass = sheet.Figures.Class == "Escort" || sheet.Figures.Class == "Cruiser";
        if (smallClass && carries("Nova Cannon"))
            message = "Ships of this class may not carry Nova Cannons.";
        if (smallClass && carries("AA Battery"))
            message = "Ships of this class may not carry AA Batteries.";
    }

    if ((options.OptMass18 && mass == 18) || (options.OptMass36 && mass == 36))
        message = "Ships of this mass are not permitted.";
    return message;
}

void resetSheet(ShipSheet& sheet)
{
    sheet.Design = ShipDesign {};
    sheet.Figures = ShipFigures {};
}

} // namespace zenthar::ships
