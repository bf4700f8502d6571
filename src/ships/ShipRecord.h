#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zenthar::ships {

/// One fighter group of a carrier (4 bytes in the record).
struct FighterGroup
{
    std::uint8_t FighterType = 0; // 0 None, 1 Multi-Role, 2 Interceptor, 3 Attack, 4 Torpedo
    bool Heavy = false;
    bool Fast = false;
    bool LongRange = false;

    bool operator==(const FighterGroup&) const = default;
};

/// One line of the weapons box (3 bytes in the record).
struct WeaponLine
{
    std::uint8_t Weapon = 0; // index into the weapon table of the faction that wrote the record; 0 is None
    std::uint8_t Arcs = 0;
    std::uint8_t Amount = 0;

    bool operator==(const WeaponLine&) const = default;
};

inline constexpr std::size_t kFighterGroups = 6;
inline constexpr std::size_t kWeaponLines = 10;
inline constexpr std::size_t kNameLength = 20;

/// A ship class as the ship file holds it. List choices are the 0-based entry of their list (255: no
/// choice) and are kept as stored even when they name no entry; counts are the low 8 bits of the number
/// shown; Mass and Cost are the figures shown when the class was saved.
struct ShipRecord
{
    std::string Name; // UTF-8; stored as at most 20 Windows-1252 characters
    std::uint8_t ShipType = 0; // 0 Warship, 1 Carrier, 2 Merchant, 3 Tender/Tug
    std::uint8_t ECM = 0; // 0 None, 1 Individual, 2 Area
    std::uint8_t Sensors = 0; // 0 Basic, 1 Enhanced, 2 Superior
    std::uint8_t Streamlining = 0; // 0 None, 1 Partial, 2 Full
    std::uint8_t DamageControl = 0;
    std::uint8_t WeaselRating = 0;
    std::uint8_t FireControl = 0;
    std::uint8_t Thrust = 0;
    std::uint8_t Screens = 0;
    std::uint8_t Minelayers = 0;
    std::uint8_t Armor = 0;
    std::uint8_t PDAF = 0;
    std::uint8_t ADAF = 0;
    std::array<FighterGroup, kFighterGroups> Fighters {};
    std::array<WeaponLine, kWeaponLines> Weapons {};
    bool Minesweeper = false;
    bool FTL = false;
    bool ReflexField = false;
    bool Cloak = false;
    std::int16_t Mass = 0;
    std::uint16_t Cost = 0;

    bool operator==(const ShipRecord&) const = default;
};

/// The 96-byte TShipRecord of a ship file.
inline constexpr std::size_t kShipRecordSize = 96;
using ShipRecordBytes = std::array<std::uint8_t, kShipRecordSize>;

/// Lays a ship class out byte for byte: little-endian numbers, flags as 0 or 1, the name's unused tail
/// as zeros.
ShipRecordBytes encodeShipRecord(const ShipRecord& ship);

/// Reads a ship record. Any non-zero flag byte is on; list and count bytes are kept as they are.
ShipRecord decodeShipRecord(std::span<const std::uint8_t, kShipRecordSize> bytes);

/// The Name of a ship record alone, as decodeShipRecord reads it (for listing a file without decoding
/// every field).
std::string decodeShipName(std::span<const std::uint8_t, kShipRecordSize> bytes);

} // namespace zenthar::ships
