#include "tabletop/CombatTables.h"

#include "PrintedCombatTables.h"

#include <gtest/gtest.h>
#include <set>
#include <span>
#include <string>

using namespace zenthar::tabletop;
using namespace zenthar::testing;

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
    const auto& expected = kPrintedFireControl;
    ASSERT_EQ(kFireControl.size(), std::size(expected));
    for (std::size_t i = 0; i < kFireControl.size(); ++i) {
        EXPECT_EQ(kFireControl[i].level, expected[i].level);
        for (std::size_t line = 0; line < 3; ++line)
            EXPECT_EQ(kFireControl[i].lines[line], expected[i].lines[line]) << expected[i].level << " " << line;
    }

    const auto& guidance = kPrintedGuidance;
    ASSERT_EQ(kMissileGuidance.size(), std::size(guidance));
    for (std::size_t i = 0; i < kMissileGuidance.size(); ++i) {
        EXPECT_EQ(kMissileGuidance[i].die, guidance[i].first);
        EXPECT_EQ(kMissileGuidance[i].level, guidance[i].second);
    }
}

TEST(CombatTables, ChitTablePrintsEveryLineAsTheGameTableSays)
{
    ASSERT_EQ(kEffectiveness.size(), std::size(kPrintedChits));
    for (std::size_t i = 0; i < kEffectiveness.size(); ++i) {
        EXPECT_EQ(kEffectiveness[i].familyLabel, kPrintedChits[i].family) << "line " << i;
        EXPECT_EQ(kEffectiveness[i].target, kPrintedChits[i].target) << "line " << i;
        EXPECT_EQ(kEffectiveness[i].chits, kPrintedChits[i].chits) << "line " << i;
    }
    // Five blocks, numbered in table order, each opening with its family labels one per line: as printed, a
    // block begins where a family label follows a line without one.
    std::uint8_t block = 0;
    for (std::size_t i = 0; i < kEffectiveness.size(); ++i) {
        if (i > 0 && *kPrintedChits[i].family != '\0' && *kPrintedChits[i - 1].family == '\0')
            ++block;
        EXPECT_EQ(kEffectiveness[i].block, block) << "line " << i;
    }
    EXPECT_EQ(block, 4);
}

TEST(CombatTables, ChitsByFamilyAndCase)
{
    struct Case
    {
        WeaponFamily family;
        ChitCase against;
        const char* chits; // nullptr: the family has no such line
    };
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
        const std::string what
            = std::string(familyName(c.family)) + " case " + std::to_string(static_cast<int>(c.against));
        if (!c.chits) {
            EXPECT_EQ(row, nullptr) << what;
            continue;
        }
        ASSERT_NE(row, nullptr) << what;
        EXPECT_EQ(row->chits, c.chits) << what;
    }

    // A family's block is every line of it, whichever of its families is asked for.
    EXPECT_EQ(effectivenessFor(WeaponFamily::HEL).size(), 3u);
    EXPECT_EQ(effectivenessFor(WeaponFamily::RFAC).size(), 4u);
    EXPECT_EQ(effectivenessFor(WeaponFamily::SLAM).size(), 3u);
    // HVC shares the printed lines 4 to 7 with RFAC; SLAM the lines 16 to 18 with IAVR and GMS.
    const auto printedAs = [](std::span<const EffectivenessRow> block, std::size_t first) {
        for (std::size_t k = 0; k < block.size(); ++k) {
            EXPECT_EQ(block[k].target, kPrintedChits[first + k].target) << "printed line " << first + k + 1;
            EXPECT_EQ(block[k].chits, kPrintedChits[first + k].chits) << "printed line " << first + k + 1;
        }
    };
    printedAs(effectivenessFor(WeaponFamily::HVC), 3);
    EXPECT_EQ(effectivenessFor(WeaponFamily::HVC).size(), 4u);
    printedAs(effectivenessFor(WeaponFamily::SLAM), 15);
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
