#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The combat results tables of the ground game (Terrak): weapon ranges, fire-control and missile-guidance
// dice, and the chits each weapon family draws. Fixed game data; the combat tables window lays these rows
// out as they stand. The lookups by weapon name and family serve game data that must agree with these
// tables, such as the ranges and chits of a ground weapons file made for the sample data folder.

namespace zenthar::tabletop {

/// The weapon families, in the order the range table lists them.
enum class WeaponFamily : std::uint8_t
{
    HEL,
    RFAC,
    HVC,
    HKP,
    MDC,
    DFFG,
    SLAM,
    GMS,
    IAVR,
    APSW,
};

/// The family's name as the tables print it ("HEL", "RFAC" ...).
std::string_view familyName(WeaponFamily family);

/// One line of the weapon range table. Ranges are in inches; 0 means the weapon has no such band (a
/// weapon with a single range has it in the short band only).
struct WeaponRange
{
    std::string_view weapon;
    WeaponFamily family;
    std::uint8_t shortRange;
    std::uint8_t mediumRange;
    std::uint8_t longRange;
};

// clang-format off
inline constexpr std::array<WeaponRange, 24> kWeaponRanges = {{
    // weapon  family             short medium long
    {"HEL",    WeaponFamily::HEL,   60,  0,  0},
    {"RFAC/1", WeaponFamily::RFAC,   8, 12, 16},
    {"RFAC/2", WeaponFamily::RFAC,  12, 18, 24},
    {"HVC/3",  WeaponFamily::HVC,   16, 24, 32},
    {"HVC/4",  WeaponFamily::HVC,   18, 27, 36},
    {"HVC/5",  WeaponFamily::HVC,   20, 30, 40},
    {"HKP/3",  WeaponFamily::HKP,   18, 30, 42},
    {"HKP/4",  WeaponFamily::HKP,   24, 36, 48},
    {"HKP/5",  WeaponFamily::HKP,   30, 42, 54},
    {"MDC/1",  WeaponFamily::MDC,    8, 16, 24},
    {"MDC/2",  WeaponFamily::MDC,   12, 24, 36},
    {"MDC/3",  WeaponFamily::MDC,   24, 36, 48},
    {"MDC/4",  WeaponFamily::MDC,   30, 42, 54},
    {"MDC/5",  WeaponFamily::MDC,   36, 48, 60},
    {"DFFG/1", WeaponFamily::DFFG,   4,  8, 12},
    {"DFFG/2", WeaponFamily::DFFG,   6, 12, 18},
    {"DFFG/3", WeaponFamily::DFFG,   8, 16, 24},
    {"DFFG/4", WeaponFamily::DFFG,  10, 20, 30},
    {"DFFG/5", WeaponFamily::DFFG,  12, 24, 36},
    {"SLAM",   WeaponFamily::SLAM,  12, 24, 36},
    {"GMS/L",  WeaponFamily::GMS,   36,  0,  0},
    {"GMS/H",  WeaponFamily::GMS,   48,  0,  0},
    {"IAVR",   WeaponFamily::IAVR,   4,  0,  0},
    {"APSW",   WeaponFamily::APSW,  12,  0,  0},
}};
// clang-format on

/// The column heads of the range table.
inline constexpr std::array<std::string_view, 4> kRangeHeads = {"WEAPON", "Short", "Medium", "Long"};

/// A range as the table shows it: the inches followed by an inch mark ("12\""); empty for 0 (no band).
std::string rangeText(std::uint8_t inches);

/// Whether line `row` of the range table is the last of its family (the table underlines it). False for a
/// row past the end.
constexpr bool endsFamily(std::size_t row)
{
    if (row >= kWeaponRanges.size())
        return false;
    return row + 1 == kWeaponRanges.size() || kWeaponRanges[row + 1].family != kWeaponRanges[row].family;
}

/// The range line for a weapon by its name ("HKP/4", "GMS/L"). A family that the table gives a single line
/// (HEL, SLAM) has that range in every class, so "HEL/3" and "SLAM/5" find the "HEL" and "SLAM" lines.
/// nullptr for a weapon the table does not know ("None", "HKP/9").
const WeaponRange* rangeFor(std::string_view weapon);

/// One block of the fire-control group: the level, then its dice by range band, text as printed (the
/// shorter die names are followed by a run of spaces so the lines align).
struct FireControlBlock
{
    std::string_view level;
    std::array<std::string_view, 3> lines;
};

inline constexpr std::array<FireControlBlock, 3> kFireControl = {{
    {"Superior", {"D12 at SHORT range", "D10 at MEDIUM range", "D8   at LONG range"}},
    {"Enhanced", {"D10 at SHORT range", "D8   at MEDIUM range", "D6   at LONG range"}},
    {"Basic", {"D8   at SHORT range", "D6   at MEDIUM range", "D4   at LONG range"}},
}};

/// One line of the missile-guidance group: the die, and the guidance level that rolls it.
struct MissileGuidance
{
    std::string_view die;
    std::string_view level;
};

inline constexpr std::array<MissileGuidance, 3> kMissileGuidance = {{
    {"D10", "Superior"},
    {"D8", "Enhanced"},
    {"D6", "Basic"},
}};

/// What an effectiveness line is about: a range band or a kind of target.
enum class ChitCase : std::uint8_t
{
    CloseRange,
    MediumRange,
    LongRange,
    AblativeArmor,
    ReactiveArmor,
    OtherArmor,
    Infantry,
};

/// One line of the chit (effectiveness) table. Lines of one block share `block` (0 up, in table order);
/// `familyLabel` is the family named on this line, empty below a block's labels. Families that share a
/// block are named one per line at its top. A line whose target names one family of a shared block
/// ("Against INFANTRY (MDCs)") holds for that family only (`onlyFor`).
struct EffectivenessRow
{
    std::uint8_t block;
    std::string_view familyLabel;
    ChitCase against;
    std::string_view target;
    std::string_view chits;
    std::optional<WeaponFamily> onlyFor = std::nullopt;
};

// clang-format off
inline constexpr std::array<EffectivenessRow, 18> kEffectiveness = {{
    {0, "HEL",  ChitCase::AblativeArmor, "Against ABLATIVE armor",   "GREEN chits"},
    {0, "",     ChitCase::OtherArmor,    "Against all other armor",  "RED chits"},
    {0, "",     ChitCase::Infantry,      "Against INFANTRY",         "YELLOW"},
    {1, "RFAC", ChitCase::CloseRange,    "At CLOSE range",           "RED and YELLOW chits"},
    {1, "HVC",  ChitCase::MediumRange,   "At MEDIUM range",          "RED chits"},
    {1, "",     ChitCase::LongRange,     "At LONG range",            "GREEN chits"},
    {1, "",     ChitCase::Infantry,      "Against INFANTRY",         "YELLOW chits"},
    {2, "HKP",  ChitCase::CloseRange,    "At CLOSE range",           "ALL chits"},
    {2, "MDC",  ChitCase::MediumRange,   "At MEDIUM range",          "RED and YELLOW chits"},
    {2, "",     ChitCase::LongRange,     "At LONG range",            "RED chits"},
    {2, "",     ChitCase::Infantry,      "Against INFANTRY (MDCs)",  "YELLOW chits", WeaponFamily::MDC},
    {3, "DFFG", ChitCase::CloseRange,    "At CLOSE range",           "ALL chits at double face value"},
    {3, "",     ChitCase::MediumRange,   "At MEDIUM range",          "ALL chits at face value"},
    {3, "",     ChitCase::LongRange,     "At LONG range",            "ALL chits at half face value"},
    {3, "",     ChitCase::Infantry,      "Against INFANTRY",         "RED chits"},
    {4, "IAVR", ChitCase::ReactiveArmor, "Against REACTIVE armor",   "RED chits"},
    {4, "GMS",  ChitCase::OtherArmor,    "Against all other armor",  "RED and YELLOW chits"},
    {4, "SLAM", ChitCase::Infantry,      "Against INFANTRY (SLAMs)", "YELLOW chits", WeaponFamily::SLAM},
}};
// clang-format on

/// The lines of the effectiveness block that names `family` (all of them, also those of the families it
/// shares the block with); empty for a family the table does not list (APSW).
std::span<const EffectivenessRow> effectivenessFor(WeaponFamily family);

/// The line of `family`'s effectiveness block about `against` that holds for `family`; nullptr when there
/// is none (a HEL has no range-band lines, a DFFG no armour lines, an HKP no infantry line).
const EffectivenessRow* effectivenessFor(WeaponFamily family, ChitCase against);

} // namespace zenthar::tabletop
