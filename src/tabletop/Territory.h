#pragma once

#include "tabletop/Random.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zenthar::tabletop {

/// One line of the territory table: the two-dice sum that finds it, what the territory is, its short code
/// and the income it yields.
struct Territory
{
    std::uint8_t sum;
    std::string_view kind;
    std::string_view code;
    std::string_view income;
};

/// The territory table of the space campaign, one line for each sum of two six-sided dice. A sum of 8 is a
/// small asteroid, as 11 and 12 are; only 9 and 10 give a medium one.
inline constexpr Territory kTerritoryTable[] = {
    {2, "Terrestrial Planet", "(TR)", "4D6x10 credits"},
    {3, "Sub-Terrestrial Planet", "(ST)", "3D6x10 credits"},
    {4, "Marginally-Terrestrial Planet", "(MT)", "2D6x10 credits"},
    {5, "Barren Planet", "(BR)", "1D6x10 credits"},
    {6, "Moon", "(MN)", "30 credits"},
    {7, "Large Asteroid", "(LA)", "15 credits"},
    {8, "Small Asteroid", "(SA)", "5 credits"},
    {9, "Medium Asteroid", "(MA)", "10 credits"},
    {10, "Medium Asteroid", "(MA)", "10 credits"},
    {11, "Small Asteroid", "(SA)", "5 credits"},
    {12, "Small Asteroid", "(SA)", "5 credits"},
};

/// Every player's home territory: a terrestrial planet, never rolled.
inline constexpr const Territory& kHomeTerritory = kTerritoryTable[0];

/// The number of territories a player starts with: the home territory and four rolled ones.
inline constexpr std::size_t kStartingTerritories = 5;

/// A die roll of 6 sides plus another: two draws, a sum of 2 to 12.
std::uint16_t twoDiceSum(Random& random);

/// The table line for `sum` (2 to 12). Throws std::out_of_range for any other sum.
const Territory& territoryForSum(int sum);

/// A player's starting territories: the home territory, then four territories each found by two draws made
/// in row order (the second row from draws 1 and 2, the third from 3 and 4, ...). Exactly eight draws.
std::array<Territory, kStartingTerritories> rollStartingTerritories(Random& random);

} // namespace zenthar::tabletop
