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
    int minimum = 0;
    if (provisional >= 0 && provisional <= 18)
        minimum = 1;
    else if (provisional >= 19 && provisional <= 36)
        minimum = 2;
    else if (provisional >= 37 && provisional <= 100)
        minimum = 3;
    if (minimum == 0)
        return 0;
    std::int16_t extra = 0;
    // The lowest bracket lifts only a fire control of 0; the others lift anything below their minimum.
    if (minimum == 1 ? design.FireControl == 0 : design.FireControl < minimum)
        design.FireControl = minimum;
    else if (design.FireControl > minimum)
        extra = n.wrap16(3 * (std::int64_t {design.FireControl} - minimum));
    if (design.DamageControl < minimum)
        design.DamageControl = minimum;
    return extra;
}

// The base of the extra control systems by final mass: 0 when no bracket applies.
int controlBase(std::int16_t mass)
{
    if (mass >= 1 && mass <= 18)
        return 1;
    if (mass >= 19 && mass <= 36)
        return 2;
    if (mass >= 37 && mass <= 100)
        return 3;
    return 0;
}

} // namespace

const FactionRules kHumanRules {kHumanWeapons, true, false, false, true};
const FactionRules kXantorRules {kXantorWeapons, false, true, true, false};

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

    if (d.ReflexField)
        add(6);
    if (d.Minesweeper)
        add(5);
    if (d.Sensors > 0)
        add(d.Sensors);
    if (d.ECM > 0)
        add(std::int64_t {d.ECM} + 1);
    if (faction.ExtraArmor) {
        if (options.OptExtraArmor)
            add(d.Armor);
        else
            d.Armor = 0;
    }
    add(d.PDAF);
    add(3 * std::int64_t {d.ADAF});
    add(3 * std::int64_t {d.Screens});
    if (d.WeaselRating > 0)
        add(1);
    add(3 * std::int64_t {d.Minelayers});
    add(6 * std::int64_t {fighterGroups(d)});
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
        f.Class = f.Mass > 100 ? "Supership" : f.Mass > 36 ? "Capital Ship" : f.Mass > 18 ? "Cruiser" : "Escort";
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

void CalculateCost(ShipSheet& sheet, const FactionRules& faction)
{
    ShipDesign& d = sheet.Design;
    const std::int16_t m = sheet.Figures.Mass;
    Narrowing n;
    auto wrap32 = [&n](std::int64_t value) { return n.wrap32(value); };
    std::int32_t t = 0;
    auto add = [&](std::int64_t cost) { t = wrap32(t + std::int64_t {wrap32(cost)}); };
    auto times = [&](std::int64_t a, std::int64_t b) { return wrap32(std::int64_t {wrap32(a)} * wrap32(b)); };

    if (d.ReflexField)
        add(40);
    if (d.Minesweeper)
        add(20);
    if (d.Sensors > 0)
        add(times(15, d.Sensors));
    if (d.ECM > 0)
        add(times(10, std::int64_t {d.ECM} + 1));
    if (faction.ExtraArmor)
        add(times(2, d.Armor)); // zero unless the optional rule kept it
    add(times(3, d.PDAF));
    add(times(10, d.ADAF));
    add(times(25, d.Screens));
    add(times(20, d.WeaselRating));
    add(times(10, d.Minelayers));
    for (const DesignFighter& group : d.Fighters) {
        if (group.FighterType <= 0)
            continue;
        static constexpr std::array<int, 5> kBase {0, 20, 20, 26, 38};
        const int base = static_cast<std::size_t>(group.FighterType) < kBase.size()
            ? kBase[static_cast<std::size_t>(group.FighterType)]
            : 0;
        add(base + 12 * ((group.Fast != 0) + (group.Heavy != 0) + (group.LongRange != 0)));
    }
    for (const DesignWeapon& line : d.Weapons) {
        const WeaponSpec& weapon = weaponOf(line, faction);
        // Every arc is paid for, the first one too.
        add(times(std::int64_t {times(weapon.ArcCost, line.Arcs)} + weapon.Cost, line.Amount));
    }

    std::int32_t hull = 0;
    if (isMilitaryHull(d.ShipType))
        hull = 2 * m;
    else if (isCivilianHull(d.ShipType))
        hull = (3 * m) / 2;
    if (!faction.HullCostByBracket)
        add(hull);
    else if (m >= 1 && m <= 18)
        add(hull);
    else if (m >= 19 && m <= 36)
        add((5 * std::int64_t {hull}) / 4);
    else if (m >= 37 && m <= 100)
        add((3 * std::int64_t {hull}) / 2);
    // Streamlining is paid on the unscaled hull cost.
    if (d.Streamlining == 1)
        add(hull / 4);
    else if (d.Streamlining == 2)
        add(hull / 2);

    if (d.FTL)
        add(d.ShipType == kTenderTug ? 3 * m : m);

    const std::int64_t thrust = d.Thrust;
    if (isMilitaryHull(d.ShipType)) {
        if (m >= 1 && m <= 18) {
            add(times(m, thrust) / 4);
        } else if (m >= 19 && m <= 36) {
            add(times(m, thrust) / 2);
        } else if (m >= 37 && m <= 100) {
            add(times(m, thrust));
        } else if (m >= 101 && m <= 999) {
            add(times(2 * m, thrust));
            // A supership needs one fire control per 50 mass (or part of it) above 100.
            int required = (m - 100) / 50;
            if (required * 50 + 100 < m)
                ++required;
            d.FireControl = std::max(d.FireControl, required);
        }
    } else if (isCivilianHull(d.ShipType)) {
        add(times(m, thrust));
    }

    if (d.Cloak)
        add(2 * m);

    if (const int base = controlBase(m); base > 0) {
        if (d.DamageControl > base)
            add(times(10, std::int64_t {d.DamageControl} - base));
        if (d.FireControl > base)
            add(times(10, std::int64_t {d.FireControl} - base));
    }
    sheet.Figures.Cost = t;
    sheet.Figures.CostWrapped = n.wrapped;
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
        // The faction builds none of these systems: they are cleared and closed, so that neither a stored
        // record nor values typed before the limits ran carry them into a design. Every fighter group is heavy.
        d.Minelayers = 0;
        d.Minesweeper = 0;
        d.Screens = 0;
        d.ReflexField = 0;
        d.Cloak = 0;
        d.PDAF = 0;
        d.ADAF = 0;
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

ShipDesign designFromRecord(const ShipRecord& record, const FactionRules& faction)
{
    auto entry = [](std::uint8_t stored, std::size_t entries) { return stored < entries ? int {stored} : -1; };
    ShipDesign d;
    d.ShipType = entry(record.ShipType, kShipTypeNames.size());
    d.ECM = entry(record.ECM, kECMNames.size());
    d.Sensors = entry(record.Sensors, kSensorNames.size());
    d.Streamlining = entry(record.Streamlining, kStreamliningNames.size());
    d.DamageControl = record.DamageControl;
    d.WeaselRating = record.WeaselRating;
    d.FireControl = record.FireControl;
    d.Thrust = record.Thrust;
    d.Screens = record.Screens;
    d.Minelayers = record.Minelayers;
    d.Armor = record.Armor; // a faction without extra armour neither shows nor counts it
    d.PDAF = record.PDAF;
    d.ADAF = record.ADAF;
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        const FighterGroup& stored = record.Fighters[k];
        d.Fighters[k] = {entry(stored.FighterType, kFighterTypeNames.size()), stored.Heavy ? 1 : 0, stored.Fast ? 1 : 0,
            stored.LongRange ? 1 : 0};
    }
    for (std::size_t k = 0; k < kWeaponLines; ++k) {
        const WeaponLine& stored = record.Weapons[k];
        d.Weapons[k] = {entry(stored.Weapon, faction.Weapons.size()), stored.Arcs, stored.Amount};
    }
    d.Minesweeper = record.Minesweeper ? 1 : 0;
    d.FTL = record.FTL ? 1 : 0;
    d.ReflexField = record.ReflexField ? 1 : 0;
    d.Cloak = record.Cloak ? 1 : 0;
    return d;
}

void loadSheet(ShipSheet& sheet, const ShipRecord& record, const FactionRules& faction, const OptionalRules& options)
{
    sheet.Design = designFromRecord(record, faction);
    sheet.Figures = ShipFigures {};
    CalculateMass(sheet, faction, options);
    ApplyTypeLimits(sheet, faction);
    CalculateMass(sheet, faction, options);
}

std::optional<std::string> unstorableValue(const ShipDesign& d)
{
    bool tooLarge = false;
    bool negative = false;
    auto check = [&](int count) {
        tooLarge = tooLarge || count > 255;
        negative = negative || count < 0;
    };
    for (int count :
        {d.DamageControl, d.WeaselRating, d.FireControl, d.Thrust, d.Screens, d.Minelayers, d.Armor, d.PDAF, d.ADAF})
        check(count);
    for (const DesignWeapon& line : d.Weapons) {
        check(line.Arcs);
        check(line.Amount);
    }
    if (tooLarge)
        return "Values above 255 cannot be saved.";
    if (negative)
        return "Negative values cannot be saved.";
    return std::nullopt;
}

std::optional<std::string> tooLargeToSave(const ShipSheet& sheet)
{
    // The record keeps the cost in 16 bits, and the fleet roster adds up that stored cost: a cost beyond
    // it would be kept as a figure that is not the design's, even where the rules' own 32 bits held it.
    const auto cost = static_cast<std::int64_t>(sheet.Figures.Cost);
    if (sheet.Figures.wrapped() || cost < 0 || cost > 65535)
        return "Values this large cannot be saved.";
    return std::nullopt;
}

void storeSheet(ShipRecord& buffer, const std::string& name, const ShipSheet& sheet, const FactionRules& faction)
{
    const ShipDesign& d = sheet.Design;
    // A list with no choice is stored as 255; counts as their low 8 bits.
    auto byte = [](int value) { return static_cast<std::uint8_t>(static_cast<unsigned>(value)); };
    buffer.Name = name; // the record's encoding keeps the first 20 characters
    buffer.ShipType = byte(d.ShipType);
    buffer.ECM = byte(d.ECM);
    buffer.Sensors = byte(d.Sensors);
    buffer.Streamlining = byte(d.Streamlining);
    buffer.DamageControl = byte(d.DamageControl);
    buffer.WeaselRating = byte(d.WeaselRating);
    buffer.FireControl = byte(d.FireControl);
    buffer.Thrust = byte(d.Thrust);
    buffer.Screens = byte(d.Screens);
    buffer.Minelayers = byte(d.Minelayers);
    if (faction.ExtraArmor)
        buffer.Armor = byte(d.Armor);
    buffer.PDAF = byte(d.PDAF);
    buffer.ADAF = byte(d.ADAF);
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        const DesignFighter& group = d.Fighters[k];
        buffer.Fighters[k] = {byte(group.FighterType), group.Heavy != 0, group.Fast != 0, group.LongRange != 0};
    }
    for (std::size_t k = 0; k < kWeaponLines; ++k) {
        const DesignWeapon& line = d.Weapons[k];
        buffer.Weapons[k] = {byte(line.Weapon), byte(line.Arcs), byte(line.Amount)};
    }
    buffer.Minesweeper = d.Minesweeper != 0;
    buffer.FTL = d.FTL != 0;
    buffer.ReflexField = d.ReflexField != 0;
    buffer.Cloak = d.Cloak != 0;
    buffer.Mass = sheet.Figures.Mass;
    buffer.Cost = static_cast<std::uint16_t>(static_cast<std::uint32_t>(sheet.Figures.Cost));
}

} // namespace zenthar::ships
