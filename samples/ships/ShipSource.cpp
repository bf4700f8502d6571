#include "ShipSource.h"

#include "records/Error.h"
#include "records/Numbers.h"
#include "ships/ShipRecordConversion.h"
#include "SourceText.h"

#include <algorithm>
#include <cctype>

namespace zenthar::samples {

using namespace zenthar::ships;

namespace {

// The position in the table is the value kept in the design, so the order of the names matters.
// The match is exact, including case.
template <std::size_t N>
int entryOf(const std::array<std::string_view, N>& names, const std::string& value, int line)
{
    const auto found = std::find(names.begin(), names.end(), value);
    if (found == names.end())
        failAt(line, "\"" + value + "\" is not an entry of the list");
    return static_cast<int>(found - names.begin());
}

int countOf(const std::string& value, int line)
{
    // The empty test is needed because all_of holds for an empty range. Allowing digits only
    // refuses the leading sign that parseInteger would take; the range is left to parseInteger.
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); }))
        failAt(line, "\"" + value + "\" is not a count");
    return parseInteger(value);
}

int flagOf(const std::string& value, int line)
{
    if (value == "yes")
        return 1;
    if (value == "no")
        return 0;
    failAt(line, "\"" + value + "\" is neither yes nor no");
}

// Fills the next free weapon slot. The caller owns the counter and resets it at each heading; it
// advances only after the whole line has been read.
void setWeapon(ShipDesign& design, std::size_t& lines, const std::string& value, const FactionRules& faction, int line)
{
    if (lines == design.Weapons.size())
        failAt(line, "more than ten weapon lines");
    // "2 x A Battery, 3 arcs"
    const std::vector<std::string> parts = splitOn(value, ',');
    // For "2 x A Battery, 3 arcs", part 0 is "2 x A Battery" and " x " is found at 1. The amount
    // is the text before it, "2", and the name starts at 1 + 3 = 4, "A Battery".
    const auto times = parts[0].find(" x ");
    if (times == std::string::npos || parts.size() > 2)
        failAt(line, "a weapon line reads \"<amount> x <weapon>[, <arcs> arcs]\"");
    DesignWeapon weapon;
    weapon.Amount = countOf(trimmed(parts[0].substr(0, times)), line);
    const std::string name = trimmed(parts[0].substr(times + 3));
    const auto found = std::find_if(
        faction.Weapons.begin(), faction.Weapons.end(), [&](const WeaponSpec& spec) { return spec.Name == name; });
    if (found == faction.Weapons.end())
        failAt(line, "\"" + name + "\" is not a weapon of the faction");
    // An index into this faction's own weapon list, so it means something only together with the
    // same faction rules.
    weapon.Weapon = static_cast<int>(found - faction.Weapons.begin());
    if (parts.size() == 2) {
        const auto space = parts[1].find(' ');
        // A part without a space, such as "3", leaves the unit empty and is refused below. Without
        // a second part, Arcs keeps its default.
        const std::string unit = space == std::string::npos ? std::string() : parts[1].substr(space + 1);
        if (unit != "arcs" && unit != "arc")
            failAt(line, "arcs read \"<n> arcs\"");
        weapon.Arcs = countOf(parts[1].substr(0, space), line);
    }
    design.Weapons[lines++] = weapon;
}

void setFighters(ShipDesign& design, std::size_t& groups, const std::string& value, int line)
{
    if (groups == design.Fighters.size())
        failAt(line, "more than six fighter groups");
    const std::vector<std::string> parts = splitOn(value, ',');
    DesignFighter group;
    group.FighterType = entryOf(kFighterTypeNames, parts[0], line);
    // Part 0 was the type; the rest may come in any order, and a repeated word changes nothing. A
    // trailing comma leaves an empty part, which is refused.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "heavy")
            group.Heavy = 1;
        else if (parts[i] == "fast")
            group.Fast = 1;
        else if (parts[i] == "long range")
            group.LongRange = 1;
        else
            failAt(line, "\"" + parts[i] + "\" is not heavy, fast or long range");
    }
    design.Fighters[groups++] = group;
}

} // namespace

ShipSource parseShipSource(std::istream& in)
{
    ShipSource source;
    SampleShip* ship = nullptr;
    std::size_t weaponLines = 0;
    std::size_t fighterGroups = 0;
    std::string text;
    // The count advances on skipped lines too, so messages give the true line of the source.
    for (int line = 1; std::getline(in, text); ++line) {
        text = trimmed(text);
        if (text.empty() || text[0] == '#')
            continue;
        if (text.front() == '[') {
            if (text.back() != ']')
                failAt(line, "a design starts with [name]");
            // A lone "[" has failed the test above, so at least two characters are left and the
            // subtraction cannot wrap. "[]" gives an empty name.
            source.Ships.push_back({text.substr(1, text.size() - 2), ShipDesign {}, line});
            // Taken again after every push_back, since growing the vector may move the designs and
            // leave an older pointer dangling.
            ship = &source.Ships.back();
            weaponLines = fighterGroups = 0;
            continue;
        }
        const auto equals = text.find('=');
        if (equals == std::string::npos)
            failAt(line, "expected \"key = value\"");
        const std::string key = trimmed(std::string_view(text).substr(0, equals));
        const std::string value = trimmed(std::string_view(text).substr(equals + 1));
        // Until a heading appears, the faction is the only key taken. Afterwards "faction" is an
        // unknown key, so weapon indices already stored cannot change meaning.
        if (!ship) {
            if (key != "faction" || (value != "Human" && value != "Xan'Tor"))
                failAt(line, "before the first design only \"faction = Human\" or \"faction = Xan'Tor\"");
            source.Faction = value == "Human" ? &kHumanRules : &kXantorRules;
            continue;
        }
        ShipDesign& d = ship->Design;
        // Pairs a key with the member it sets, so a plain count or flag needs only a table row.
        struct Count
        {
            const char* key;
            int ShipDesign::*field;
        };
        static constexpr Count kCounts[] = {
            {"damage control", &ShipDesign::DamageControl},
            {"weasel rating", &ShipDesign::WeaselRating},
            {"fire control", &ShipDesign::FireControl},
            {"thrust", &ShipDesign::Thrust},
            {"screens", &ShipDesign::Screens},
            {"minelayers", &ShipDesign::Minelayers},
            {"armor", &ShipDesign::Armor},
            {"pdaf", &ShipDesign::PDAF},
            {"adaf", &ShipDesign::ADAF},
        };
        static constexpr Count kFlags[] = {
            {"minesweeper", &ShipDesign::Minesweeper},
            {"ftl", &ShipDesign::FTL},
            {"reflex field", &ShipDesign::ReflexField},
            {"cloak", &ShipDesign::Cloak},
        };
        const auto count
            = std::find_if(std::begin(kCounts), std::end(kCounts), [&](const Count& c) { return key == c.key; });
        const auto flag
            = std::find_if(std::begin(kFlags), std::end(kFlags), [&](const Count& c) { return key == c.key; });
        // A repeated plain key overwrites the earlier value, while weapon and fighters lines add a
        // slot each.
        if (count != std::end(kCounts))
            d.*(count->field) = countOf(value, line);
        else if (flag != std::end(kFlags))
            d.*(flag->field) = flagOf(value, line);
        else if (key == "type")
            d.ShipType = entryOf(kShipTypeNames, value, line);
        else if (key == "ecm")
            d.ECM = entryOf(kECMNames, value, line);
        else if (key == "sensors")
            d.Sensors = entryOf(kSensorNames, value, line);
        else if (key == "streamlining")
            d.Streamlining = entryOf(kStreamliningNames, value, line);
        else if (key == "weapon")
            setWeapon(d, weaponLines, value, *source.Faction, line);
        else if (key == "fighters")
            setFighters(d, fighterGroups, value, line);
        else
            failAt(line, "unknown key \"" + key + "\"");
    }
    return source;
}

ShipRecord sampleRecord(const SampleShip& ship, const FactionRules& faction)
{
    const OptionalRules none;
    ShipSheet sheet;
    sheet.Design = ship.Design;
    CalculateMass(sheet, faction, none);
    // Copied after the first evaluation and before the limits, so the comparison below sees only
    // what happens from here on.
    ShipDesign evaluated = sheet.Design;
    if (faction.FixedRestrictions) {
        // Every Xan'Tor fighter group is heavy, and the editor shows every heavy box on.
        for (DesignFighter& group : evaluated.Fighters)
            group.Heavy = 1;
    }
    ApplyTypeLimits(sheet, faction);
    // The limits may have altered the design, so the figures are worked out again before they are
    // checked and stored.
    CalculateMass(sheet, faction, none);
    const std::string where = "line " + std::to_string(ship.Line) + ": " + ship.Name + ": ";
    if (sheet.Design != evaluated)
        throw Error(where + "the hull type's limits change the design");
    if (const auto message = ValidateShip(sheet, faction, none))
        throw Error(where + *message);
    if (const auto message = unstorableValue(sheet.Design))
        throw Error(where + *message);
    ShipRecord record;
    storeSheet(record, ship.Name, sheet, faction);
    return record;
}

} // namespace zenthar::samples
