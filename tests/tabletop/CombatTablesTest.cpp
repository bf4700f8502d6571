/*
 * Compares the combat tables with copies typed out here as they are printed, then checks the
 * lookups built on them. Table tests go row by row, so order and spelling both count. Lookup tests
 * ask by family, case or weapon name, and include requests that must find nothing.
 */
#include "tabletop/CombatTables.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace zenthar::tabletop;

namespace {

// The range table as printed: weapon, then the short, medium and long range texts.
struct PrintedRange
{
    const char* weapon;
    // An empty text means no such range, which is also what rangeText gives for 0.
    const char* shortRange;
    const char* mediumRange;
    const char* longRange;
};

// A weapon with a single range has it in the short column and leaves the other two empty, as HEL
// does with 60 inches.
const PrintedRange kPrintedRanges[] = {
    {"HEL", "60\"", "", ""},
    {"RFAC/1", "8\"", "12\"", "16\""},
    {"RFAC/2", "12\"", "18\"", "24\""},
    {"HVC/3", "16\"", "24\"", "32\""},
    {"HVC/4", "18\"", "27\"", "36\""},
    {"HVC/5", "20\"", "30\"", "40\""},
    {"HKP/3", "18\"", "30\"", "42\""},
    {"HKP/4", "24\"", "36\"", "48\""},
    {"HKP/5", "30\"", "42\"", "54\""},
    {"MDC/1", "8\"", "16\"", "24\""},
    {"MDC/2", "12\"", "24\"", "36\""},
    {"MDC/3", "24\"", "36\"", "48\""},
    {"MDC/4", "30\"", "42\"", "54\""},
    {"MDC/5", "36\"", "48\"", "60\""},
    {"DFFG/1", "4\"", "8\"", "12\""},
    {"DFFG/2", "6\"", "12\"", "18\""},
    {"DFFG/3", "8\"", "16\"", "24\""},
    {"DFFG/4", "10\"", "20\"", "30\""},
    {"DFFG/5", "12\"", "24\"", "36\""},
    {"SLAM", "12\"", "24\"", "36\""},
    {"GMS/L", "36\"", "", ""},
    {"GMS/H", "48\"", "", ""},
    {"IAVR", "4\"", "", ""},
    {"APSW", "12\"", "", ""},
};

// One printed line of the chit table. The label and the rule merely stand side by side: HVC is
// printed next to the medium range line, yet its long range and infantry lines follow under blank
// labels, and the close range line above is in its block too.
struct PrintedChits
{
    const char* family; // the label on this line, "" for none
    const char* target;
    const char* chits;
};

const PrintedChits kPrintedChits[] = {
    {"HEL", "Against ABLATIVE armor", "GREEN chits"},
    {"", "Against all other armor", "RED chits"},
    {"", "Against INFANTRY", "YELLOW"},
    {"RFAC", "At CLOSE range", "RED and YELLOW chits"},
    {"HVC", "At MEDIUM range", "RED chits"},
    {"", "At LONG range", "GREEN chits"},
    {"", "Against INFANTRY", "YELLOW chits"},
    {"HKP", "At CLOSE range", "ALL chits"},
    {"MDC", "At MEDIUM range", "RED and YELLOW chits"},
    {"", "At LONG range", "RED chits"},
    {"", "Against INFANTRY (MDCs)", "YELLOW chits"},
    {"DFFG", "At CLOSE range", "ALL chits at double face value"},
    {"", "At MEDIUM range", "ALL chits at face value"},
    {"", "At LONG range", "ALL chits at half face value"},
    {"", "Against INFANTRY", "RED chits"},
    {"IAVR", "Against REACTIVE armor", "RED chits"},
    {"GMS", "Against all other armor", "RED and YELLOW chits"},
    {"SLAM", "Against INFANTRY (SLAMs)", "YELLOW chits"},
};

} // namespace

TEST(CombatTables, RangeTablePrintsEveryWeaponAsTheGameTableSays)
{
    EXPECT_EQ(kRangeHeads, (std::array<std::string_view, 4> {"WEAPON", "Short", "Medium", "Long"}));
    // Must stop the test when the sizes differ, because the loop uses one index for both tables
    // and would read past the end of the shorter one.
    ASSERT_EQ(kWeaponRanges.size(), std::size(kPrintedRanges));
    for (std::size_t i = 0; i < kWeaponRanges.size(); ++i) {
        const WeaponRange& row = kWeaponRanges[i];
        const PrintedRange& printed = kPrintedRanges[i];
        EXPECT_EQ(row.weapon, printed.weapon) << "line " << i;
        EXPECT_EQ(rangeText(row.shortRange), printed.shortRange) << printed.weapon;
        EXPECT_EQ(rangeText(row.mediumRange), printed.mediumRange) << printed.weapon;
        EXPECT_EQ(rangeText(row.longRange), printed.longRange) << printed.weapon;
        // The family is the name before the class, and the table keeps each family together in one run.
        const std::string_view weapon = row.weapon;
        // HVC/3 is cut at the slash to HVC. SLAM has no slash, so find returns npos and substr
        // keeps the whole name.
        EXPECT_EQ(familyName(row.family), weapon.substr(0, weapon.find('/'))) << printed.weapon;
        if (i > 0) {
            // Family values may repeat or rise from row to row but never fall, so a family cannot
            // come back after another has started.
            EXPECT_GE(row.family, kWeaponRanges[i - 1].family) << printed.weapon;
        }
    }
}

TEST(CombatTables, LastLineOfEachFamilyIsMarked)
{
    // One weapon for each of the ten families. A family with a single row, such as HEL or SLAM, is
    // ended by that row.
    const std::set<std::string_view> underlined
        = {"HEL", "RFAC/2", "HVC/5", "HKP/5", "MDC/5", "DFFG/5", "SLAM", "GMS/H", "IAVR", "APSW"};
    for (std::size_t i = 0; i < kWeaponRanges.size(); ++i)
        EXPECT_EQ(endsFamily(i), underlined.count(kWeaponRanges[i].weapon) == 1) << kWeaponRanges[i].weapon;
    // The index just past the table must be answered with false, not by reading a row that does
    // not exist.
    EXPECT_FALSE(endsFamily(kWeaponRanges.size()));
}

TEST(CombatTables, RangeTextIsInchesWithAnInchMark)
{
    // Zero stands for no range and prints as nothing, not as a 0 with an inch mark.
    EXPECT_EQ(rangeText(0), "");
    EXPECT_EQ(rangeText(4), "4\"");
    EXPECT_EQ(rangeText(60), "60\"");
    EXPECT_EQ(rangeText(255), "255\"");
}

TEST(CombatTables, FireControlAndMissileGuidanceTextsKeepTheirSpaces)
{
    struct Block
    {
        const char* level;
        const char* lines[3];
    };
    // One-digit dice are followed by three spaces and two-digit dice by one. The texts are
    // compared literally, so tidying the spaces in the table breaks this test.
    const Block expected[] = {
        {"Superior", {"D12 at SHORT range", "D10 at MEDIUM range", "D8   at LONG range"}},
        {"Enhanced", {"D10 at SHORT range", "D8   at MEDIUM range", "D6   at LONG range"}},
        {"Basic", {"D8   at SHORT range", "D6   at MEDIUM range", "D4   at LONG range"}},
    };
    ASSERT_EQ(kFireControl.size(), std::size(expected));
    for (std::size_t i = 0; i < kFireControl.size(); ++i) {
        EXPECT_EQ(kFireControl[i].level, expected[i].level);
        for (std::size_t line = 0; line < 3; ++line)
            EXPECT_EQ(kFireControl[i].lines[line], expected[i].lines[line]) << expected[i].level << " " << line;
    }

    // The levels come in the same order as in the fire control table, but each has one die
    // whatever the range.
    const std::pair<const char*, const char*> guidance[] = {{"D10", "Superior"}, {"D8", "Enhanced"}, {"D6", "Basic"}};
    ASSERT_EQ(kMissileGuidance.size(), std::size(guidance));
    for (std::size_t i = 0; i < kMissileGuidance.size(); ++i) {
        EXPECT_EQ(kMissileGuidance[i].die, guidance[i].first);
        EXPECT_EQ(kMissileGuidance[i].level, guidance[i].second);
    }
}

TEST(CombatTables, ChitTablePrintsEveryLineAsTheGameTableSays)
{
    // The loops below index the printed copy and the block list by the table's own size, so a
    // different number of lines has to end the test here.
    ASSERT_EQ(kEffectiveness.size(), std::size(kPrintedChits));
    for (std::size_t i = 0; i < kEffectiveness.size(); ++i) {
        EXPECT_EQ(kEffectiveness[i].familyLabel, kPrintedChits[i].family) << "line " << i;
        EXPECT_EQ(kEffectiveness[i].target, kPrintedChits[i].target) << "line " << i;
        EXPECT_EQ(kEffectiveness[i].chits, kPrintedChits[i].chits) << "line " << i;
    }
    // Five blocks, numbered in table order, each opening with its family labels one per line.
    const std::uint8_t blocks[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4};
    for (std::size_t i = 0; i < kEffectiveness.size(); ++i) {
        EXPECT_EQ(kEffectiveness[i].block, blocks[i]) << "line " << i;
        if (i > 0 && !kEffectiveness[i].familyLabel.empty() && blocks[i] == blocks[i - 1]) {
            EXPECT_FALSE(kEffectiveness[i - 1].familyLabel.empty()) << "label below a blank at line " << i;
        }
    }
}

TEST(CombatTables, ChitsByFamilyAndCase)
{
    struct Case
    {
        WeaponFamily family;
        ChitCase against;
        const char* chits; // nullptr: the family has no such line
    };
    // Sharing a block does not mean sharing every line: HKP and MDC are printed together, yet only
    // MDC finds the infantry line. APSW finds nothing because the chit table has no line for it at
    // all.
    const Case cases[] = {
        {WeaponFamily::HEL, ChitCase::AblativeArmor, "GREEN chits"},
        {WeaponFamily::HEL, ChitCase::Infantry, "YELLOW"},
        {WeaponFamily::HEL, ChitCase::CloseRange, nullptr},
        {WeaponFamily::RFAC, ChitCase::CloseRange, "RED and YELLOW chits"},
        {WeaponFamily::HVC, ChitCase::LongRange, "GREEN chits"},
        {WeaponFamily::HVC, ChitCase::Infantry, "YELLOW chits"},
        {WeaponFamily::HKP, ChitCase::CloseRange, "ALL chits"},
        {WeaponFamily::MDC, ChitCase::MediumRange, "RED and YELLOW chits"},
        {WeaponFamily::MDC, ChitCase::Infantry, "YELLOW chits"},
        {WeaponFamily::HKP, ChitCase::Infantry, nullptr}, // the infantry line is the MDCs' only
        {WeaponFamily::DFFG, ChitCase::CloseRange, "ALL chits at double face value"},
        {WeaponFamily::DFFG, ChitCase::LongRange, "ALL chits at half face value"},
        {WeaponFamily::DFFG, ChitCase::Infantry, "RED chits"},
        {WeaponFamily::DFFG, ChitCase::OtherArmor, nullptr},
        {WeaponFamily::IAVR, ChitCase::ReactiveArmor, "RED chits"},
        {WeaponFamily::GMS, ChitCase::OtherArmor, "RED and YELLOW chits"},
        {WeaponFamily::SLAM, ChitCase::Infantry, "YELLOW chits"},
        {WeaponFamily::GMS, ChitCase::Infantry, nullptr}, // the SLAMs' only
        {WeaponFamily::APSW, ChitCase::Infantry, nullptr},
    };
    for (const Case& c : cases) {
        const EffectivenessRow* row = effectivenessFor(c.family, c.against);
        // The case appears as its enum number in failure messages, next to the family's name.
        const std::string what
            = std::string(familyName(c.family)) + " case " + std::to_string(static_cast<int>(c.against));
        if (!c.chits) {
            EXPECT_EQ(row, nullptr) << what;
            // A missing row is the expected result here, so the checks below, which read through
            // the pointer, are left out.
            continue;
        }
        ASSERT_NE(row, nullptr) << what;
        EXPECT_EQ(row->chits, c.chits) << what;
    }

    // A family's block is every line of it, whichever of its families is asked for.
    EXPECT_EQ(effectivenessFor(WeaponFamily::HEL).size(), 3u);
    EXPECT_EQ(effectivenessFor(WeaponFamily::HVC).data(), &kEffectiveness[3]);
    EXPECT_EQ(effectivenessFor(WeaponFamily::RFAC).size(), 4u);
    EXPECT_EQ(effectivenessFor(WeaponFamily::SLAM).data(), &kEffectiveness[15]);
    EXPECT_EQ(effectivenessFor(WeaponFamily::SLAM).size(), 3u);
    // APSW has a line in the range table but none in the chit table, so its block is empty.
    EXPECT_TRUE(effectivenessFor(WeaponFamily::APSW).empty());
}

TEST(CombatTables, EveryVehicleWeaponAndMissileHasARangeLine)
{
    // The vehicle editor's weapon list (codes 1..26) and its two missile systems, as the ground weapons
    // file indexes them, with the range line each takes.
    const std::pair<const char*, const char*> weapons[] = {{"RFAC/1", "RFAC/1"}, {"RFAC/2", "RFAC/2"},
        {"HVC/3", "HVC/3"}, {"HVC/4", "HVC/4"}, {"HVC/5", "HVC/5"}, {"HKP/3", "HKP/3"}, {"HKP/4", "HKP/4"},
        {"HKP/5", "HKP/5"}, {"MDC/1", "MDC/1"}, {"MDC/2", "MDC/2"}, {"MDC/3", "MDC/3"}, {"MDC/4", "MDC/4"},
        {"MDC/5", "MDC/5"}, {"HEL/1", "HEL"}, {"HEL/2", "HEL"}, {"HEL/3", "HEL"}, {"HEL/4", "HEL"}, {"HEL/5", "HEL"},
        {"DFFG/1", "DFFG/1"}, {"DFFG/2", "DFFG/2"}, {"DFFG/3", "DFFG/3"}, {"DFFG/4", "DFFG/4"}, {"DFFG/5", "DFFG/5"},
        {"SLAM/3", "SLAM"}, {"SLAM/4", "SLAM"}, {"SLAM/5", "SLAM"}, {"GMS/L", "GMS/L"}, {"GMS/H", "GMS/H"}};
    // Most weapons match a range line by their full name. The HEL and SLAM classes have no lines
    // of their own, so HEL/1 to HEL/5 all lead to HEL, and SLAM/3 to SLAM/5 to SLAM.
    for (const auto& [weapon, line] : weapons) {
        const WeaponRange* range = rangeFor(weapon);
        ASSERT_NE(range, nullptr) << weapon;
        EXPECT_EQ(range->weapon, line) << weapon;
    }
    // Knowing the family is not enough. RFAC comes without a class, HKP/9 has a class that is not
    // listed, and HEL/ has nothing after its slash, so it fails although HEL/1 is found.
    for (const char* unknown : {"None", "", "HKP/9", "GMS/X", "RFAC", "HEL/", "XYZ/1"})
        EXPECT_EQ(rangeFor(unknown), nullptr) << unknown;
}
