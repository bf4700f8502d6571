/*
 * Checks the Ul'Methi ship figures at two levels. The first test builds each page's rows with
 * ulmethiTable and compares them, in order, with a sheet written out by hand here. The second
 * calls ulmethiRow directly with odd masses, which the sheet cannot reach, to pin down rounding
 * and cost.
 */
#include "ships/UlmethiTables.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace zenthar::ships {

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// UlmethiRow for a failed comparison to list readable rows.
void PrintTo(const UlmethiRow& row, std::ostream* out)
{
    *out << "mass " << row.Mass << ": power " << row.Power << ", damage " << row.Damage << ", cost " << row.Cost;
}

} // namespace zenthar::ships

using namespace zenthar::ships;

namespace {

// The Ul'Methi design tables, page by page: mass, power, damage, cost.
const std::vector<UlmethiRow> kEscorts {
    {2, 0, 1, 50},
    {4, 0, 2, 50},
    {6, 1, 3, 50},
    {8, 1, 4, 50},
    {10, 1, 5, 70},
    {12, 1, 6, 74},
    {14, 1, 7, 78},
    {16, 2, 8, 82},
    {18, 2, 9, 86},
};
// The cost jumps where the truncated power steps up: mass 28 gives 2 * 28 * 2 + 50 = 162, mass 30
// gives 2 * 30 * 3 + 40 = 220.
const std::vector<UlmethiRow> kCruisers {
    {20, 2, 10, 130},
    {22, 2, 11, 138},
    {24, 2, 12, 146},
    {26, 3, 13, 154},
    {28, 3, 14, 162},
    {30, 3, 15, 220},
    {32, 3, 16, 232},
    {34, 3, 17, 244},
    {36, 4, 18, 256},
};
const std::vector<UlmethiRow> kCapitalShips {
    {38, 4, 19, 268},
    {40, 4, 20, 360},
    {42, 4, 21, 376},
    {44, 4, 22, 392},
    {46, 5, 23, 408},
    {48, 5, 24, 424},
    {50, 5, 25, 530},
    {52, 5, 26, 550},
    {54, 5, 27, 570},
    {56, 6, 28, 590},
    {58, 6, 29, 610},
    {60, 6, 30, 720},
    {62, 6, 31, 744},
    {64, 6, 32, 768},
    {66, 7, 33, 792},
    {68, 7, 34, 816},
    {70, 7, 35, 980},
    {72, 7, 36, 1008},
    {74, 7, 37, 1036},
    {76, 8, 38, 1064},
    {78, 8, 39, 1092},
    {80, 8, 40, 1280},
    {82, 8, 41, 1312},
    {84, 8, 42, 1344},
    {86, 9, 43, 1376},
    {88, 9, 44, 1408},
    {90, 9, 45, 1620},
    {92, 9, 46, 1656},
    {94, 9, 47, 1692},
    {96, 10, 48, 1728},
    {98, 10, 49, 1764},
};

TEST(UlmethiTables, EveryPageMatchesTheReferenceSheet)
{
    // Fatal, because the lines below index pages 0 to 2.
    ASSERT_EQ(kUlmethiPages.size(), 3u);
    EXPECT_EQ(kUlmethiPages[0].Name, "Escorts");
    EXPECT_EQ(kUlmethiPages[1].Name, "Cruisers");
    EXPECT_EQ(kUlmethiPages[2].Name, "Capital Ships");
    EXPECT_EQ(ulmethiTable(kUlmethiPages[0]), kEscorts);
    EXPECT_EQ(ulmethiTable(kUlmethiPages[1]), kCruisers);
    EXPECT_EQ(ulmethiTable(kUlmethiPages[2]), kCapitalShips);
}

TEST(UlmethiTables, HalvesRoundToTheEvenNeighbour)
{
    // Odd masses appear on no page, but the rounding is the same: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 7.5 -> 8.
    struct Case
    {
        int mass, power, damage;
    };
    // Power is a tenth of the mass and damage half of it: mass 25 gives 2.5 -> 2 and 12.5 -> 12.
    const Case cases[] = {{1, 0, 0}, {3, 0, 2}, {5, 0, 2}, {15, 2, 8}, {25, 2, 12}, {35, 4, 18}, {55, 6, 28}};
    for (const Case& c : cases) {
        const UlmethiRow row = ulmethiRow(c.mass);
        EXPECT_EQ(row.Power, c.power) << "mass " << c.mass;
        EXPECT_EQ(row.Damage, c.damage) << "mass " << c.mass;
    }
    // The cost goes by the truncated power: mass 55 shows power 6 but pays the base of power 5.
    EXPECT_EQ(ulmethiRow(55).Cost, 2 * 55 * 5 + 30);
}

} // namespace
