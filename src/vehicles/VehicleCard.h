#pragma once

#include "records/FileSystem.h"
#include "vehicles/GroundWeapons.h"
#include "vehicles/VehicleRecord.h"
#include "vehicles/VehicleRules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The vehicle data card: what a design prints for use at the table. Its statistics, up to five weapon rows
// (range, die and chits in each range band) and its capability ticks.

namespace zenthar::vehicles {

inline constexpr std::size_t kCardWeaponRows = 5;

/// The range bands of a weapon row, in the card's column order.
enum class RangeBand : std::size_t
{
    Close,
    Medium,
    Long,
};
inline constexpr std::size_t kRangeBands = 3;

/// The dice a direct-fire weapon rolls in each band, by fire control ("Basic", "Enhanced", "Superior").
inline constexpr std::array<std::array<std::string_view, kRangeBands>, 3> kDirectFireDice {{
    // Close  Medium Long
    {"D8", "D6", "D4"},
    {"D10", "D8", "D6"},
    {"D12", "D10", "D8"},
}};

/// The die a missile rolls at close range, by its guidance; it has no medium or long die.
inline constexpr std::array<std::string_view, 3> kGuidanceDice {"D6", "D8", "D10"};

/// The ECM die by ECM level ("None", "Basic", "Enhanced", "Superior"): no ECM still defends with a D4.
inline constexpr std::array<std::string_view, 4> kECMDice {"D4", "D6", "D8", "D10"};

/// The point-defence die by level: a vehicle without point defence has none.
inline constexpr std::array<std::string_view, 4> kPDSDice {"", "D6", "D8", "D10"};

/// One range band of a weapon row. An empty range means the weapon has no such band; its die is then empty.
struct CardBand
{
    std::string Range;
    std::string Die;
    std::string Chits;

    bool operator==(const CardBand&) const = default;
};

/// One weapon row of the card; all empty on a row no weapon takes.
struct CardWeaponRow
{
    std::string Weapon;
    std::string Mount;
    std::array<CardBand, kRangeBands> Bands {};

    const CardBand& band(RangeBand b) const { return Bands[static_cast<std::size_t>(b)]; }
    bool operator==(const CardWeaponRow&) const = default;
};

/// The fields of a data card. A default card is empty and unticked.
struct VehicleCard
{
    std::string Name;
    std::string Mobility;
    std::string Size;
    std::string APSW;
    std::string FireCon;
    std::string BasicSignature;
    std::string Stealth;
    std::string Move;
    std::string TargetDie;
    std::string Points;
    std::string ECM;
    std::string ECMDie;
    std::string PDS;
    std::string PDSDie;
    std::string Armor;

    bool ArtilleryObserver = false;
    bool GeneralEngineering = false;
    bool RepairRecovery = false;
    bool Command = false;
    bool Amphibious = false;
    bool MedEvac = false;
    bool Minelayer = false;
    bool Bridge = false;
    bool Backups = false;
    bool LAD = false;
    bool APFC = false;

    std::array<CardWeaponRow, kCardWeaponRows> Weapons {};

    bool operator==(const VehicleCard&) const = default;
};

/// The armour line of the card: "Front:  " and the armour text as typed, then "     Side:  " and the level
/// less one; both followed by "A" for ablative or "R" for reactive special armour. A level of 1 or below
/// has a side armour of 0. An empty armour text is armour 0, as the points count it, and prints as "0".
/// Throws ConversionError when the armour text is neither empty nor an integer.
std::string cardArmorText(const std::string& armor, int specialArmor);

/// Fills `card` (a default card) for the design shown in the editor: `name` as typed, the design's values,
/// and the figures the "Information" box shows (`shown`, saved or not). A list with no entry chosen
/// (-1) prints no text, and rolls the dice of its first entry, as the rules count it.
///
/// The weapon rows take the filled direct-fire slots in slot order, then the filled missile slots, five at
/// most (the others are left off). Each row reads its ranges and chits from the ground weapons file,
/// entry (weapon code) for a weapon, entry (26 + missile code) for a missile, opening the file once per
/// row; a design without weapons and missiles never opens it.
///
/// Throws ConversionError for an armour text that is neither empty nor an integer, and records::FileError
/// when the weapons
/// file is missing or too short. `card` then holds every field filled before the failing one (the
/// statistics before the armour; the weapon rows before the one that failed), so a caller can show it.
void fillVehicleCard(VehicleCard& card, const std::string& name, const VehicleDesign& design,
    const TVehicleStats& shown, const std::string& weaponsFile = kGroundWeaponsFileName,
    records::FileSystem& fileSystem = records::nativeFileSystem());

/// A design to print the card of: its position in its vehicle file (1 for the first) and its name there, as
/// it was listed, and the whole record when the listing kept it (a ground force, whose sheet prints the
/// points it worked out from that record).
struct ListedDesign
{
    std::uint32_t Position = 0;
    std::string Name;
    std::optional<VehicleRecord> Record;
};

/// The cards of `designs` of the vehicle file `vehicleFile`, in their order, each filled as the vehicle
/// editor shows the design once loaded: its values, the figures they evaluate to, and the ranges and chits
/// of its weapons from the ground weapons file `weaponsFile`. The vehicle file is only read, and closed. A
/// design no longer at its position under its name, or, where its record was kept, no longer that record as
/// the format compares records (another program changed the file since it was listed), throws
/// records::FileChanged before any card is filled; a file error throws records::FileError, and a design
/// whose numbers cannot be converted its ConversionError.
std::vector<VehicleCard> loadVehicleCards(const std::string& vehicleFile, const std::vector<ListedDesign>& designs,
    const std::string& weaponsFile = kGroundWeaponsFileName,
    records::FileSystem& fileSystem = records::nativeFileSystem());

} // namespace zenthar::vehicles
