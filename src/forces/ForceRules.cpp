#include "forces/ForceRules.h"


namespace zenthar::forces {

std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw PointsOutOfRange();
    return sum;
}

std::int64_t checkedMultiply(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throw PointsOutOfRange();
    return product;
}

std::int64_t infantryPoints(const InfantryCounts& counts)
{
    std::int64_t sum = 0;
    for (std::size_t row = 0; row < kInfantryKinds; ++row)
        sum = checkedAdd(sum, checkedMultiply(counts.militia[row], kInfantryRates[row].militia));
    for (std::size_t row = 0; row < kInfantryKinds; ++row)
        sum = checkedAdd(sum, checkedMultiply(counts.line[row], kInfantryRates[row].line));
    for (std::size_t row = 0; row < kInfantryKinds; ++row) {
        if (kInfantryRates[row].power)
            sum = checkedAdd(sum, checkedMultiply(counts.power[row], *kInfantryRates[row].power));
    }
    return sum;
}

std::int64_t ammoPoints(const AmmoCounts& counts)
{
    std::int64_t sum = 0;
    for (std::size_t size = 0; size < kArtillerySizes; ++size) {
        for (std::size_t shell = 0; shell < kShells; ++shell) {
            const Battery& battery = counts.artillery[size][shell];
            sum = checkedAdd(sum,
                checkedMultiply(checkedMultiply(battery.guns, battery.rounds), kArtilleryRates[size].perRound[shell]));
        }
    }
    for (std::size_t item = 0; item < kSpecialMunitions; ++item)
        sum = checkedAdd(sum, checkedMultiply(counts.missions[item], kSpecialMunitionRates[item].points));
    for (std::size_t item = 0; item < kInstallations; ++item)
        sum = checkedAdd(sum, checkedMultiply(counts.installations[item], kInstallationRates[item].points));
    return sum;
}

std::int64_t leaderPoints(const LeaderCounts& counts)
{
    std::int64_t sum = 0;
    for (std::size_t quality = 0; quality < kLeaderQualities; ++quality) {
        for (std::size_t rating = 0; rating < kLeaderRatings; ++rating)
            sum = checkedAdd(sum, checkedMultiply(counts[quality][rating], kLeaderRates[quality].byRating[rating]));
    }
    return sum;
}

std::int64_t totalHundredths(const CategorySums& sums)
{
    const std::int64_t whole = checkedAdd(checkedAdd(sums.infantry, sums.ammo), sums.leaders);
    return checkedAdd(checkedMultiply(whole, 100), sums.vehicles);
}

std::int64_t totalPoints(const CategorySums& sums)
{
    return totalHundredths(sums) / 100;
}

// The total passed in already includes the points spent on leaders, so buying leaders can itself
// raise the allowance.
std::int64_t leaderAllowance(std::int64_t total)
{
    return total / 200;
}

// Goes through the same point functions as a real force, so a changed rate carries over to the
// result. The count serves as both guns and rounds, so artillery grows with its square: 210 points
// at a count of 1, 840 at 2.
CategorySums sumsWithEveryCountAt(std::int32_t count)
{
    InfantryCounts infantry;
    infantry.militia.fill(count);
    infantry.line.fill(count);
    infantry.power.fill(count);
    AmmoCounts ammo;
    for (auto& size : ammo.artillery)
        size.fill({count, count});
    ammo.missions.fill(count);
    ammo.installations.fill(count);
    LeaderCounts leaders {};
    for (auto& quality : leaders)
        quality.fill(count);
    return {.vehicles = 0,
        .infantry = infantryPoints(infantry),
        .ammo = ammoPoints(ammo),
        .leaders = leaderPoints(leaders)};
}

} // namespace zenthar::forces
