#include "tool/VehiclesCommand.h"

#include "records/Error.h"
#include "tool/JsonFragments.h"
#include "tool/ListedFile.h"
#include "tool/ListingWriter.h"
#include "tool/Output.h"
#include "tool/RecordScan.h"
#include "tool/Usage.h"
#include "vehicles/VehicleFile.h"
#include "vehicles/VehicleRecordConversion.h"

#include <charconv>

namespace zenthar::tool {

using namespace zenthar::vehicles;

VehicleListing loadVehicleListing(std::uint32_t position, const VehicleRecord& record)
{
    VehicleListing entry;
    entry.Position = position;
    entry.Name = record.Name;
    entry.Design = designFromRecord(record);
    try {
        entry.Stats = EvaluateVehicle(entry.Design);
        // The check as Save runs it: it may set the APSWs to 1 and evaluate that design; the figures listed
        // stay those of the record as stored.
        VehicleDesign saved = entry.Design;
        TVehicleStats savedStats = *entry.Stats;
        const SaveCheck check = CheckVehicleToStore(saved, savedStats);
        if (check != SaveCheck::MayBeSaved)
            entry.SaveCheck = std::string(saveCheckMessage(check));
        else if (evaluationWraps(saved))
            entry.SaveCheck = "Values this large cannot be saved.";
    } catch (const ConversionError& error) {
        entry.Stats.reset();
        entry.Error = error.message();
    }
    return entry;
}

namespace {

// Calls `entry` for each listing of the scanned file in turn, a block of records at a time.
template <typename Entry>
void forEachVehicle(RecordScan& scan, Entry&& entry)
{
    forEachRecord<kVehicleRecordSize>(
        scan, [&](std::uint32_t position, std::span<const std::uint8_t, kVehicleRecordSize> bytes) {
            entry(loadVehicleListing(position, decodeVehicleRecord(bytes)));
        });
}

// The text of the entry a code names in a list of names, or in a table of rows with a Name.
using Names = std::optional<std::string_view> (*)(int);

// The table is a template argument, so each table gets a plain function of its own that fits the
// type Names. A code below 0 or past the end gives nullopt, which callers also use to find where a
// table ends.
template <const auto& Table>
std::optional<std::string_view> nameIn(int code)
{
    if (code < 0 || static_cast<std::size_t>(code) >= Table.size())
        return std::nullopt;
    const auto& row = Table[static_cast<std::size_t>(code)];
    // A list of plain names gives the element itself; a table of rows gives the Name of the row.
    // The branch not taken is never compiled for that table, so the rows need not convert to text.
    if constexpr (std::is_convertible_v<decltype(row), std::string_view>)
        return row;
    else
        return row.Name;
}

struct TextField
{
    const char* Key;
    std::string VehicleDesign::*Value;
};

// Ties an integer member of the design to its output key and to the lookup for its name, so one
// row here serves the JSON, the code column and the name column.
struct CodeField
{
    const char* Key;
    int VehicleDesign::*Value;
    Names Name;
};

struct FlagField
{
    const char* Key;
    bool VehicleDesign::*Value;
};

// The index in this table is also the index in VehicleFragments::Texts; both are filled and read
// in the same order.
constexpr TextField kTextFields[] = {
    {"size", &VehicleDesign::Size},
    {"armor", &VehicleDesign::Armor},
    {"apsw", &VehicleDesign::APSW},
    {"dfo_pods", &VehicleDesign::DFOPods},
    {"stealth", &VehicleDesign::Stealth},
};

// Row i here belongs to element i of Codes in both VehicleFragments and VehicleCsvNames. Several
// rows may share one list of names, as radar, ads, pds and ecm do.
constexpr CodeField kCodeFields[] = {
    {"special_armor", &VehicleDesign::SpecialArmor, nameIn<kSpecialArmorNames>},
    {"power_plant", &VehicleDesign::PowerPlant, nameIn<kPowerPlantNames>},
    {"mobility", &VehicleDesign::Mobility, nameIn<kMobility>},
    {"fire_control", &VehicleDesign::FireControl, nameIn<kFireControl>},
    {"artillery", &VehicleDesign::Artillery, nameIn<kArtilleryNames>},
    {"radar", &VehicleDesign::Radar, nameIn<kSystemLevelNames>},
    {"ads", &VehicleDesign::ADS, nameIn<kSystemLevelNames>},
    {"pds", &VehicleDesign::PDS, nameIn<kSystemLevelNames>},
    {"ecm", &VehicleDesign::ECM, nameIn<kSystemLevelNames>},
};

// The place in this table decides the bit of a tick in VehicleFragments, so a new row changes the
// number of prebuilt combinations as well as the columns.
constexpr FlagField kFlagFields[] = {
    {"apfc", &VehicleDesign::APFC},
    {"lad", &VehicleDesign::LAD},
    {"artillery_observer", &VehicleDesign::ArtilleryObserver},
    {"general_engineering", &VehicleDesign::GeneralEngineering},
    {"repair_recovery", &VehicleDesign::RepairRecovery},
    {"cargo_small", &VehicleDesign::CargoSmall},
    {"cargo_large", &VehicleDesign::CargoLarge},
    {"command", &VehicleDesign::Command},
    {"amphibious", &VehicleDesign::Amphibious},
    {"medevac", &VehicleDesign::MedEvac},
    {"minelayer", &VehicleDesign::Minelayer},
    {"bridge", &VehicleDesign::Bridge},
    {"backups", &VehicleDesign::Backups},
};

// Used for the CSV head only. writeCsvEntry writes the values by hand in this same order, and
// writeJsonEntry spells out its own keys, so a change here has to be made in those two as well.
constexpr const char* kFigureKeys[] = {"size_points", "basic_points", "total_points", "speed", "unused_capacity",
    "target_signature", "effective_signature", "attacking_die", "defending_die"};

// The two values of a slot, with their names.
struct SlotValues
{
    int First;
    int Second;
};

struct SlotKind
{
    const char* Plural; // "weapons"
    const char* Singular; // "weapon": the stem of the CSV columns
    // The first key belongs to SlotValues::First and the second to Second.
    const char* Keys[2];
    Names FirstName;
    Names SecondName;
};

constexpr SlotKind kWeaponKind {"weapons", "weapon", {"weapon", "mount"}, nameIn<kWeapons>, nameIn<kMountNames>};
constexpr SlotKind kMissileKind {
    "missiles", "missile", {"missile", "guidance"}, nameIn<kMissiles>, nameIn<kGuidanceNames>};

// Copies the slots into pairs of one shape, so that a visitor can treat weapons and missiles
// alike; weapons always come first. The spans point at local arrays and are valid only during the
// call of `visit`.
template <typename Visit>
void forEachSlotKind(const VehicleDesign& d, Visit&& visit)
{
    std::array<SlotValues, kWeaponSlots> weapons {};
    for (std::size_t k = 0; k < kWeaponSlots; ++k)
        weapons[k] = {d.Weapons[k].Weapon, d.Weapons[k].Mount};
    std::array<SlotValues, kMissileSlots> missiles {};
    for (std::size_t k = 0; k < kMissileSlots; ++k)
        missiles[k] = {d.Missiles[k].Missile, d.Missiles[k].Guidance};
    visit(kWeaponKind, std::span<const SlotValues>(weapons));
    visit(kMissileKind, std::span<const SlotValues>(missiles));
}

// ---- JSON

// The JSON of everything an entry can hold but its texts and figures, put together once.
struct VehicleFragments
{
    // Runs once per listing. The parts for single codes are built first, since the slot texts at
    // the end are joined from them.
    VehicleFragments()
        : Weapon("{", "weapon", kWeapons.size(), [](std::size_t i) { return kWeapons[i].Name; })
        , Mount(", ", "mount", kMountNames.size(), [](std::size_t i) { return kMountNames[i]; })
        , Missile("{", "missile", kMissiles.size(), [](std::size_t i) { return kMissiles[i].Name; })
        , Guidance(", ", "guidance", kGuidanceNames.size(), [](std::size_t i) { return kGuidanceNames[i]; })
    {
        for (const TextField& field : kTextFields)
            Texts.push_back(std::string(", \"") + field.Key + "\": ");
        for (const CodeField& field : kCodeFields) {
            // The table's size is not at hand through the function pointer, so the names are
            // counted by asking for codes from 0 up until one has none.
            std::size_t entries = 0;
            while (field.Name(static_cast<int>(entries)))
                ++entries;
            Codes.emplace_back(
                ", ", field.Key, entries, [&](std::size_t i) { return *field.Name(static_cast<int>(i)); });
        }
        // The ticks in two groups, each as one fragment for every combination of its ticks.
        for (std::size_t group = 0; group < 2; ++group) {
            const std::size_t begin = group == 0 ? 0 : kFirstFlagsSplit;
            const std::size_t end = group == 0 ? kFirstFlagsSplit : std::size(kFlagFields);
            // Each value of `bits` stands for one combination of ticks, the lowest bit being the
            // first field of the group. In the first group, 5 (binary 101) gives apfc and
            // artillery_observer true and the other five false. The text is stored at index
            // `bits`, which is how flags() finds it.
            for (std::size_t bits = 0; bits < (std::size_t {1} << (end - begin)); ++bits) {
                std::string text;
                for (std::size_t i = begin; i < end; ++i) {
                    const bool on = (bits >> (i - begin)) & 1;
                    text.append(", \"").append(kFlagFields[i].Key).append(on ? "\": true" : "\": false");
                }
                Flags[group].push_back(std::move(text));
            }
        }
        // Every slot as one fragment: a weapon with its mount, a missile with its guidance.
        for (int weapon = -1; weapon < static_cast<int>(kWeapons.size()); ++weapon) {
            // Both loops start at -1, the code for no entry, and the second code runs fastest.
            // slot() computes its index from this very order, so the two must change together.
            for (int mount = -1; mount < static_cast<int>(kMountNames.size()); ++mount)
                WeaponSlots.push_back(std::string(Weapon(weapon)).append(Mount(mount)).append("}"));
        }
        for (int missile = -1; missile < static_cast<int>(kMissiles.size()); ++missile) {
            for (int guidance = -1; guidance < static_cast<int>(kGuidanceNames.size()); ++guidance)
                MissileSlots.push_back(std::string(Missile(missile)).append(Guidance(guidance)).append("}"));
        }
    }

    // Splitting the 13 ticks into 7 and 6 needs 128 + 64 = 192 texts; a single group would need
    // 8192.
    static constexpr std::size_t kFirstFlagsSplit = 7;

    // Packs the ticks of one group into a number, with the same split and bit order as the
    // constructor, and returns the text built for it. The view points into this object.
    std::string_view flags(const VehicleDesign& d, std::size_t group) const
    {
        const std::size_t begin = group == 0 ? 0 : kFirstFlagsSplit;
        const std::size_t end = group == 0 ? kFirstFlagsSplit : std::size(kFlagFields);
        std::size_t bits = 0;
        for (std::size_t i = begin; i < end; ++i)
            bits |= std::size_t {d.*kFlagFields[i].Value} << (i - begin);
        return Flags[group][bits];
    }

    // The fragment of a slot; codes outside their lists (which no listing gives) as none.
    static std::size_t slot(int first, std::size_t firstEntries, int second, std::size_t secondEntries)
    {
        // Shifts codes by one so that -1 becomes 0; a code outside the list also becomes 0, which
        // keeps the lookup within the vector.
        auto index = [](int code, std::size_t entries) {
            return code >= -1 && code < static_cast<int>(entries) ? static_cast<std::size_t>(code + 1) : 0;
        };
        // There are secondEntries + 1 texts for each first code. With 4 second names, the codes 2
        // and -1 give 3 * 5 + 0 = 15, and the codes 2 and 3 give 3 * 5 + 4 = 19.
        return index(first, firstEntries) * (secondEntries + 1) + index(second, secondEntries);
    }
    std::string_view weaponSlot(const DesignWeaponSlot& w) const
    {
        return WeaponSlots[slot(w.Weapon, kWeapons.size(), w.Mount, kMountNames.size())];
    }
    std::string_view missileSlot(const DesignMissileSlot& m) const
    {
        return MissileSlots[slot(m.Missile, kMissiles.size(), m.Guidance, kGuidanceNames.size())];
    }

    std::vector<std::string> Texts;
    std::vector<CodeFragments> Codes;
    std::array<std::vector<std::string>, 2> Flags;
    std::vector<std::string> WeaponSlots;
    std::vector<std::string> MissileSlots;
    CodeFragments Weapon;
    CodeFragments Mount;
    CodeFragments Missile;
    CodeFragments Guidance;
};

void writeJsonEntry(Output& o, const VehicleListing& v, const VehicleFragments& fragments)
{
    const VehicleDesign& d = v.Design;
    o.text("{\"position\": ").number(v.Position);
    o.text(", \"name\": ").json(v.Name);
    for (std::size_t i = 0; i < std::size(kTextFields); ++i)
        o.text(fragments.Texts[i]).json(d.*kTextFields[i].Value);
    for (std::size_t i = 0; i < std::size(kCodeFields); ++i)
        o.text(fragments.Codes[i](d.*kCodeFields[i].Value));
    o.text(fragments.flags(d, 0)).text(fragments.flags(d, 1));
    o.text(", \"weapons\": [");
    for (std::size_t k = 0; k < d.Weapons.size(); ++k)
        o.text(k ? ", " : "").text(fragments.weaponSlot(d.Weapons[k]));
    o.text("], \"missiles\": [");
    for (std::size_t k = 0; k < d.Missiles.size(); ++k)
        o.text(k ? ", " : "").text(fragments.missileSlot(d.Missiles[k]));
    o.put(']');
    if (v.Stats) {
        const TVehicleStats& s = *v.Stats;
        o.text(", \"size_points\": ").number(s.SizePoints);
        // Exact, as JSON numbers with their two decimals.
        o.text(", \"basic_points\": ").text(s.BasicPoints.exact());
        o.text(", \"total_points\": ").text(s.TotalPoints.exact());
        o.text(", \"speed\": ").json(s.Speed);
        o.text(", \"unused_capacity\": ").number(s.UnusedCapacity);
        o.text(", \"target_signature\": ").number(s.TargetSignature);
        o.text(", \"effective_signature\": ").number(s.EffectiveSignature);
        o.text(", \"attacking_die\": ").jsonPlain(s.AttackingDie);
        o.text(", \"defending_die\": ").jsonPlain(s.DefendingDie);
    } else {
        o.text(", \"size_points\": null, \"basic_points\": null, \"total_points\": null, \"speed\": null, "
               "\"unused_capacity\": null, \"target_signature\": null, \"effective_signature\": null, "
               "\"attacking_die\": null, \"defending_die\": null");
    }
    writeJsonOptional(o, ", \"save_check\": ", v.SaveCheck);
    writeJsonOptional(o, ", \"error\": ", v.Error);
    o.put('}');
}

// ---- CSV: the names of the list entries follow the codes and the slots, before the figures.

void writeCsvHead(Output& o)
{
    o.text("position,name");
    for (const TextField& field : kTextFields)
        o.put(',').text(field.Key);
    for (const CodeField& field : kCodeFields)
        o.put(',').text(field.Key);
    for (const FlagField& field : kFlagFields)
        o.put(',').text(field.Key);
    // Only the number of slots is taken from this design, never its values.
    const VehicleDesign blank;
    forEachSlotKind(blank, [&](const SlotKind& kind, std::span<const SlotValues> slots) {
        for (std::size_t k = 1; k <= slots.size(); ++k) {
            // Slots are numbered from 1 and both keys of a slot come together: weapon1_weapon,
            // weapon1_mount, then the next slot. The name columns further down repeat this with
            // _name at the end.
            for (const char* key : kind.Keys)
                o.put(',').text(kind.Singular).number(static_cast<std::int64_t>(k)).put('_').text(key);
        }
    });
    for (const CodeField& field : kCodeFields)
        o.put(',').text(field.Key).text("_name");
    forEachSlotKind(blank, [&](const SlotKind& kind, std::span<const SlotValues> slots) {
        for (std::size_t k = 1; k <= slots.size(); ++k) {
            for (const char* key : kind.Keys)
                o.put(',').text(kind.Singular).number(static_cast<std::int64_t>(k)).put('_').text(key).text("_name");
        }
    });
    for (const char* key : kFigureKeys)
        o.put(',').text(key);
    o.text(",save_check,error\r\n");
}

// The CSV fields of the list entries' names, put together once.
struct VehicleCsvNames
{
    VehicleCsvNames()
        : Weapon(kWeapons.size(), [](std::size_t i) { return kWeapons[i].Name; })
        , Mount(kMountNames.size(), [](std::size_t i) { return kMountNames[i]; })
        , Missile(kMissiles.size(), [](std::size_t i) { return kMissiles[i].Name; })
        , Guidance(kGuidanceNames.size(), [](std::size_t i) { return kGuidanceNames[i]; })
    {
        // Counted by probing, as in VehicleFragments, and filled in the order of kCodeFields,
        // which writeCsvEntry relies on when it indexes Codes.
        for (const CodeField& field : kCodeFields) {
            std::size_t entries = 0;
            while (field.Name(static_cast<int>(entries)))
                ++entries;
            Codes.emplace_back(entries, [&](std::size_t i) { return *field.Name(static_cast<int>(i)); });
        }
    }

    std::vector<CsvNameFragments> Codes;
    CsvNameFragments Weapon;
    CsvNameFragments Mount;
    CsvNameFragments Missile;
    CsvNameFragments Guidance;
};

void writeCsvEntry(Output& o, const VehicleListing& v, const VehicleCsvNames& names)
{
    const VehicleDesign& d = v.Design;
    o.number(v.Position).put(',').csv(v.Name);
    for (const TextField& field : kTextFields)
        o.put(',').csv(d.*field.Value);
    for (const CodeField& field : kCodeFields)
        o.put(',').number(d.*field.Value);
    for (const FlagField& field : kFlagFields)
        o.put(',').put(d.*field.Value ? '1' : '0');
    for (const DesignWeaponSlot& slot : d.Weapons)
        o.put(',').number(slot.Weapon).put(',').number(slot.Mount);
    for (const DesignMissileSlot& slot : d.Missiles)
        o.put(',').number(slot.Missile).put(',').number(slot.Guidance);
    for (std::size_t i = 0; i < std::size(kCodeFields); ++i)
        o.text(names.Codes[i](d.*kCodeFields[i].Value));
    for (const DesignWeaponSlot& slot : d.Weapons)
        o.text(names.Weapon(slot.Weapon)).text(names.Mount(slot.Mount));
    for (const DesignMissileSlot& slot : d.Missiles)
        o.text(names.Missile(slot.Missile)).text(names.Guidance(slot.Guidance));
    if (v.Stats) {
        const TVehicleStats& s = *v.Stats;
        o.put(',').number(s.SizePoints).put(',').text(s.BasicPoints.exact()).put(',').text(s.TotalPoints.exact());
        o.put(',').csv(s.Speed).put(',').number(s.UnusedCapacity).put(',').number(s.TargetSignature);
        o.put(',').number(s.EffectiveSignature).put(',').text(s.AttackingDie).put(',').text(s.DefendingDie);
    } else {
        o.text(",,,,,,,,,");
    }
    writeCsvOptional(o, v.SaveCheck);
    writeCsvOptional(o, v.Error);
    o.text("\r\n");
}

// ---- The table: fixed columns as wide as the values the editor takes, so that rows are written as they
// come; the weapons, the one column of any length, come last.

constexpr TableColumn kTextColumns[] = {
    {"Pos", 5, true}, // up to 65535
    {"Name", 20, false}, // the record holds 20 characters
    {"Size", 4, true}, // the editor takes 2 digits
    {"Armor", 5, true}, // 2 digits
    {"Mobility", 25, false}, // "Aircraft, VTOL, Transport"
    {"Points", 10, true}, {"Speed", 5, true}, // "30\""
    {"Capacity", 8, true}, // 16-bit
    {"Signature", 9, true}, // "255/255"
    {"Dice", 7, false}, // "D12/D12"
    {"Save check", 60, false}, // "Vehicle is carrying too many weapons and too much equipment."
};

void writeTextEntry(Output& o, const VehicleListing& v)
{
    const VehicleDesign& d = v.Design;
    auto cell = [&](std::size_t column, std::string_view value) { writeTableCell(o, kTextColumns[column], value); };
    auto numberCell = [&](std::size_t column, std::int64_t value) { writeTableNumber(o, kTextColumns[column], value); };
    numberCell(0, v.Position);
    cell(1, printableName(v.Name));
    cell(2, printableName(d.Size));
    cell(3, printableName(d.Armor));
    cell(4, nameIn<kMobility>(d.Mobility).value_or("?"));
    if (v.Stats) {
        const TVehicleStats& s = *v.Stats;
        cell(5, s.TotalPoints.exact());
        cell(6, s.Speed);
        numberCell(7, s.UnusedCapacity);
        cell(8, std::to_string(s.TargetSignature) + "/" + std::to_string(s.EffectiveSignature));
        cell(9, std::string(s.AttackingDie) + "/" + std::string(s.DefendingDie));
    } else {
        for (std::size_t column = 5; column <= 9; ++column)
            cell(column, "-");
    }
    cell(10, v.Error ? "error: " + printableName(*v.Error) : v.SaveCheck.value_or("ok"));
    TableItems weapons(o);
    for (const DesignWeaponSlot& slot : d.Weapons) {
        if (slot.Weapon == 0)
            continue;
        weapons.next().text(nameIn<kWeapons>(slot.Weapon).value_or("?"));
        o.text(" (").text(nameIn<kMountNames>(slot.Mount).value_or("?")).put(')');
    }
    for (const DesignMissileSlot& slot : d.Missiles) {
        if (slot.Missile != 0)
            weapons.next().text(nameIn<kMissiles>(slot.Missile).value_or("?"));
    }
    weapons.end();
}

// What a listing of a vehicle file writes of its own.
class VehicleListingKind
{
public:
    const ListedRecords& records() const { return kRecords; }
    template <typename Entry>
    void forEachEntry(RecordScan& scan, Entry&& entry) const
    {
        forEachVehicle(scan, std::forward<Entry>(entry));
    }
    void writeJsonFields(Output&) const { }
    void writeCsvHeader(Output& o) const { writeCsvHead(o); }
    void writeJson(Output& o, const VehicleListing& v) const { writeJsonEntry(o, v, m_fragments); }
    void writeCsv(Output& o, const VehicleListing& v) const { writeCsvEntry(o, v, m_csvNames); }
    void writeText(Output& o, const VehicleListing& v) const { writeTextEntry(o, v); }

private:
    static constexpr ListedRecords kRecords {RecordFileKind::Vehicles, kVehicleRecordSize,
        VehicleRecordKind::kShortFile, "vehicle", "vehicles", " vehicle", " vehicles", kTextColumns};
    const VehicleFragments m_fragments;
    const VehicleCsvNames m_csvNames;
};

} // namespace

// Holds the whole file's entries in memory, unlike the command below, which writes them one by
// one. Errors of the scan are not caught here and reach the caller, who then gets no partial list.
std::vector<VehicleListing> listVehicles(const std::string& file, records::FileSystem& fileSystem)
{
    RecordScan scan(file, kVehicleRecordSize, VehicleRecordKind::kShortFile, fileSystem);
    std::vector<VehicleListing> listing;
    forEachVehicle(scan, [&](VehicleListing&& entry) { listing.push_back(std::move(entry)); });
    scan.close();
    return listing;
}

int runVehiclesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ListingArguments listing;
    for (const std::string& arg : args) {
        if (const auto problem = listing.take(arg))
            return badArguments(err, "vehicles", *problem);
    }
    if (const auto problem = listing.requireFile())
        return badArguments(err, "vehicles", *problem);
    VehicleListingKind kind;
    return writeListing(*listing.File, listing.format(), kind, out, err);
}

} // namespace zenthar::tool
