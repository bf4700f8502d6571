#include "tool/VehiclesCommand.h"

#include "records/Error.h"
#include "records/RecordFile.h"
#include "tool/Usage.h"
#include "vehicles/VehicleFile.h"

#include <variant>

namespace zenthar::tool {

using namespace zenthar::vehicles;

std::vector<VehicleListing> listVehicles(const std::string& file, records::FileSystem& fileSystem)
{
    VehicleFile vehicles(fileSystem);
    vehicles.open(file, records::Access::ReadOnly);
    const std::uint32_t count = vehicles.vehicleCount();
    std::vector<VehicleListing> listing;
    for (std::uint32_t position = 1; position <= count; ++position) {
        const VehicleRecord record = vehicles.read(position);
        VehicleListing entry;
        entry.Position = position;
        entry.Name = record.Name;
        entry.Design = designFromRecord(record);
        try {
            entry.Stats = EvaluateVehicle(entry.Design);
            VehicleDesign saved = entry.Design; // the check may set the APSWs to 1
            const SaveCheck check = CheckVehicleForSave(saved, entry.Stats->UnusedCapacity);
            if (check != SaveCheck::MayBeSaved)
                entry.SaveCheck = std::string(saveCheckMessage(check));
            else if (evaluationWraps(saved))
                entry.SaveCheck = "Values this large cannot be saved.";
        } catch (const ConversionError& error) {
            entry.Stats.reset();
            entry.Error = error.message();
        }
        listing.push_back(std::move(entry));
    }
    vehicles.close();
    return listing;
}

namespace {

// One value of a listing: none, a whole number, a text or a tick.
using Value = std::variant<std::monostate, std::int64_t, std::string, bool>;

struct Field
{
    std::string Key;
    Value Content;
};

// The fields of an entry before its slots (the stored values), and after them (the figures).
std::vector<Field> storedFields(const VehicleListing& v)
{
    const VehicleDesign& d = v.Design;
    return {
        {"position", std::int64_t {v.Position}},
        {"name", v.Name},
        {"size", d.Size},
        {"armor", d.Armor},
        {"apsw", d.APSW},
        {"dfo_pods", d.DFOPods},
        {"stealth", d.Stealth},
        {"special_armor", std::int64_t {d.SpecialArmor}},
        {"power_plant", std::int64_t {d.PowerPlant}},
        {"mobility", std::int64_t {d.Mobility}},
        {"fire_control", std::int64_t {d.FireControl}},
        {"artillery", std::int64_t {d.Artillery}},
        {"radar", std::int64_t {d.Radar}},
        {"ads", std::int64_t {d.ADS}},
        {"pds", std::int64_t {d.PDS}},
        {"ecm", std::int64_t {d.ECM}},
        {"apfc", d.APFC},
        {"lad", d.LAD},
        {"artillery_observer", d.ArtilleryObserver},
        {"general_engineering", d.GeneralEngineering},
        {"repair_recovery", d.RepairRecovery},
        {"cargo_small", d.CargoSmall},
        {"cargo_large", d.CargoLarge},
        {"command", d.Command},
        {"amphibious", d.Amphibious},
        {"medevac", d.MedEvac},
        {"minelayer", d.Minelayer},
        {"bridge", d.Bridge},
        {"backups", d.Backups},
    };
}

std::vector<Field> figureFields(const VehicleListing& v)
{
    auto figure = [&v](auto value) { return v.Stats ? value(*v.Stats) : Value {}; };
    auto optional = [](const std::optional<std::string>& text) { return text ? Value {*text} : Value {}; };
    return {
        {"size_points", figure([](const TVehicleStats& s) { return Value {std::int64_t {s.SizePoints}}; })},
        {"basic_points", figure([](const TVehicleStats& s) { return Value {s.BasicPoints.exact()}; })},
        {"total_points", figure([](const TVehicleStats& s) { return Value {s.TotalPoints.exact()}; })},
        {"speed", figure([](const TVehicleStats& s) { return Value {s.Speed}; })},
        {"unused_capacity", figure([](const TVehicleStats& s) { return Value {std::int64_t {s.UnusedCapacity}}; })},
        {"target_signature", figure([](const TVehicleStats& s) { return Value {std::int64_t {s.TargetSignature}}; })},
        {"effective_signature",
            figure([](const TVehicleStats& s) { return Value {std::int64_t {s.EffectiveSignature}}; })},
        {"attacking_die", figure([](const TVehicleStats& s) { return Value {std::string(s.AttackingDie)}; })},
        {"defending_die", figure([](const TVehicleStats& s) { return Value {std::string(s.DefendingDie)}; })},
        {"save_check", optional(v.SaveCheck)},
        {"error", optional(v.Error)},
    };
}

// The two values of each slot: a weapon and its mount, a missile and its guidance.
struct Slots
{
    const char* Name; // "weapons", "missiles"
    const char* Singular; // the stem of the CSV columns
    const char* Keys[2];
    std::vector<std::pair<int, int>> Values;
};

std::vector<Slots> slotsOf(const VehicleDesign& d)
{
    Slots weapons {"weapons", "weapon", {"weapon", "mount"}, {}};
    for (const DesignWeaponSlot& slot : d.Weapons)
        weapons.Values.emplace_back(slot.Weapon, slot.Mount);
    Slots missiles {"missiles", "missile", {"missile", "guidance"}, {}};
    for (const DesignMissileSlot& slot : d.Missiles)
        missiles.Values.emplace_back(slot.Missile, slot.Guidance);
    return {weapons, missiles};
}

std::string json(const Value& value)
{
    if (std::holds_alternative<std::int64_t>(value))
        return std::to_string(std::get<std::int64_t>(value));
    if (std::holds_alternative<std::string>(value))
        return jsonQuote(std::get<std::string>(value));
    if (std::holds_alternative<bool>(value))
        return std::get<bool>(value) ? "true" : "false";
    return "null";
}

std::string csv(const Value& value)
{
    if (std::holds_alternative<std::int64_t>(value))
        return std::to_string(std::get<std::int64_t>(value));
    if (std::holds_alternative<std::string>(value))
        return csvField(std::get<std::string>(value));
    if (std::holds_alternative<bool>(value))
        return std::get<bool>(value) ? "1" : "0";
    return {};
}

void writeJsonFields(std::ostream& out, const std::vector<Field>& fields, bool& first)
{
    for (const Field& field : fields) {
        out << (first ? "" : ", ") << jsonQuote(field.Key) << ": " << json(field.Content);
        first = false;
    }
}

void writeJson(std::ostream& out, const std::string& file, const std::vector<VehicleListing>& vehicles)
{
    out << "{\"file\": " << jsonQuote(file) << ", \"count\": " << vehicles.size() << ", \"entries\": [";
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const VehicleListing& v = vehicles[i];
        out << (i ? ",\n  " : "\n  ") << "{";
        bool first = true;
        writeJsonFields(out, storedFields(v), first);
        for (const Slots& slots : slotsOf(v.Design)) {
            out << ", " << jsonQuote(slots.Name) << ": [";
            for (std::size_t k = 0; k < slots.Values.size(); ++k) {
                out << (k ? ", " : "") << "{" << jsonQuote(slots.Keys[0]) << ": " << slots.Values[k].first << ", "
                    << jsonQuote(slots.Keys[1]) << ": " << slots.Values[k].second << "}";
            }
            out << "]";
        }
        writeJsonFields(out, figureFields(v), first);
        out << "}";
    }
    out << (vehicles.empty() ? "]}\n" : "\n]}\n");
}

void writeCsv(std::ostream& out, const std::vector<VehicleListing>& vehicles)
{
    auto writeRow = [&out](const std::vector<std::string>& row) {
        for (std::size_t i = 0; i < row.size(); ++i)
            out << (i ? "," : "") << row[i];
        out << "\r\n";
    };
    // The columns do not depend on the values: a default entry names them.
    const VehicleListing blank;
    std::vector<std::string> header;
    for (const Field& field : storedFields(blank))
        header.push_back(field.Key);
    for (const Slots& slots : slotsOf(blank.Design)) {
        for (std::size_t k = 1; k <= slots.Values.size(); ++k) {
            for (const char* key : slots.Keys)
                header.push_back(slots.Singular + std::to_string(k) + "_" + key);
        }
    }
    for (const Field& field : figureFields(blank))
        header.push_back(field.Key);
    writeRow(header);

    for (const VehicleListing& v : vehicles) {
        std::vector<std::string> row;
        for (const Field& field : storedFields(v))
            row.push_back(csv(field.Content));
        for (const Slots& slots : slotsOf(v.Design)) {
            for (const auto& [first, second] : slots.Values) {
                row.push_back(std::to_string(first));
                row.push_back(std::to_string(second));
            }
        }
        for (const Field& field : figureFields(v))
            row.push_back(csv(field.Content));
        writeRow(row);
    }
}

// The entry of a list that a code names, or "?" for a code that names none.
template <typename Table, typename Name>
std::string entryName(const Table& table, int code, Name name)
{
    return code >= 0 && static_cast<std::size_t>(code) < table.size()
        ? std::string(name(table[static_cast<std::size_t>(code)]))
        : std::string("?");
}

void writeText(std::ostream& out, const std::string& file, const std::vector<VehicleListing>& vehicles)
{
    out << file << ": " << vehicles.size() << (vehicles.size() == 1 ? " vehicle\n\n" : " vehicles\n\n");
    std::vector<std::vector<std::string>> rows;
    for (const VehicleListing& v : vehicles) {
        const VehicleDesign& d = v.Design;
        std::string weapons;
        for (const DesignWeaponSlot& slot : d.Weapons) {
            if (slot.Weapon == 0)
                continue;
            weapons += (weapons.empty() ? "" : ", ")
                + entryName(kWeapons, slot.Weapon, [](const WeaponSpec& w) { return w.Name; }) + " ("
                + entryName(kMountNames, slot.Mount, [](std::string_view m) { return m; }) + ")";
        }
        for (const DesignMissileSlot& slot : d.Missiles) {
            if (slot.Missile != 0) {
                weapons += (weapons.empty() ? "" : ", ")
                    + entryName(kMissiles, slot.Missile, [](const MissileSpec& m) { return m.Name; });
            }
        }
        const std::string mobility = entryName(kMobility, d.Mobility, [](const MobilitySpec& m) { return m.Name; });
        std::vector<std::string> row {std::to_string(v.Position), v.Name, d.Size, d.Armor, mobility};
        if (v.Stats) {
            const TVehicleStats& s = *v.Stats;
            row.insert(row.end(),
                {s.TotalPoints.exact(), s.Speed, std::to_string(s.UnusedCapacity),
                    std::to_string(s.TargetSignature) + "/" + std::to_string(s.EffectiveSignature),
                    std::string(s.AttackingDie) + "/" + std::string(s.DefendingDie)});
        } else {
            row.insert(row.end(), {"-", "-", "-", "-", "-"});
        }
        row.push_back(weapons.empty() ? "-" : weapons);
        row.push_back(v.Error ? "error: " + *v.Error : v.SaveCheck.value_or("ok"));
        rows.push_back(std::move(row));
    }
    writeTable(out,
        {"Pos", "Name", "Size", "Armor", "Mobility", "Points", "Speed", "Capacity", "Signature", "Dice", "Weapons",
            "Save check"},
        rows, {true, false, true, true, false, true, true, true, true, false, false, false});
}

} // namespace

void writeVehicleListing(
    std::ostream& out, const std::string& file, const std::vector<VehicleListing>& vehicles, ListingFormat format)
{
    switch (format) {
    case ListingFormat::Json:
        writeJson(out, file, vehicles);
        break;
    case ListingFormat::Csv:
        writeCsv(out, vehicles);
        break;
    case ListingFormat::Text:
        writeText(out, file, vehicles);
        break;
    }
}

int runVehiclesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ListingArguments listing;
    for (const std::string& arg : args) {
        if (!listing.take(arg))
            return usageError(err);
    }
    if (!listing.File)
        return usageError(err);

    std::vector<VehicleListing> vehicles;
    try {
        vehicles = listVehicles(*listing.File);
    } catch (const records::FileError& error) {
        err << error.message() << ".\n";
        return 1;
    }
    writeVehicleListing(out, *listing.File, vehicles, listing.format());
    return 0;
}

} // namespace zenthar::tool
