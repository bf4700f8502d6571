#include "forces/ForceRules.h"

namespace zenthar::forces {

namespace {

// 32-bit arithmetic that wraps as the calculator's did, without signed overflow.
std::int32_t add(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t multiply(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace

std::int32_t infantryPoints(const InfantryCounts& counts)
{
    std::int32_t sum = 0;
    for (std::size_t row = 0; row < kInfantryKinds; ++row)
        sum = add(sum, multiply(counts.militia[row], kInfantryRates[row].militia));
    for (std::size_t row = 0; row < kInfantryKinds; ++row)
        sum = add(sum, multiply(counts.line[row], kInfantryRates[row].line));
    for (std::size_t row = 0; row < kInfantryKinds; ++row) {
        if (kInfantryRates[row].power)
            sum = add(sum, multiply(counts.power[row], *kInfantryRates[row].power));
    }
    return sum;
}

std::int32_t ammoPoints(const AmmoCounts& counts)
{
    std::int32_t sum = 0;
    for (std::size_t size = 0; size < kArtillerySizes; ++size) {
        for (std::size_t shell = 0; shell < kShells; ++shell) {
            const Battery& battery = counts.artillery[size][shell];
            sum = add(sum, multiply(multiply(battery.guns, battery.rounds), kArtilleryRates[size].perRound[shell]));
        }
    }
    for (std::size_t item = 0; item < kSpecialMunitions; ++item)
        sum = add(sum, multiply(counts.missions[item], kSpecialMunitionRates[item].points));
    for (std::size_t item = 0; item < kInstallations; ++item)
        sum = add(sum, multiply(counts.installations[item], kInstallationRates[item].points));
    return sum;
}

std::int32_t leaderPoints(const LeaderCounts& counts)
{
    std::int32_t sum = 0;
    for (std::size_t quality = 0; quality < kLeaderQualities; ++quality) {
        for (std::size_t rating = 0; rating < kLeaderRatings; ++rating)
            sum = add(sum, multiply(counts[quality][rating], kLeaderRates[quality].byRating[rating]));
    }
    return sum;
}

std::int32_t totalPoints(const CategorySums& sums)
{
    return add(add(add(sums.infantry, sums.ammo), sums.vehicles), sums.leaders);
}

std::int32_t leaderAllowance(std::int32_t total)
{
    return total / 200;
}

} // namespace zenthar::forces
