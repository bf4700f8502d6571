/*
 * Compares three views of the ground weapons: the sample table's text, the combat tables, and the
 * binary file built for the vehicle editor. The first test checks each table entry's ranges and
 * chits against the combat tables, the second reads each entry back from the file and compares it
 * with the table. The last test replaces one line of a generated table at a time and expects the
 * parser to name the line and the fault. The tests that use the real table parse it anew through
 * sampleTable, so they share no state.
 */
#include "records/Error.h"
#include "tabletop/CombatTables.h"
#include "vehicles/GroundWeapons.h"
#include "WeaponTable.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace zenthar;
using tabletop::ChitCase;
using tabletop::WeaponFamily;

namespace {

std::vector<samples::WeaponTableEntry> sampleTable()
{
    std::ifstream in(ZENTHAR_SAMPLE_WEAPONS_TABLE);
    return samples::parseWeaponTable(in);
}

// How a card's chits cell abbreviates a line of the combat tables' effectiveness table.
const std::map<std::string_view, std::string> kAbbreviations {
    {"RED chits", "RED"},
    {"GREEN chits", "GREEN"},
    {"RED and YELLOW chits", "RED+YEL"},
    {"ALL chits", "ALL"},
    {"ALL chits at double face value", "ALL x2"},
    {"ALL chits at face value", "ALL"},
    {"ALL chits at half face value", "ALL x1/2"},
};

// Both fallbacks are bracketed sentences meant to match no cell of the table. A missing row or an
// unknown wording therefore fails the comparison with its reason in the output, and a null row is
// never dereferenced.
std::string abbreviated(const tabletop::EffectivenessRow* row)
{
    if (!row)
        return "(no line in the effectiveness table)";
    const auto found = kAbbreviations.find(row->chits);
    return found == kAbbreviations.end() ? "(no abbreviation for " + std::string(row->chits) + ")" : found->second;
}

TEST(SampleWeapons, TheTableTellsTheStoryOfTheCombatTables)
{
    const std::vector<samples::WeaponTableEntry> table = sampleTable();
    // With fewer entries the loop below would pass without having looked at the missing weapons.
    ASSERT_EQ(table.size(), vehicles::kGroundWeaponEntries);
    for (const samples::WeaponTableEntry& entry : table) {
        SCOPED_TRACE(entry.Weapon);
        const tabletop::WeaponRange* range = tabletop::rangeFor(entry.Weapon);
        // Has to be an ASSERT, because the range is dereferenced from here on.
        ASSERT_NE(range, nullptr);
        const vehicles::GroundWeaponEntry& data = entry.Data;
        EXPECT_EQ(data.CloseRange, tabletop::rangeText(range->shortRange));
        EXPECT_EQ(data.MediumRange, tabletop::rangeText(range->mediumRange));
        EXPECT_EQ(data.LongRange, tabletop::rangeText(range->longRange));

        // Most families draw by the range band; lasers, missiles and SLAMs by the target's armour, and the
        // card gives what they draw against ordinary armour in every band they reach.
        const std::array<ChitCase, 3> bands {ChitCase::CloseRange, ChitCase::MediumRange, ChitCase::LongRange};
        const std::array<const std::string*, 3> ranges {&data.CloseRange, &data.MediumRange, &data.LongRange};
        const std::array<const std::string*, 3> chits {&data.CloseChits, &data.MediumChits, &data.LongChits};
        // A family with no line for close range is taken to draw by armour, which spares a list of
        // such families here.
        const bool byArmour = tabletop::effectivenessFor(range->family, ChitCase::CloseRange) == nullptr;
        for (std::size_t b = 0; b < 3; ++b) {
            // A band without a range must have no chits either, so it is not looked up in the
            // effectiveness table.
            if (ranges[b]->empty()) {
                EXPECT_EQ(*chits[b], "") << "band " << b;
                continue;
            }
            const ChitCase against = byArmour ? ChitCase::OtherArmor : bands[b];
            EXPECT_EQ(*chits[b], abbreviated(tabletop::effectivenessFor(range->family, against))) << "band " << b;
        }
    }
}

TEST(SampleWeapons, TheBuiltFileHoldsTheTable)
{
    const std::vector<samples::WeaponTableEntry> table = sampleTable();
    ASSERT_TRUE(std::filesystem::exists(ZENTHAR_SAMPLE_WEAPONS_FILE));
    // The file has one record more than there are entries: 28 entries make 29 records.
    EXPECT_EQ(std::filesystem::file_size(ZENTHAR_SAMPLE_WEAPONS_FILE),
        (vehicles::kGroundWeaponEntries + 1) * vehicles::kGroundWeaponRecordSize);
    for (const samples::WeaponTableEntry& entry : table) {
        SCOPED_TRACE(entry.Weapon);
        EXPECT_EQ(vehicles::readGroundWeapon(entry.Entry, ZENTHAR_SAMPLE_WEAPONS_FILE), entry.Data);
    }
    // The expected values are written out here, so this entry is checked independently of the text
    // table that the loop relies on.
    EXPECT_EQ(vehicles::readGroundWeapon(7, ZENTHAR_SAMPLE_WEAPONS_FILE),
        (vehicles::GroundWeaponEntry {"24\"", "36\"", "48\"", "ALL", "RED+YEL", "RED"}))
        << "entry 7 is the HKP/4 of the vehicle editor's list";
}

TEST(SampleWeapons, TablesThatMisleadAreRefused)
{
    // A table of the right length whose line `at` (counted from 1) is replaced.
    const auto tableWith = [](std::size_t at, const std::string& replacement) {
        std::ostringstream text;
        // Entries count from 1, as lines do, so in the generated text line n holds entry n. Each
        // unreplaced line has a close range and its chits and is acceptable by itself, which
        // leaves the replacement as the cause of the refusal.
        for (std::uint32_t entry = 1; entry <= vehicles::kGroundWeaponEntries; ++entry) {
            if (entry == at)
                text << replacement << '\n';
            else
                text << entry << " | " << samples::weaponOfEntry(entry) << " | 1\" | | | RED | | \n";
        }
        return text.str();
    };
    const std::pair<std::string, const char*> bad[] = {
        {tableWith(2, "2 | RFAC/2 | 12\" | RED"),
            "line 2: an entry reads \"<entry> | <weapon> | <close> | <medium> | <long> | <close chits> | "
            "<medium chits> | <long chits>\""},
        {tableWith(3, "4 | HVC/4 | | | | | |"), "line 3: \"4\" where entry 3 comes"},
        {tableWith(7, "7 | HKP/5 | | | | | |"), "line 7: entry 7 is HKP/4, not \"HKP/5\""},
        {tableWith(1, "1 | RFAC/1 | 120\" | | | | |"), "line 1: the close range \"120\"\" is longer than 3 characters"},
        {tableWith(28, "28 | GMS/H | 48\" | | | RED | | ALL+RED+GREEN+YEL"),
            "line 28: the long chits \"ALL+RED+GREEN+YEL\" is longer than 14 characters"},
        {tableWith(5, "5 | HVC/5 | 20\" | | | RED | GREEN |"),
            "line 5: the medium chits are for a band without a range"},
        {tableWith(28, "") + "29 | IAVR | 4\" | | | RED | |", "line 29: \"29\" where entry 28 comes"},
        {tableWith(28, "# GMS/H to come"), "line 28: the table ends after entry 27 of 28"},
    };
    for (const auto& [text, message] : bad) {
        std::istringstream in(text);
        try {
            samples::parseWeaponTable(in);
            ADD_FAILURE() << message;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}

} // namespace
