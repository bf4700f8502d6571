#pragma once

#include "support/LcgReference.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace zenthar::testing {

/// The reference generator, counted in dice as the campaign tables roll them.
class ReferenceDraws
{
public:
    explicit ReferenceDraws(std::uint32_t seed)
        : m_lcg {seed}
    { }
    unsigned die(unsigned sides) { return m_lcg.dieRoll(sides); }
    unsigned twoDice()
    {
        const unsigned first = die(6);
        return first + die(6);
    }
    /// The seed after `count` more draws.
    std::uint32_t seedAfter(int count)
    {
        for (int i = 0; i < count; ++i)
            die(1);
        return static_cast<std::uint32_t>(m_lcg.seed);
    }

private:
    LcgReference m_lcg;
};

/// The first seed from 0 upwards whose draws satisfy `wanted` (called with a fresh ReferenceDraws).
template <typename Wanted>
std::uint32_t findSeed(Wanted wanted)
{
    for (std::uint32_t seed = 0; seed < 1000000; ++seed) {
        ReferenceDraws draws(seed);
        if (wanted(draws))
            return seed;
    }
    ADD_FAILURE() << "no seed below 1000000 gives the draws wanted";
    return 0;
}

/// The campaign's territory table as the game prints it, by the sum of two six-sided dice.
struct ExpectedTerritory
{
    int sum;
    const char* kind;
    const char* code;
    const char* income;
    const char* discovery; // the line an expedition shows when it finds this territory
};

inline constexpr ExpectedTerritory kExpectedTerritories[] = {
    {2, "Terrestrial Planet", "(TR)", "4D6x10 credits", "Terrestrial planet producing 4D6x10 credits per cycle."},
    {3, "Sub-Terrestrial Planet", "(ST)", "3D6x10 credits",
        "Sub-Terrestrial planet producing 3D6x10 credits per cycle."},
    {4, "Marginally-Terrestrial Planet", "(MT)", "2D6x10 credits",
        "Marginally-Terrestrial planet producing 2D6x10 credits per cycle."},
    {5, "Barren Planet", "(BR)", "1D6x10 credits", "Barren planet producing 1D6x10 credits per cycle."},
    {6, "Moon", "(MN)", "30 credits", "Moon producing 30 credits per cycle."},
    {7, "Large Asteroid", "(LA)", "15 credits", "Large Asteroid producing 15 credits per cycle."},
    {8, "Small Asteroid", "(SA)", "5 credits", "Small Asteroid producing 5 credits per cycle."},
    {9, "Medium Asteroid", "(MA)", "10 credits", "Medium Asteroid producing 10 credits per cycle."},
    {10, "Medium Asteroid", "(MA)", "10 credits", "Medium Asteroid producing 10 credits per cycle."},
    {11, "Small Asteroid", "(SA)", "5 credits", "Small Asteroid producing 5 credits per cycle."},
    {12, "Small Asteroid", "(SA)", "5 credits", "Small Asteroid producing 5 credits per cycle."},
};

inline const ExpectedTerritory& expectedForSum(unsigned sum)
{
    return kExpectedTerritories[sum - 2];
}

/// The fate table: for each ship type (in list order), the outcome of a fate of 1 to 6 as a letter each,
/// L lost, S returns safely, D discovers a territory.
inline constexpr const char* kExpectedFates[] = {"LSSSSD", "LLSSSD", "LLLSSD"};
inline constexpr const char* kExpectedShipNames[] = {"Capital Ship", "Cruiser", "Escort"};

inline constexpr const char* kLostLine = "The exploring ship is lost with all hands.";
inline constexpr const char* kReturnsLine = "The exploring ship returns safely.";
inline constexpr const char* kDiscoversLine = "The exploring ship discovers a new territory.";
inline constexpr const char* kNothingFoundLine = "No additional territory is discovered.";

} // namespace zenthar::testing
