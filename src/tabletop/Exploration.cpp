/*
 * Turns three dice into the outcome of an expedition and its two result lines, by way of constant
 * tables. explore draws the dice, fateOutcome compares the fate with the ship's thresholds, and
 * the outcome selects the lines. The tables are indexed directly by enum value or dice sum, which
 * holds because their order is checked at compile time.
 */
#include "tabletop/Exploration.h"

#include "tabletop/Territory.h"

#include <iterator>
#include <stdexcept>

namespace zenthar::tabletop {

namespace {

constexpr bool tablesAreInOrder()
{
    for (std::size_t i = 0; i < std::size(kFateTable); ++i) {
        if (static_cast<std::size_t>(kFateTable[i].ship) != i)
            return false;
    }
    for (std::size_t i = 0; i < std::size(kOutcomeLines); ++i) {
        if (static_cast<std::size_t>(kOutcomeLines[i].outcome) != i)
            return false;
    }
    int sum = 2;
    for (const DiscoveryLine& line : kDiscoveryTable) {
        if (line.sum != sum++)
            return false;
    }
    // Ending at 13 proves that the lines run from 2 to 12, so a missing last line fails too.
    return sum == 13;
}
static_assert(tablesAreInOrder(), "each table is indexed by its first column");

const OutcomeLines& linesFor(Outcome outcome)
{
    return kOutcomeLines[static_cast<std::size_t>(outcome)];
}

} // namespace

const FateLine& fateLine(ShipType ship)
{
    const auto index = static_cast<std::size_t>(ship);
    // The explore window casts a list index to ShipType, so the value is checked before it indexes
    // the table.
    if (index >= std::size(kFateTable))
        throw std::out_of_range("no such ship type");
    return kFateTable[index];
}

Outcome fateOutcome(ShipType ship, int fate)
{
    if (fate < 1 || fate > 6)
        throw std::out_of_range("a fate is one die of 6 sides, 1 to 6");
    // The thresholds are inclusive and tested from the lowest up: a Cruiser (2, 5) is lost on 1 or
    // 2, returns on 3 to 5 and discovers on 6.
    const FateLine& line = fateLine(ship);
    if (fate <= line.lostUpTo)
        return Outcome::Lost;
    if (fate <= line.returnsUpTo)
        return Outcome::ReturnsSafely;
    return Outcome::Discovers;
}

std::string_view discoveryText(int sum)
{
    if (sum < 2 || sum > 12)
        throw std::out_of_range("a discovery is a sum of two dice, 2 to 12");
    return kDiscoveryTable[sum - 2].text;
}

Expedition explore(ShipType ship, Random& random)
{
    Expedition expedition {};
    expedition.fate = random.dieRoll(6);
    expedition.discovery = twoDiceSum(random);
    expedition.outcome = fateOutcome(ship, expedition.fate);
    const OutcomeLines& lines = linesFor(expedition.outcome);
    expedition.firstLine = lines.first;
    // Unless the ship discovers something, the sum is drawn but not shown. Both lines are views of
    // string literals, so they stay valid in copies of the expedition.
    expedition.secondLine
        = expedition.outcome == Outcome::Discovers ? discoveryText(expedition.discovery) : lines.second;
    return expedition;
}

} // namespace zenthar::tabletop
