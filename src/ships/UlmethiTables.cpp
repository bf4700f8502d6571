#include "ships/UlmethiTables.h"

#include <cassert>

namespace zenthar::ships {

namespace {

// value / divisor rounded to the nearest whole number, a half to the even neighbour (value >= 0).
int roundedQuotient(int value, int divisor)
{
    const int quotient = value / divisor;
    const int twiceRemainder = 2 * (value % divisor);
    if (twiceRemainder > divisor || (twiceRemainder == divisor && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}

// The fixed part of the cost, by truncated power.
int baseCost(int power)
{
    if (power <= 2)
        return 50;
    if (power <= 4)
        return 40;
    if (power == 5)
        return 30;
    return 0;
}

} // namespace

UlmethiRow ulmethiRow(int mass)
{
    assert(mass >= 0 && mass <= 10000);
    const int truncatedPower = mass / 10;
    return {
        .Mass = mass,
        .Power = roundedQuotient(mass, 10),
        .Damage = roundedQuotient(mass, 2),
        .Cost = 2 * mass * truncatedPower + baseCost(truncatedPower),
    };
}

std::vector<int> ulmethiMasses(const UlmethiPage& page)
{
    std::vector<int> masses;
    for (int mass = page.FirstMass; mass <= page.LastMass; mass += 2)
        masses.push_back(mass);
    return masses;
}

std::vector<UlmethiRow> ulmethiTable(const UlmethiPage& page)
{
    std::vector<UlmethiRow> rows;
    for (const int mass : ulmethiMasses(page))
        rows.push_back(ulmethiRow(mass));
    return rows;
}

} // namespace zenthar::ships
