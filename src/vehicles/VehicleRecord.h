#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zenthar::vehicles {

/// One direct-fire slot (2 bytes in the record).
struct WeaponSlot
{
    std::uint8_t Weapon = 0; // weapon list code; 0 is "None"
    std::uint8_t Mount = 0; // 0 "Turret", 1 "Fixed"

    bool operator==(const WeaponSlot&) const = default;
};

/// One missile slot (2 bytes in the record).
struct MissileSlot
{
    std::uint8_t Missile = 0; // 0 "None", 1 "GMS/L", 2 "GMS/H"
    std::uint8_t Guidance = 0; // 0 "Basic", 1 "Enhanced", 2 "Superior"

    bool operator==(const MissileSlot&) const = default;
};

inline constexpr std::size_t kWeaponSlots = 5;
inline constexpr std::size_t kMissileSlots = 5;
inline constexpr std::size_t kVehicleNameLength = 20;
inline constexpr std::size_t kNumberTextLength = 255;

/// A vehicle design as the vehicle file holds it: the designer's inputs only. The five number fields are
/// the texts of the editor's number boxes exactly as typed (converted only when the rules use them). List
/// codes are kept as stored, also when they name no entry of their list (a power plant of 255 is "nothing
/// chosen"). The two reserved bytes mean nothing to the program; they are carried through unchanged.
struct VehicleRecord
{
    std::string Name; // UTF-8; stored as at most 20 Windows-1252 characters
    std::string Size; // the number texts: at most 255 characters each
    std::string Armor;
    std::string APSW;
    std::string DFOPods;
    std::string Stealth;
    std::uint8_t SpecialArmor = 0; // 0 "None", 1 "Ablative", 2 "Reactive"
    std::uint8_t PowerPlant = 0;
    std::uint8_t Mobility = 0;
    std::uint8_t FireControl = 0; // 0 "Basic", 1 "Enhanced", 2 "Superior"
    std::uint8_t Artillery = 0;
    std::uint8_t Radar = 0;
    std::uint8_t ADS = 0;
    std::uint8_t PDS = 0;
    std::uint8_t ECM = 0;
    bool APFC = false;
    bool LAD = false;
    bool ArtilleryObserver = false;
    bool GeneralEngineering = false;
    bool RepairRecovery = false;
    bool CargoSmall = false;
    bool CargoLarge = false;
    bool Command = false;
    bool Amphibious = false;
    bool MedEvac = false;
    bool Minelayer = false;
    bool Bridge = false;
    bool Backups = false;
    std::array<WeaponSlot, kWeaponSlots> Weapons {};
    std::array<MissileSlot, kMissileSlots> Missiles {};
    std::array<std::uint8_t, 2> Reserved {};

    bool operator==(const VehicleRecord&) const = default;
};

/// The 1345-byte TVehicleRecord of a vehicle file.
inline constexpr std::size_t kVehicleRecordSize = 1345;
using VehicleRecordBytes = std::array<std::uint8_t, kVehicleRecordSize>;

/// Lays a design out byte for byte: texts as short strings cut to their field (the unused tail as zeros),
/// list codes as they are, flags as 0 or 1, and the reserved bytes as the record holds them.
VehicleRecordBytes encodeVehicleRecord(const VehicleRecord& vehicle);

/// Reads a vehicle record. Any non-zero flag byte is on; list codes and the reserved bytes are kept as they
/// are.
VehicleRecord decodeVehicleRecord(std::span<const std::uint8_t, kVehicleRecordSize> bytes);

/// The name of a record: what the editor's name list shows, without decoding the rest.
std::string vehicleNameOf(std::span<const std::uint8_t, kVehicleRecordSize> bytes);

} // namespace zenthar::vehicles
