#pragma once

#include "tabletop/Random.h"

#include <cstdint>
#include <string_view>

namespace zenthar::tabletop {

/// The classes of ship that can be sent exploring, in the order the explore window lists them.
enum class ShipType : std::uint8_t
{
    CapitalShip = 0,
    Cruiser = 1,
    Escort = 2,
};

/// How an expedition ends.
enum class Outcome : std::uint8_t
{
    Lost,
    ReturnsSafely,
    Discovers,
};

/// One line of the fate table: a fate (one six-sided die) of 1 to `lostUpTo` loses the ship, up to
/// `returnsUpTo` brings it back with nothing, and anything higher (a 6) discovers a territory. The
/// smaller the ship, the likelier its loss.
struct FateLine
{
    ShipType ship;
    std::string_view name;
    std::uint8_t lostUpTo;
    std::uint8_t returnsUpTo;
};

inline constexpr FateLine kFateTable[] = {
    {ShipType::CapitalShip, "Capital Ship", 1, 5},
    {ShipType::Cruiser, "Cruiser", 2, 5},
    {ShipType::Escort, "Escort", 3, 5},
};

/// The two result lines of each outcome. A discovery's second line is the discovery text of the territory
/// found, so it is empty here.
struct OutcomeLines
{
    Outcome outcome;
    std::string_view first;
    std::string_view second;
};

inline constexpr OutcomeLines kOutcomeLines[] = {
    {Outcome::Lost, "The exploring ship is lost with all hands.", "No additional territory is discovered."},
    {Outcome::ReturnsSafely, "The exploring ship returns safely.", "No additional territory is discovered."},
    {Outcome::Discovers, "The exploring ship discovers a new territory.", ""},
};

/// The territory an expedition discovers, by the sum of two six-sided dice: the kinds and incomes of the
/// territory table, in sentence form.
struct DiscoveryLine
{
    std::uint8_t sum;
    std::string_view text;
};

inline constexpr DiscoveryLine kDiscoveryTable[] = {
    {2, "Terrestrial planet producing 4D6x10 credits per cycle."},
    {3, "Sub-Terrestrial planet producing 3D6x10 credits per cycle."},
    {4, "Marginally-Terrestrial planet producing 2D6x10 credits per cycle."},
    {5, "Barren planet producing 1D6x10 credits per cycle."},
    {6, "Moon producing 30 credits per cycle."},
    {7, "Large Asteroid producing 15 credits per cycle."},
    {8, "Small Asteroid producing 5 credits per cycle."},
    {9, "Medium Asteroid producing 10 credits per cycle."},
    {10, "Medium Asteroid producing 10 credits per cycle."},
    {11, "Small Asteroid producing 5 credits per cycle."},
    {12, "Small Asteroid producing 5 credits per cycle."},
};

/// The fate table line of `ship`.
const FateLine& fateLine(ShipType ship);

/// The outcome of a fate of 1 to 6 for `ship`. Throws std::out_of_range for any other fate.
Outcome fateOutcome(ShipType ship, int fate);

/// The discovery text for a sum of 2 to 12. Throws std::out_of_range for any other sum.
std::string_view discoveryText(int sum);

/// One expedition: the dice rolled and the two result lines they give.
struct Expedition
{
    std::uint16_t fate; // one die of 6 sides
    std::uint16_t discovery; // two dice of 6 sides, rolled whatever the fate
    Outcome outcome;
    std::string_view firstLine;
    std::string_view secondLine;
};

/// Rolls one expedition of `ship`: the fate first, then the two dice of the discovery. All three draws are
/// made on every expedition, so each advances the generator by exactly three draws.
Expedition explore(ShipType ship, Random& random);

} // namespace zenthar::tabletop
