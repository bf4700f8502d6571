#pragma once

#include "records/Error.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zenthar::forces {

// The point rates of a Terrak ground force. Every count and rate is a signed 32-bit integer. Products and
// sums are worked out in 64 bits and never wrap: 3,000,000 nuclear missions are 3,000,000,000 points, as a
// fleet's total is its whole sum. A sum beyond the 64-bit range (only a battery of some billions of guns
// firing billions of rounds each could reach it) throws PointsOutOfRange.

/// Points beyond what 64 bits hold: the count boxes take any number of digits, and counts of billions
/// multiplied by rates and summed can pass that range. The message says so, as any error of an event does.
class PointsOutOfRange : public Error
{
public:
    PointsOutOfRange()
        : Error("Counts this large cannot be added up")
    { }
};

/// 64-bit arithmetic that never wraps: a result beyond the range throws PointsOutOfRange, never a wrong
/// figure.
std::int64_t checkedAdd(std::int64_t a, std::int64_t b);
std::int64_t checkedMultiply(std::int64_t a, std::int64_t b);

/// Points per infantry unit of one kind, by quality. Assault troops come in no power version.
struct InfantryRate
{
    const char* kind; // row caption
    std::int32_t militia;
    std::int32_t line;
    std::optional<std::int32_t> power;
};

inline constexpr std::size_t kInfantryKinds = 9;

inline constexpr std::array<InfantryRate, kInfantryKinds> kInfantryRates {{
    {"Assault:", 15, 20, std::nullopt},
    {"Rifle:", 15, 20, 40},
    {"APSW:", 25, 30, 50},
    {"Anti-Aircraft:", 90, 95, 115},
    {"Anti-Tank (Basic):", 35, 40, 60},
    {"Anti-Tank (Enhanced):", 45, 50, 70},
    {"Anti-Tank (Superior):", 55, 60, 80},
    {"Artillery Observer:", 65, 70, 90},
    {"Engineer:", 65, 70, 90},
}};

/// Units of each kind (rows in the order of kInfantryRates) by quality. power[0] stands for the assault
/// power unit, which does not exist: it is never counted.
struct InfantryCounts
{
    std::array<std::int32_t, kInfantryKinds> militia {};
    std::array<std::int32_t, kInfantryKinds> line {};
    std::array<std::int32_t, kInfantryKinds> power {};
};

/// Sum of count x points over every infantry unit.
std::int64_t infantryPoints(const InfantryCounts& counts);

/// The three ammunition columns of an artillery size; SMK is smoke.
enum class Shell : std::uint8_t
{
    HEF = 0,
    MAK = 1,
    SMK = 2,
};
inline constexpr std::size_t kShells = 3;
inline constexpr std::array<const char*, kShells> kShellNames {"HEF", "MAK", "SMK"};

/// Points per round fired, by gun size and ammunition.
struct ArtilleryRate
{
    const char* size; // group caption
    std::array<std::int32_t, kShells> perRound; // HEF, MAK, SMK
};

inline constexpr std::size_t kArtillerySizes = 3;

inline constexpr std::array<ArtilleryRate, kArtillerySizes> kArtilleryRates {{
    {"Light Artillery", {20, 20, 10}},
    {"Medium Artillery", {30, 30, 10}},
    {"Heavy Artillery", {40, 40, 10}},
}};

/// The guns of one size firing one ammunition, and the rounds each gun carries.
struct Battery
{
    std::int32_t guns = 0;
    std::int32_t rounds = 0;
};

/// Points of an item bought by the piece: a special munition mission or an installation.
struct ItemRate
{
    const char* name; // column or row caption
    std::int32_t points;
};

inline constexpr std::size_t kSpecialMunitions = 3;

inline constexpr std::array<ItemRate, kSpecialMunitions> kSpecialMunitionRates {{
    {"DMR", 100},
    {"Bio", 200},
    {"Nuke", 1000},
}};

inline constexpr std::size_t kInstallations = 5;

inline constexpr std::array<ItemRate, kInstallations> kInstallationRates {{
    {"Minefield, Conventional:", 80},
    {"Minefield, Jumping:", 150},
    {"Aid Station, Static:", 100},
    {"Aid Station, Mobile:", 150},
    {"Command Post:", 75},
}};

/// Everything that counts in the ammo category: artillery by [size][shell], special munition missions and
/// installations, each in the order of its rate table.
struct AmmoCounts
{
    std::array<std::array<Battery, kShells>, kArtillerySizes> artillery {};
    std::array<std::int32_t, kSpecialMunitions> missions {};
    std::array<std::int32_t, kInstallations> installations {};
};

/// Guns x rounds x rate over every battery, plus count x points over missions and installations.
std::int64_t ammoPoints(const AmmoCounts& counts);

/// Points per leader by quality (rows) and leadership rating 1, 2, 3 (columns).
struct LeaderRate
{
    const char* quality; // row caption
    std::array<std::int32_t, 3> byRating;
};

inline constexpr std::size_t kLeaderQualities = 3;
inline constexpr std::size_t kLeaderRatings = 3;

inline constexpr std::array<LeaderRate, kLeaderQualities> kLeaderRates {{
    {"Green", {5, 4, 3}},
    {"Blue", {6, 5, 4}},
    {"Orange", {7, 6, 5}},
}};

/// Leaders by [quality][rating - 1], in the order of kLeaderRates.
using LeaderCounts = std::array<std::array<std::int32_t, kLeaderRatings>, kLeaderQualities>;

/// Sum of count x points over every leader.
std::int64_t leaderPoints(const LeaderCounts& counts);

/// The running sum of each category of a ground force. Vehicle points are exact hundredths (a design's
/// points are), the other categories whole points.
struct CategorySums
{
    std::int64_t vehicles = 0; // in hundredths of a point
    std::int64_t infantry = 0;
    std::int64_t ammo = 0;
    std::int64_t leaders = 0;
};

/// The force's total in hundredths of a point: the four category sums added, exactly.
std::int64_t totalHundredths(const CategorySums& sums);
/// The force's total as the window shows points: truncated toward zero.
std::int64_t totalPoints(const CategorySums& sums);

/// The most points a force may spend on its leaders: one point per whole 200 points of the total
/// (399 allows 1, 400 allows 2, and so does 400.50), the quotient truncated toward zero.
std::int64_t leaderAllowance(std::int64_t total);

/// The category sums of a force with `count` of everything: every unit, gun, round per gun, mission,
/// installation and leader (the vehicles stay 0). With the largest count a box takes, no sum or total
/// shown can be larger.
CategorySums sumsWithEveryCountAt(std::int32_t count);

} // namespace zenthar::forces
