#include "tool/WeaponsCommand.h"

#include "records/RecordFile.h"
#include "tool/ListedFile.h"
#include "tool/Output.h"
#include "tool/TextOutput.h"
#include "tool/Usage.h"
#include "vehicles/GroundWeapons.h"
#include "vehicles/VehicleRules.h"

namespace zenthar::tool {

using namespace zenthar::vehicles;

namespace {

// One entry of the file: the weapon or missile system it describes, by the code a vehicle's slot gives it.
struct WeaponEntry
{
    std::uint32_t Index = 0;
    bool Missile = false;
    int Code = 0;
    GroundWeaponEntry Values;

    std::string_view name() const { return Missile ? kMissiles[Code].Name : kWeapons[Code].Name; }
};

// The six texts of an entry, by the keys of JSON and the columns of CSV.
struct RangeField
{
    const char* Key;
    std::string GroundWeaponEntry::*Value;
};

constexpr RangeField kRangeFields[] = {
    {"close_range", &GroundWeaponEntry::CloseRange},
    {"close_chits", &GroundWeaponEntry::CloseChits},
    {"medium_range", &GroundWeaponEntry::MediumRange},
    {"medium_chits", &GroundWeaponEntry::MediumChits},
    {"long_range", &GroundWeaponEntry::LongRange},
    {"long_chits", &GroundWeaponEntry::LongChits},
};

void writeJson(Output& o, const std::string& file, const std::vector<WeaponEntry>& entries)
{
    o.text("{\"format\": 2, \"kind\": \"weapons\", \"file\": ").json(file);
    o.text(", \"count\": ").number(static_cast<std::int64_t>(entries.size())).text(", \"entries\": [");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const WeaponEntry& e = entries[i];
        o.text(i ? ",\n  {\"entry\": " : "\n  {\"entry\": ").number(e.Index);
        o.text(e.Missile ? ", \"type\": \"missile\", \"code\": " : ", \"type\": \"weapon\", \"code\": ").number(e.Code);
        o.text(", \"name\": ").jsonPlain(e.name());
        for (const RangeField& field : kRangeFields)
            o.text(", \"").text(field.Key).text("\": ").json(e.Values.*field.Value);
        o.put('}');
    }
    o.text(entries.empty() ? "]}\n" : "\n]}\n");
}

void writeCsv(Output& o, const std::vector<WeaponEntry>& entries)
{
    o.text("entry,type,code,name");
    for (const RangeField& field : kRangeFields)
        o.put(',').text(field.Key);
    o.text("\r\n");
    for (const WeaponEntry& e : entries) {
        o.number(e.Index).text(e.Missile ? ",missile," : ",weapon,").number(e.Code).put(',').csv(e.name());
        for (const RangeField& field : kRangeFields)
            o.put(',').csv(e.Values.*field.Value);
        o.text("\r\n");
    }
}

void writeText(std::ostream& out, const std::string& file, const std::vector<WeaponEntry>& entries)
{
    std::vector<std::vector<std::string>> rows;
    for (const WeaponEntry& e : entries) {
        const GroundWeaponEntry& v = e.Values;
        rows.push_back({std::to_string(e.Index), std::string(e.name()), printableName(v.CloseRange),
            printableName(v.CloseChits), printableName(v.MediumRange), printableName(v.MediumChits),
            printableName(v.LongRange), printableName(v.LongChits)});
    }
    out << shownFileName(file) << ": " << entries.size() << " weapons\n\n";
    writeTable(out, {"Entry", "Weapon", "Close", "Chits", "Medium", "Chits", "Long", "Chits"}, rows,
        {true, false, true, false, true, false, true, false});
}

} // namespace

int runWeaponsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ListingArguments listing;
    for (const std::string& arg : args) {
        if (const auto problem = listing.take(arg))
            return badArguments(err, "weapons", *problem);
    }
    if (const auto problem = listing.requireFile())
        return badArguments(err, "weapons", *problem);
    const std::string& file = *listing.File;
    if (const auto other = otherKindOfFile(file, RecordFileKind::GroundWeapons))
        return refusedFile(err, file, *other);

    std::vector<WeaponEntry> entries;
    try {
        ListingFiles files;
        for (std::uint32_t index = 1; index <= kGroundWeaponEntries; ++index) {
            WeaponEntry entry;
            entry.Index = index;
            entry.Missile = index > kFirstMissileEntry;
            entry.Code = static_cast<int>(entry.Missile ? index - kFirstMissileEntry : index);
            entry.Values = readGroundWeapon(index, file, files);
            entries.push_back(std::move(entry));
        }
    } catch (const records::FileError& error) {
        return fileError(err, file, error);
    }
    switch (listing.format()) {
    case ListingFormat::Json: {
        Output o(out);
        writeJson(o, file, entries);
        o.finish();
        break;
    }
    case ListingFormat::Csv: {
        Output o(out);
        writeCsv(o, entries);
        o.finish();
        break;
    }
    case ListingFormat::Text:
        writeText(out, file, entries);
        break;
    }
    return 0;
}

} // namespace zenthar::tool
