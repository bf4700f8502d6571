/*
 * Finds territories by the sum of two dice and rolls a player's starting set.
 * rollStartingTerritories feeds each twoDiceSum to territoryForSum, which indexes the table by sum
 * - 2. The compile-time check keeps that index matched to the line's own sum.
 */
#include "tabletop/Territory.h"

#include <stdexcept>

namespace zenthar::tabletop {

namespace {

constexpr bool tableIsInSumOrder()
{
    int expected = 2;
    for (const Territory& line : kTerritoryTable) {
        if (line.sum != expected++)
            return false;
    }
    return expected == 13;
}
static_assert(tableIsInSumOrder(), "one territory line for each sum from 2 to 12, in order");

} // namespace

std::uint16_t twoDiceSum(Random& random)
{
    // Two dice make 7 in six of 36 ways but 2 or 12 in one, odds that a single draw over the
    // eleven sums would not give.
    const std::uint16_t first = random.dieRoll(6);
    const std::uint16_t second = random.dieRoll(6);
    return static_cast<std::uint16_t>(first + second);
}

const Territory& territoryForSum(int sum)
{
    if (sum < 2 || sum > 12)
        throw std::out_of_range("a territory is found by a sum of two dice, 2 to 12");
    return kTerritoryTable[sum - 2];
}

std::array<Territory, kStartingTerritories> rollStartingTerritories(Random& random)
{
    std::array<Territory, kStartingTerritories> rows {};
    rows[0] = kHomeTerritory;
    // Each row takes its two draws before the next row's, so a seed fixes the rows in order.
    for (std::size_t row = 1; row < rows.size(); ++row)
        rows[row] = territoryForSum(twoDiceSum(random));
    return rows;
}

} // namespace zenthar::tabletop
