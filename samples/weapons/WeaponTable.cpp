/*
 * Turns the readable weapon table into the ground weapons file, in two steps that share only the
 * vector of entries. Parsing checks each line against the weapon lists and the field widths and
 * stops at the first line that breaks a rule, so a returned table is complete and in order.
 * Writing relies on that order, since a record's place in the file is what gives its entry number.
 */
#include "WeaponTable.h"

#include "records/Error.h"
#include "SourceText.h"
#include "vehicles/VehicleRules.h"

#include <array>

namespace zenthar::samples {

namespace {

// The widths of the six texts in the file's record, in the order of the table's cells.
constexpr std::array<std::size_t, 6> kWidths {3, 3, 3, 12, 12, 14};
// Used in error messages only; the order must match kWidths, as one index reads both.
constexpr std::array<std::string_view, 6> kCellNames {
    "close range", "medium range", "long range", "close chits", "medium chits", "long chits"};

} // namespace

std::string_view weaponOfEntry(std::uint32_t entry)
{
    // Index 0 of either list is never given out: weapons start at index 1, and the first missile
    // entry maps to index 1 of kMissiles.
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
        // Counted before blank lines and remarks are skipped, so messages give the line as an
        // editor shows it.
        ++line;
        const std::string content = trimmed(text);
        if (content.empty() || content.front() == '#')
            continue;
        const std::vector<std::string> parts = splitOn(content, '|');
        if (parts.size() != 8) {
            failAt(line,
                "an entry reads \"<entry> | <weapon> | <close> | <medium> | <long> | <close chits> | "
                "<medium chits> | <long chits>\"");
        }
        // The number is compared as text with the next one due: after six accepted entries only
        // "7" passes, so a gap, a repeat or "07" is refused.
        const std::string expected = std::to_string(table.size() + 1);
        if (parts[0] != expected)
            failAt(line, "\"" + parts[0] + "\" where entry " + expected + " comes");
        WeaponTableEntry entry;
        entry.Entry = static_cast<std::uint32_t>(table.size() + 1);
        entry.Line = line;
        entry.Weapon = parts[1];
        const std::string_view weapon = weaponOfEntry(entry.Entry);
        // Stops a table that runs on past the last entry.
        if (weapon.empty())
            failAt(line, "the file has no entry " + expected);
        if (entry.Weapon != weapon)
            failAt(line, "entry " + expected + " is " + std::string(weapon) + ", not \"" + entry.Weapon + "\"");
        vehicles::GroundWeaponEntry& data = entry.Data;
        // These point into this entry's own data, so they must not be used once the entry is moved
        // into the table. Text i comes from cell i + 2, after the number and the weapon.
        const std::array<std::string*, 6> texts {
            &data.CloseRange, &data.MediumRange, &data.LongRange, &data.CloseChits, &data.MediumChits, &data.LongChits};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            *texts[i] = parts[i + 2];
            if (texts[i]->size() > kWidths[i]) {
                failAt(line,
                    "the " + std::string(kCellNames[i]) + " \"" + *texts[i] + "\" is longer than "
                        + std::to_string(kWidths[i]) + " characters");
            }
        }
        // Band b has its range at b and its chits at b + 3, so medium is 1 and 4. A range without
        // chits is accepted.
        for (std::size_t band = 0; band < 3; ++band) {
            if (texts[band]->empty() && !texts[band + 3]->empty())
                failAt(line, "the " + std::string(kCellNames[band + 3]) + " are for a band without a range");
        }
        table.push_back(std::move(entry));
    }
    if (table.size() != vehicles::kGroundWeaponEntries) {
        failAt(line,
            "the table ends after entry " + std::to_string(table.size()) + " of "
                + std::to_string(vehicles::kGroundWeaponEntries));
    }
    return table;
}

// Neither the entry number nor the weapon name is written, so the table must hold entry 1 first
// and have no gaps. The empty record 0 makes entry n land at record n.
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
