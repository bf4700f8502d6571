/*
 * Checks the chit table in three ways: chosen draw numbers, a walk over the whole cup compared
 * with kCup, and random draws. The random tests hold drawChit against LcgReference for exact
 * results and against the cup's weights for frequencies.
 */
#include "tabletop/Chits.h"

#include "ExpectedChits.h"
#include "support/LcgReference.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>

using namespace zenthar::tabletop;
using zenthar::testing::kCup;
using zenthar::testing::LcgReference;

TEST(Chits, DrawNumbersMapToTheirKinds)
{
    // Many cases sit on the border between two kinds: 49 is the last RED0 and 50 the first RED1,
    // so a weight that is off by one shifts a border and fails here.
    const std::pair<unsigned, const char*> cases[] = {
        {1, "BOOM.BMP"},
        {5, "BOOM.BMP"},
        {6, "MOBILITY.BMP"},
        {13, "SYSDOWNF.BMP"},
        {19, "SYSDOWNT.BMP"},
        {20, "GREEN0.BMP"},
        {44, "GREEN3.BMP"},
        {45, "RED0.BMP"},
        {49, "RED0.BMP"},
        {50, "RED1.BMP"},
        {69, "RED1.BMP"},
        {70, "RED2.BMP"},
        {94, "RED3.BMP"},
        {95, "YELLOW0.BMP"},
        {114, "YELLOW2.BMP"},
        {115, "YELLOW3.BMP"},
        {119, "YELLOW3.BMP"},
    };
    for (const auto& [drawNumber, picture] : cases)
        EXPECT_STREQ(chitForDrawNumber(drawNumber).picture, picture) << "draw number " << drawNumber;
    // The nearest numbers outside the valid range of 1 to 119 must throw instead of giving a
    // neighbouring chit.
    EXPECT_THROW(chitForDrawNumber(0), std::out_of_range);
    EXPECT_THROW(chitForDrawNumber(120), std::out_of_range);
}

TEST(Chits, TheCupHoldsEachKindByItsWeight)
{
    std::map<std::string, unsigned> counted;
    std::map<ChitColour, unsigned> byColour;
    std::string order;
    for (unsigned drawNumber = 1; drawNumber <= 119; ++drawNumber) {
        const ChitKind& chit = chitForDrawNumber(drawNumber);
        // The old count is zero only at the first sight of a picture, so order lists each kind
        // once, in the order the draw numbers reach it.
        if (counted[chit.picture]++ == 0)
            order += std::string(chit.picture) + " ";
        ++byColour[chit.colour];
    }
    std::string expectedOrder;
    for (const auto& [picture, weight] : kCup) {
        EXPECT_EQ(counted[picture], weight) << picture;
        expectedOrder += std::string(picture) + " ";
    }
    // Also catches a kind that kCup does not list, which the loop over kCup alone would pass over.
    EXPECT_EQ(order, expectedOrder);
    // The four colours add up to the whole cup: 19 + 25 + 50 + 25 = 119.
    EXPECT_EQ(byColour[ChitColour::Special], 19u);
    EXPECT_EQ(byColour[ChitColour::Green], 25u);
    EXPECT_EQ(byColour[ChitColour::Red], 50u);
    EXPECT_EQ(byColour[ChitColour::Yellow], 25u);
    // Colour and value agree with what the picture names say.
    EXPECT_EQ(chitForDrawNumber(40).colour, ChitColour::Green);
    EXPECT_EQ(chitForDrawNumber(40).value, 3);
    EXPECT_EQ(chitForDrawNumber(75).colour, ChitColour::Red);
    EXPECT_EQ(chitForDrawNumber(75).value, 2);
    EXPECT_EQ(chitForDrawNumber(100).colour, ChitColour::Yellow);
    EXPECT_EQ(chitForDrawNumber(100).value, 1);
}

TEST(Chits, ADrawIsOneDieRollOf119Sides)
{
    // The generator set up so that its next draw below 119 gives the value: draw number value + 1.
    const std::pair<unsigned, const char*> cases[]
        = {{0, "BOOM.BMP"}, {118, "YELLOW3.BMP"}, {49, "RED1.BMP"}, {48, "RED0.BMP"}};
    for (const auto& [value, picture] : cases) {
        const std::uint32_t seed = LcgReference::seedBefore(119, value);
        LcgReference reference {seed};
        // Checks the set-up first: if the seed does not lead to the value, the test stops before
        // blaming drawChit.
        ASSERT_EQ(reference.below(119), value);
        Random random;
        random.setSeed(seed);
        EXPECT_STREQ(drawChit(random).picture, picture) << "draw below 119 = " << value;
        EXPECT_EQ(random.seed(), reference.seed) << "one draw per chit";
    }
}

TEST(Chits, FrequenciesFollowTheWeights)
{
    // Pearson's chi-square of the counts against the weights in the game's cup, 15 degrees of freedom.
    // A fair draw exceeds 80 with a probability below 1e-9; a table with a single chit moved from one kind
    // to another gives thousands at this many draws.
    constexpr unsigned kDraws = 119 * 20000;
    std::map<std::string, unsigned> counts;
    Random random;
    // A fixed seed makes the counts the same on every run, so the test cannot fail by chance now
    // and then.
    random.setSeed(20240611);
    for (unsigned i = 0; i < kDraws; ++i)
        ++counts[drawChit(random).picture];
    double chiSquare = 0;
    for (const auto& [picture, weight] : kCup) {
        // Comes to 20000 times the weight, so the five BOOM.BMP chits are expected 100000 times.
        const double expected = static_cast<double>(kDraws) * weight / 119;
        const double difference = counts[picture] - expected;
        chiSquare += difference * difference / expected;
    }
    // A picture outside kCup adds an entry that the loop above never visits, so only the number of
    // entries reveals it.
    EXPECT_EQ(counts.size(), std::size(kCup));
    EXPECT_LT(chiSquare, 80.0);
}
