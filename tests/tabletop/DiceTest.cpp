/*
 * Checks rollDice against LcgReference draw by draw, then its limits, and the two helpers that
 * read a box text and name a face picture. The roll has twenty entries whatever number of dice is
 * asked for, and the tests rely on that.
 */
#include "tabletop/Dice.h"

#include "support/LcgReference.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace zenthar::tabletop;
using zenthar::testing::LcgReference;

TEST(Dice, RollShowsTheFirstDrawsSortedHighestFirst)
{
    struct Case
    {
        std::uint32_t seed;
        unsigned sides;
        unsigned number;
        unsigned expectedSides;
        unsigned expectedNumber;
    };
    // The expected columns hold the request after clamping: 30 dice of 25 sides become 20 dice of
    // 20.
    const Case cases[] = {
        {12345, 6, 3, 6, 3},
        {0, 6, 20, 6, 20},
        {0xDEADBEEF, 6, 0, 6, 0},
        {1, 6, 1, 6, 1},
        {777, 20, 7, 20, 7},
        {42, 25, 30, 20, 20}, // both clamped
        {5, 0, 4, 0, 4}, // dice of no sides all show 1
        {0xFFFFFFFF, 6, 12, 6, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << c.number << "d" << c.sides);
        Random random;
        random.setSeed(c.seed);
        const DiceRoll roll = rollDice(random, c.sides, c.number);

        LcgReference reference {c.seed};
        std::array<std::uint16_t, 20> expected {};
        // Fills all twenty entries even when fewer dice are shown, so the reference ends on the
        // same seed as the roll.
        for (std::uint16_t& die : expected)
            die = static_cast<std::uint16_t>(reference.dieRoll(c.expectedSides));
        // Sorts only the dice shown. With 3 dice, entries 0 to 2 run from highest to lowest and
        // entries 3 to 19 stay in draw order.
        std::sort(expected.begin(), expected.begin() + c.expectedNumber, std::greater<>());

        EXPECT_EQ(roll.sides, c.expectedSides);
        EXPECT_EQ(roll.number, c.expectedNumber);
        EXPECT_EQ(roll.rolls, expected);
        EXPECT_EQ(random.seed(), reference.seed) << "a roll takes exactly twenty draws";
    }
}

TEST(Dice, SidesAndNumberAreClampedToTwenty)
{
    struct Case
    {
        unsigned sides, number;
        std::uint16_t expectedSides;
        unsigned expectedNumber;
        bool sidesClamped, numberClamped;
    };
    // Exactly 20 is allowed and sets no flag, and each flag is set on its own. 65542 is 65536 + 6,
    // so cutting it to 16 bits before clamping would give 6 sides.
    const Case cases[] = {
        {6, 20, 6, 20, false, false}, {20, 21, 20, 20, false, true}, {21, 0, 20, 0, true, false},
        {65542, 4000000000u, 20, 20, true, true}, // beyond 16 bits: clamped, not wrapped to 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sides << " sides, " << c.number << " dice");
        Random random;
        const DiceRoll roll = rollDice(random, c.sides, c.number);
        EXPECT_EQ(roll.sides, c.expectedSides);
        EXPECT_EQ(roll.number, c.expectedNumber);
        EXPECT_EQ(roll.sidesClamped, c.sidesClamped);
        EXPECT_EQ(roll.numberClamped, c.numberClamped);
        // Goes over all twenty entries, including those beyond the number of dice asked for.
        for (const std::uint16_t die : roll.rolls) {
            EXPECT_GE(die, 1);
            EXPECT_LE(die, c.expectedSides);
        }
    }
}

TEST(Dice, BoxTextThatIsNotANumberCountsAsZero)
{
    // The whole text has to be a number: 3a counts as 0, not 3, and a leading space or minus also
    // gives 0, while a plus sign is accepted.
    const std::pair<const char*, unsigned> cases[] = {
        {"0", 0}, {"3", 3}, {"20", 20}, {"007", 7}, {"+5", 5}, {"", 0}, {"abc", 0}, {"3a", 0}, {" 3", 0}, {"-3", 0},
        {"-", 0}, {"99999999999999999999", 4294967295u}, // saturates, so the roll clamps it to 20
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(diceBoxValue(text), value) << '"' << text << '"';
}

TEST(Dice, FaceFileNamesHaveTwoDigits)
{
    // 9 and 10 lie on either side of the point where the leading zero is dropped.
    const std::pair<unsigned, const char*> cases[]
        = {{1, "DIE_01.BMP"}, {6, "DIE_06.BMP"}, {9, "DIE_09.BMP"}, {10, "DIE_10.BMP"}, {20, "DIE_20.BMP"}};
    for (const auto& [value, name] : cases)
        EXPECT_EQ(dieFaceFileName(value), name);
}
