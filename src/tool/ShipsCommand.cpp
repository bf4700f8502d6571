#include "tool/ShipsCommand.h"

#include "ships/ShipFile.h"
#include "ships/ShipRecordConversion.h"
#include "tool/JsonFragments.h"
#include "tool/ListedFile.h"
#include "tool/ListingWriter.h"
#include "tool/Output.h"
#include "tool/RecordScan.h"
#include "tool/Usage.h"

#include <charconv>
#include <sstream>

namespace zenthar::tool {

using namespace zenthar::ships;

// Works from left to right and stops at the first unknown word; flags set by earlier words stay
// set. Flags are only turned on here, so several --opt lists add up. "beam,armor" sets OptBeam and
// OptExtraArmor, while "Armor" or " armor" is unknown, since case and spaces count.
std::optional<std::string> parseOptionList(const std::string& list, OptionalRules& options)
{
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        // Empty items are passed over: "beam,,armor" reads as "beam,armor", and an empty list sets
        // nothing without being an error.
        if (item.empty())
            continue;
        bool known = false;
        for (const OptionWord& option : kOptionWords) {
            if (item == option.Word) {
                options.*option.Flag = true;
                known = true;
            }
        }
        if (!known)
            return "unknown optional rule '" + item + "' in --opt (beam, xantor, mass18, mass36, armor)";
    }
    return std::nullopt;
}

std::vector<std::string> optionNames(const OptionalRules& options)
{
    std::vector<std::string> names;
    for (const OptionWord& option : kOptionWords) {
        if (options.*option.Flag)
            names.emplace_back(option.Word);
    }
    return names;
}

// Goes by the address of the rules, not their content: a copy of kXantorRules would be called
// "human", so callers must pass the shared object itself.
const char* factionWord(const FactionRules& faction)
{
    return &faction == &kXantorRules ? "xantor" : "human";
}

// The sheet is loaded first because the checks below work on its evaluated design. StoredMass and
// StoredCost come straight from the record, so a listing can show them beside the figures worked
// out in the sheet, which may differ.
ShipListing loadShipListing(std::uint32_t position, const ShipRecord& record, const ShipRulesInForce& rules)
{
    ShipListing entry;
    entry.Position = position;
    entry.Name = record.Name;
    loadSheet(entry.Sheet, record, *rules.Faction, rules.Options);
    entry.StoredMass = record.Mass;
    entry.StoredCost = record.Cost;
    // What Save would say, in its order: a design that passes the checks may still have wrapped.
    entry.SaveCheck = ValidateShip(entry.Sheet, *rules.Faction, rules.Options);
    // Each further check runs only while no problem has been found, so SaveCheck holds the first
    // problem alone; it stays empty when all three checks pass.
    if (!entry.SaveCheck)
        entry.SaveCheck = unstorableValue(entry.Sheet.Design);
    if (!entry.SaveCheck)
        entry.SaveCheck = tooLargeToSave(entry.Sheet);
    return entry;
}

namespace {

// Calls `entry` for each listing of the scanned file in turn, a block of records at a time.
template <typename Entry>
void forEachShip(RecordScan& scan, const ShipRulesInForce& rules, Entry&& entry)
{
    forEachRecord<kShipRecordSize>(
        scan, [&](std::uint32_t position, std::span<const std::uint8_t, kShipRecordSize> bytes) {
            entry(loadShipListing(position, decodeShipRecord(bytes), rules));
        });
}

// The text of a list's entry that a code names; none for a code that names no entry.
template <std::size_t N>
std::optional<std::string_view> entryText(const std::array<std::string_view, N>& names, int code)
{
    // Valid codes run from 0 to N - 1. Record values are not bound to that range, so the caller
    // must be ready for an empty result.
    if (code < 0 || static_cast<std::size_t>(code) >= N)
        return std::nullopt;
    return names[static_cast<std::size_t>(code)];
}

// ---- JSON: one document, one entry per line.

// The JSON of the list choices an entry can hold, put together once for the faction listed.
struct ShipFragments
{
    // Only the weapon names depend on the faction; the other lists are common to both. Weapon
    // starts with "{" instead of ", " because it opens an object in the weapons array, which
    // weaponLine closes.
    explicit ShipFragments(const FactionRules& faction)
        : Type(", ", "type", kShipTypeNames.size(), [](std::size_t i) { return kShipTypeNames[i]; })
        , ECM(", ", "ecm", kECMNames.size(), [](std::size_t i) { return kECMNames[i]; })
        , Sensors(", ", "sensors", kSensorNames.size(), [](std::size_t i) { return kSensorNames[i]; })
        , Streamlining(
              ", ", "streamlining", kStreamliningNames.size(), [](std::size_t i) { return kStreamliningNames[i]; })
        , Weapon("{", "weapon", faction.Weapons.size(), [&](std::size_t i) { return faction.Weapons[i].Name; })
    {
        const CodeFragments type(
            "{", "type", kFighterTypeNames.size(), [](std::size_t i) { return kFighterTypeNames[i]; });
        // Makes eight strings for each code, starting with -1, the row used for codes outside the
        // list. The flag bits weigh 4 for heavy, 2 for fast and 1 for long range; fighter()
        // computes its index with the same weights, so the two must change together.
        for (int code = -1; code < static_cast<int>(kFighterTypeNames.size()); ++code) {
            for (int flags = 0; flags < 8; ++flags) {
                std::string group(type(code));
                group.append(flags & 4 ? ", \"heavy\": true" : ", \"heavy\": false");
                group.append(flags & 2 ? ", \"fast\": true" : ", \"fast\": false");
                group.append(flags & 1 ? ", \"long_range\": true}" : ", \"long_range\": false}");
                Fighters.push_back(std::move(group));
            }
        }
    }

    // A weapon line whole: the line's fragment for each weapon, arcs and amount of the usual sizes, made the
    // first time a line needs it.
    std::string_view weaponLine(const DesignWeapon& w) const
    {
        // Limits the kept lines to arcs 0 to 7 and amounts 0 to 31, so that odd record values can
        // neither make a negative index nor swell m_lines. Other lines are built afresh in
        // m_scratch. Either way the returned view holds only until the next call, which may
        // rewrite m_scratch or resize m_lines, so it must be written out at once.
        const bool usual = w.Arcs >= 0 && w.Arcs < kUsualArcs && w.Amount >= 0 && w.Amount < kUsualAmounts;
        if (!usual) {
            m_scratch.assign(Weapon(w.Weapon));
            m_scratch.append(", \"arcs\": ").append(std::to_string(w.Arcs));
            m_scratch.append(", \"amount\": ").append(std::to_string(w.Amount)).append("}");
            return m_scratch;
        }
        const std::string_view weapon = Weapon(w.Weapon);
        // A code that gets the same text as -1, recognised by the address of that text, shares
        // slot 0; a named weapon takes its code plus one.
        const std::size_t weaponIndex = weapon.data() == Weapon(-1).data() ? 0 : static_cast<std::size_t>(w.Weapon + 1);
        // Packs weapon slot, arcs and amount into one number, amount running fastest. Weapon 3
        // with 2 arcs and amount 5 has slot 4 and gives (4 * 8 + 2) * 32 + 5 = 1093.
        const std::size_t index = (weaponIndex * kUsualArcs + static_cast<std::size_t>(w.Arcs)) * kUsualAmounts
            + static_cast<std::size_t>(w.Amount);
        if (index >= m_lines.size())
            m_lines.resize(index + 1);
        std::string& line = m_lines[index];
        // An empty string marks a line not made yet; a finished one is never empty, as it ends in
        // "}".
        if (line.empty()) {
            line.assign(weapon);
            line.append(", \"arcs\": ").append(std::to_string(w.Arcs));
            line.append(", \"amount\": ").append(std::to_string(w.Amount)).append("}");
        }
        return line;
    }

    std::string_view fighter(const DesignFighter& g) const
    {
        // A type outside the list falls back to -1, which keeps the index inside Fighters. Type 2,
        // heavy and long range but not fast, gives (2 + 1) * 8 + 4 + 1 = 29.
        const int code
            = g.FighterType >= -1 && g.FighterType < static_cast<int>(kFighterTypeNames.size()) ? g.FighterType : -1;
        const auto index
            = static_cast<std::size_t>((code + 1) * 8 + (g.Heavy ? 4 : 0) + (g.Fast ? 2 : 0) + (g.LongRange ? 1 : 0));
        return Fighters[index];
    }

    CodeFragments Type;
    CodeFragments ECM;
    CodeFragments Sensors;
    CodeFragments Streamlining;
    CodeFragments Weapon;
    std::vector<std::string> Fighters; // by type (from -1), heavy, fast, long range

private:
    static constexpr int kUsualArcs = 8;
    static constexpr int kUsualAmounts = 32;
    // Changed by the const weaponLine, so one ShipFragments must not be used by two threads at
    // once.
    mutable std::vector<std::string> m_lines;
    mutable std::string m_scratch;
};

// The JSON head's fields of a ship file: the rules it is listed under.
void writeJsonRules(Output& o, const ShipRulesInForce& rules)
{
    o.text(", \"faction\": \"").text(factionWord(*rules.Faction)).text("\", \"options\": [");
    const std::vector<std::string> options = optionNames(rules.Options);
    for (std::size_t i = 0; i < options.size(); ++i)
        o.text(i ? ", " : "").json(options[i]);
    o.put(']');
}

void writeJsonEntry(Output& o, const ShipListing& ship, const ShipFragments& fragments)
{
    const ShipDesign& d = ship.Sheet.Design;
    const ShipFigures& f = ship.Sheet.Figures;
    o.text("{\"position\": ").number(ship.Position).text(", \"name\": ").json(ship.Name);
    o.text(fragments.Type(d.ShipType)).text(fragments.ECM(d.ECM)).text(fragments.Sensors(d.Sensors));
    o.text(fragments.Streamlining(d.Streamlining));
    o.text(", \"damage_control\": ").number(d.DamageControl);
    o.text(", \"weasel_rating\": ").number(d.WeaselRating);
    o.text(", \"fire_control\": ").number(d.FireControl);
    o.text(", \"thrust\": ").number(d.Thrust);
    o.text(", \"screens\": ").number(d.Screens);
    o.text(", \"minelayers\": ").number(d.Minelayers);
    o.text(", \"armor\": ").number(d.Armor);
    o.text(", \"pdaf\": ").number(d.PDAF);
    o.text(", \"adaf\": ").number(d.ADAF);
    o.text(d.Minesweeper ? ", \"minesweeper\": true" : ", \"minesweeper\": false");
    o.text(d.FTL ? ", \"ftl\": true" : ", \"ftl\": false");
    o.text(d.ReflexField ? ", \"reflex_field\": true" : ", \"reflex_field\": false");
    o.text(d.Cloak ? ", \"cloak\": true" : ", \"cloak\": false");
    o.text(", \"fighters\": [");
    for (std::size_t k = 0; k < d.Fighters.size(); ++k)
        o.text(k ? ", " : "").text(fragments.fighter(d.Fighters[k]));
    o.text("], \"weapons\": [");
    for (std::size_t k = 0; k < d.Weapons.size(); ++k)
        o.text(k ? ", " : "").text(fragments.weaponLine(d.Weapons[k]));
    o.text("], \"class\": ").jsonPlain(f.Class);
    o.text(", \"mass\": ").number(f.Mass).text(", \"capacity\": ").number(f.Capacity);
    o.text(", \"damage\": ").number(f.Damage).text(", \"boarders\": ").number(f.Boarders);
    o.text(", \"cost\": ").number(f.Cost).text(", \"stored_mass\": ").number(ship.StoredMass);
    o.text(", \"stored_cost\": ").number(ship.StoredCost);
    writeJsonOptional(o, ", \"save_check\": ", ship.SaveCheck);
    o.put('}');
}

// ---- CSV: a header row, then one row per entry; the names of the list entries follow the codes.

void writeCsvHead(Output& o)
{
    o.text("position,name,type,ecm,sensors,streamlining,damage_control,weasel_rating,fire_control,thrust,screens,"
           "minelayers,armor,pdaf,adaf,minesweeper,ftl,reflex_field,cloak");
    // Groups and weapon lines are numbered from 1, so the first group gives fighter1_type,
    // fighter1_heavy, fighter1_fast and fighter1_long_range. The order here must match
    // writeCsvEntry field by field, and the two constants must equal the lengths of the design's
    // Fighters and Weapons, which the rows run over.
    for (std::size_t k = 1; k <= kFighterGroups; ++k) {
        for (const char* field : {"type", "heavy", "fast", "long_range"})
            o.text(",fighter").number(static_cast<std::int64_t>(k)).put('_').text(field);
    }
    for (std::size_t k = 1; k <= kWeaponLines; ++k) {
        for (const char* field : {"weapon", "arcs", "amount"})
            o.text(",weapon").number(static_cast<std::int64_t>(k)).put('_').text(field);
    }
    o.text(",type_name,ecm_name,sensors_name,streamlining_name");
    for (std::size_t k = 1; k <= kFighterGroups; ++k)
        o.text(",fighter").number(static_cast<std::int64_t>(k)).text("_type_name");
    for (std::size_t k = 1; k <= kWeaponLines; ++k)
        o.text(",weapon").number(static_cast<std::int64_t>(k)).text("_weapon_name");
    o.text(",class,mass,capacity,damage,boarders,cost,stored_mass,stored_cost,save_check\r\n");
}

// The CSV fields of the list entries' names, put together once for the faction listed.
struct ShipCsvNames
{
    explicit ShipCsvNames(const FactionRules& faction)
        : Type(kShipTypeNames.size(), [](std::size_t i) { return kShipTypeNames[i]; })
        , ECM(kECMNames.size(), [](std::size_t i) { return kECMNames[i]; })
        , Sensors(kSensorNames.size(), [](std::size_t i) { return kSensorNames[i]; })
        , Streamlining(kStreamliningNames.size(), [](std::size_t i) { return kStreamliningNames[i]; })
        , Fighter(kFighterTypeNames.size(), [](std::size_t i) { return kFighterTypeNames[i]; })
        , Weapon(faction.Weapons.size(), [&](std::size_t i) { return faction.Weapons[i].Name; })
    { }

    CsvNameFragments Type;
    CsvNameFragments ECM;
    CsvNameFragments Sensors;
    CsvNameFragments Streamlining;
    CsvNameFragments Fighter;
    CsvNameFragments Weapon;
};

void writeCsvEntry(Output& o, const ShipListing& ship, const ShipCsvNames& names)
{
    const ShipDesign& d = ship.Sheet.Design;
    const ShipFigures& f = ship.Sheet.Figures;
    o.number(ship.Position).put(',').csv(ship.Name);
    for (int value : {d.ShipType, d.ECM, d.Sensors, d.Streamlining, d.DamageControl, d.WeaselRating, d.FireControl,
             d.Thrust, d.Screens, d.Minelayers, d.Armor, d.PDAF, d.ADAF, d.Minesweeper, d.FTL, d.ReflexField, d.Cloak})
        o.put(',').number(value);
    for (const DesignFighter& g : d.Fighters) {
        for (int value : {g.FighterType, g.Heavy, g.Fast, g.LongRange})
            o.put(',').number(value);
    }
    for (const DesignWeapon& w : d.Weapons) {
        for (int value : {w.Weapon, w.Arcs, w.Amount})
            o.put(',').number(value);
    }
    o.text(names.Type(d.ShipType)).text(names.ECM(d.ECM)).text(names.Sensors(d.Sensors));
    o.text(names.Streamlining(d.Streamlining));
    for (const DesignFighter& g : d.Fighters)
        o.text(names.Fighter(g.FighterType));
    for (const DesignWeapon& w : d.Weapons)
        o.text(names.Weapon(w.Weapon));
    o.put(',').text(f.Class);
    for (int value : {int {f.Mass}, int {f.Capacity}, int {f.Damage}, f.Boarders})
        o.put(',').number(value);
    o.put(',').number(f.Cost).put(',').number(ship.StoredMass).put(',').number(ship.StoredCost);
    writeCsvOptional(o, ship.SaveCheck);
    o.text("\r\n");
}

// ---- The table: every column as wide as the widest value a record can give, so that rows are written as
// they come; the weapons, the one column of any length, come last.

constexpr TableColumn kTextColumns[] = {
    {"Pos", 5, true}, // up to 65535
    {"Name", 20, false}, // the record holds 20 characters
    {"Type", 10, false}, // "Tender/Tug"
    {"Class", 12, false}, // "Capital Ship"
    {"Mass", 6, true}, // 16-bit: -32768
    {"Cost", 11, true}, // 32-bit: -2147483648
    {"Fighters", 8, true}, // 0 to 6 groups
    {"Save check", 47, false}, // "Ships of this class may not carry AA Batteries."
};

void writeTextEntry(Output& o, const ShipListing& ship, const FactionRules& faction)
{
    const ShipDesign& d = ship.Sheet.Design;
    const ShipFigures& f = ship.Sheet.Figures;
    int groups = 0;
    for (const DesignFighter& g : d.Fighters)
        groups += g.FighterType > 0;
    auto cell = [&](std::size_t column, std::string_view value) { writeTableCell(o, kTextColumns[column], value); };
    auto numberCell = [&](std::size_t column, std::int64_t value) { writeTableNumber(o, kTextColumns[column], value); };
    numberCell(0, ship.Position);
    cell(1, printableName(ship.Name));
    cell(2, entryText(kShipTypeNames, d.ShipType).value_or("?"));
    cell(3, f.Class);
    numberCell(4, f.Mass);
    numberCell(5, f.Cost);
    numberCell(6, groups);
    cell(7, ship.SaveCheck ? std::string_view(*ship.SaveCheck) : std::string_view("ok"));
    TableItems weapons(o);
    for (const DesignWeapon& line : d.Weapons) {
        if (line.Weapon == 0 || line.Amount == 0)
            continue;
        const std::string_view name = weaponNameOf(line, faction);
        weapons.next().number(line.Amount).put(' ').text(name.empty() ? std::string_view("?") : name);
        if (line.Arcs > 1)
            o.text(" (").number(line.Arcs).text(" arcs)");
    }
    weapons.end();
}

// What a listing of a ship file writes of its own, under the rules it is listed under.
class ShipListingKind
{
public:
    explicit ShipListingKind(const ShipRulesInForce& rules)
        : m_rules(rules)
        , m_fragments(*rules.Faction)
        , m_csvNames(*rules.Faction)
    { }

    const ListedRecords& records() const { return kRecords; }
    template <typename Entry>
    void forEachEntry(RecordScan& scan, Entry&& entry) const
    {
        forEachShip(scan, m_rules, std::forward<Entry>(entry));
    }
    void writeJsonFields(Output& o) const { writeJsonRules(o, m_rules); }
    void writeCsvHeader(Output& o) const { writeCsvHead(o); }
    void writeJson(Output& o, const ShipListing& ship) const { writeJsonEntry(o, ship, m_fragments); }
    void writeCsv(Output& o, const ShipListing& ship) const { writeCsvEntry(o, ship, m_csvNames); }
    void writeText(Output& o, const ShipListing& ship) const { writeTextEntry(o, ship, *m_rules.Faction); }

private:
    static constexpr ListedRecords kRecords {RecordFileKind::Ships, kShipRecordSize, ShipRecordKind::kShortFile, "ship",
        "ships", " ship class", " ship classes", kTextColumns};
    const ShipRulesInForce& m_rules;
    const ShipFragments m_fragments;
    const ShipCsvNames m_csvNames;
};

struct ShipArguments
{
    ListingArguments Listing;
    ShipRulesInForce Rules;
};

std::optional<std::string> parseShipArguments(const std::vector<std::string>& args, ShipArguments& parsed)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> problem;
        if (parsed.Listing.OperandsOnly) {
            problem = parsed.Listing.take(arg);
        } else if (arg == "--xantor") {
            parsed.Rules.Faction = &kXantorRules;
        } else if (arg == "--opt") {
            if (++i == args.size())
                return std::string("--opt needs a LIST");
            problem = parseOptionList(args[i], parsed.Rules.Options);
        } else if (arg.starts_with("--opt=")) {
            problem = parseOptionList(arg.substr(6), parsed.Rules.Options);
        } else {
            problem = parsed.Listing.take(arg);
        }
        if (problem)
            return problem;
    }
    return parsed.Listing.requireFile();
}

} // namespace

// Keeps the whole listing in memory, unlike the command, and gives no size warnings. A file error
// leaves by exception, so a partial list is never returned.
std::vector<ShipListing> listShips(
    const std::string& file, const ShipRulesInForce& rules, records::FileSystem& fileSystem)
{
    RecordScan scan(file, kShipRecordSize, ShipRecordKind::kShortFile, fileSystem);
    std::vector<ShipListing> listing;
    forEachShip(scan, rules, [&](ShipListing&& entry) { listing.push_back(std::move(entry)); });
    scan.close();
    return listing;
}

int runShipsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ShipArguments parsed;
    if (const auto problem = parseShipArguments(args, parsed))
        return badArguments(err, "ships", *problem);
    ShipListingKind kind(parsed.Rules);
    return writeListing(*parsed.Listing.File, parsed.Listing.format(), kind, out, err);
}

} // namespace zenthar::tool
