/*
 * Checks the starting territories against a reference table and a separate reference model of the
 * draws. Both generators get the same seed, so a row is right only if its two draws come at the
 * same place in the sequence as in the model. The direct lookup by sum is held to the same table,
 * and its limits are tested too.
 */
#include "tabletop/Territory.h"

#include "CampaignReference.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace zenthar::tabletop;
using namespace zenthar::testing;

namespace {

void expectLine(const Territory& actual, const ExpectedTerritory& expected, const std::string& where)
{
    EXPECT_EQ(actual.kind, expected.kind) << where;
    EXPECT_EQ(actual.code, expected.code) << where;
    EXPECT_EQ(actual.income, expected.income) << where;
}

} // namespace

TEST(Territory, EverySumOfTwoDiceFindsItsLine)
{
    for (const ExpectedTerritory& line : kExpectedTerritories) {
        // The second row comes from the first two draws.
        const std::uint32_t seed
            = findSeed([&](ReferenceDraws& draws) { return draws.twoDice() == unsigned(line.sum); });
        Random random;
        random.setSeed(seed);
        const auto rows = rollStartingTerritories(random);
        expectLine(rows[1], line, "sum " + std::to_string(line.sum));
        expectLine(territoryForSum(line.sum), line, "lookup of sum " + std::to_string(line.sum));
    }
}

TEST(Territory, HomeFirstThenFourRowsFromTheDrawsTwoByTwo)
{
    for (const std::uint32_t seed : {0u, 1u, 7u, 0xDEADBEEFu, 0xFFFFFFFFu, 123456789u}) {
        ReferenceDraws draws(seed);
        Random random;
        random.setSeed(seed);
        const auto rows = rollStartingTerritories(random);
        expectLine(rows[0], kExpectedTerritories[0], "home row, seed " + std::to_string(seed));
        // Starts at 1 because the home row uses up no draws; each later row takes the next two in
        // row order.
        for (std::size_t row = 1; row < rows.size(); ++row)
            expectLine(rows[row], expectedForSum(draws.twoDice()),
                "row " + std::to_string(row + 1) + ", seed " + std::to_string(seed));
        // Equal seeds at the end show that no draw was added or left out.
        EXPECT_EQ(random.seed(), draws.seedAfter(0)) << "exactly eight draws, seed " << seed;
    }
}

TEST(Territory, SumsOutsideTwoDiceAreRefused)
{
    EXPECT_THROW(territoryForSum(1), std::out_of_range);
    EXPECT_THROW(territoryForSum(13), std::out_of_range);
    EXPECT_THROW(territoryForSum(0), std::out_of_range);
}
