#include "WeaponTable.h"

#include "records/Error.h"
#include "vehicles/VehicleRules.h"

#include <array>

namespace zenthar::samples {

namespace {

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto bar = line.find('|', start);
        parts.push_back(trimmed(std::string_view(line).substr(start, bar - start)));
        if (bar == std::string::npos)
            return parts;
        start = bar + 1;
    }
}

[[noreturn]] void fail(int line, const std::string& what)
{
    throw Error("line " + std::to_string(line) + ": " + what);
}

// The widths of the six texts in the file's record, in the order of the table's cells.
constexpr std::array<std::size_t, 6> kWidths {3, 3, 3, 12, 12, 14};
constexpr std::array<std::string_view, 6> kCellNames {
    "close range", "medium range", "long range", "close chits", "medium chits", "long chits"};

} // namespace

std::string_view weaponOfEntry(std::uint32_t entry)
{
    if (entry >= 1 && entry < vehicles::kWeapons.size())
        return vehicles::kWeapons[entry].Name;
    if (entry > vehicles::kFirstMissileEntry && entry <= vehicles::kGroundWeaponEntries)
        return vehicles::kMissiles[entry - vehicles::kFirstMissileEntry].Name;
    return {};
}

std::vector<WeaponTableEntry> parseWeaponTable(std::istream& in)
{
    std::vector<WeaponTableEntry> table;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        const std::string content = trimmed(text);
        if (content.empty() || content.front() == '#')
            continue;
        const std::vector<std::string> parts = cells(content);
        if (parts.size() != 8) {
            fail(line,
                "an entry reads \"<entry> | <weapon> | <close> | <medium> | <long> | <close chits> | "
                "<medium chits> | <long chits>\"");
        }
        const std::string expected = std::to_string(table.size() + 1);
        if (parts[0] != expected)
            fail(line, "\"" + parts[0] + "\" where entry " + expected + " comes");
        WeaponTableEntry entry;
        entry.Entry = static_cast<std::uint32_t>(table.size() + 1);
        entry.Line = line;
        entry.Weapon = parts[1];
        const std::string_view weapon = weaponOfEntry(entry.Entry);
        if (weapon.empty())
            fail(line, "the file has no entry " + expected);
        if (entry.Weapon != weapon)
            fail(line, "entry " + expected + " is " + std::string(weapon) + ", not \"" + entry.Weapon + "\"");
        vehicles::GroundWeaponEntry& data = entry.Data;
        const std::array<std::string*, 6> texts {
            &data.CloseRange, &data.MediumRange, &data.LongRange, &data.CloseChits, &data.MediumChits, &data.LongChits};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            *texts[i] = parts[i + 2];
            if (texts[i]->size() > kWidths[i]) {
                fail(line,
                    "the " + std::string(kCellNames[i]) + " \"" + *texts[i] + "\" is longer than "
                        + std::to_string(kWidths[i]) + " characters");
            }
        }
        for (std::size_t band = 0; band < 3; ++band) {
            if (texts[band]->empty() && !texts[band + 3]->empty())
                fail(line, "the " + std::string(kCellNames[band + 3]) + " are for a band without a range");
        }
        table.push_back(std::move(entry));
    }
    if (table.size() != vehicles::kGroundWeaponEntries) {
        fail(line,
            "the table ends after entry " + std::to_string(table.size()) + " of "
                + std::to_string(vehicles::kGroundWeaponEntries));
    }
    return table;
}

void writeGroundWeaponsFile(const std::vector<WeaponTableEntry>& table, std::ostream& out)
{
    const auto put = [&out](const vehicles::GroundWeaponRecordBytes& bytes) {
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    put(vehicles::GroundWeaponRecordBytes {});
    for (const WeaponTableEntry& entry : table)
        put(vehicles::encodeGroundWeaponEntry(entry.Data));
}

} // namespace zenthar::samples
