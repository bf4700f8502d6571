/*
 * Converts a ship class to and from its fixed 96-byte record, one field at a time, so the struct's
 * padding and the host's byte order never reach the file. Encoder and decoder share the offsets
 * below but each spells out its own field order and strides, so a layout change has to be made in
 * both. The name has a reader of its own, which the full decoder also calls, so a listing and a
 * loaded ship show the same text.
 */
#include "ships/ShipRecord.h"

#include "records/ShortString.h"

namespace zenthar::ships {

namespace {

// Offsets of the fields in the 96-byte record.
constexpr std::size_t kName = 0; // short string of 20: 21 bytes
// Thirteen single-byte fields start here and fill bytes 21 to 33, ending right where the fighter
// groups begin.
constexpr std::size_t kShipType = 21;
constexpr std::size_t kFirstFighter = 34; // 6 groups of 4 bytes
constexpr std::size_t kFirstWeapon = 58; // 10 lines of 3 bytes
// First of four consecutive flag bytes, 88 to 91.
constexpr std::size_t kMinesweeper = 88;
constexpr std::size_t kMass = 92;
constexpr std::size_t kCost = 94;

// Low byte first: 300 (0x012C) is stored as 2C 01.
void putWord(ShipRecordBytes& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t getWord(std::span<const std::uint8_t, kShipRecordSize> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

} // namespace

ShipRecordBytes encodeShipRecord(const ShipRecord& ship)
{
    ShipRecordBytes bytes {};
    records::writeShortString(std::span(bytes).subspan(kName, kNameLength + 1), ship.Name);
    // The position in this list is the file position: ECM lands at 22, ADAF at 33. Decoding
    // repeats the same order, and reordering one list alone would swap fields silently.
    const std::uint8_t counts[]
        = {ship.ShipType, ship.ECM, ship.Sensors, ship.Streamlining, ship.DamageControl, ship.WeaselRating,
            ship.FireControl, ship.Thrust, ship.Screens, ship.Minelayers, ship.Armor, ship.PDAF, ship.ADAF};
    for (std::size_t i = 0; i < std::size(counts); ++i)
        bytes[kShipType + i] = counts[i];
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        const FighterGroup& group = ship.Fighters[k];
        const std::size_t at = kFirstFighter + 4 * k;
        bytes[at] = group.FighterType;
        bytes[at + 1] = group.Heavy ? 1 : 0;
        bytes[at + 2] = group.Fast ? 1 : 0;
        bytes[at + 3] = group.LongRange ? 1 : 0;
    }
    for (std::size_t k = 0; k < kWeaponLines; ++k) {
        const WeaponLine& line = ship.Weapons[k];
        const std::size_t at = kFirstWeapon + 3 * k;
        bytes[at] = line.Weapon;
        bytes[at + 1] = line.Arcs;
        bytes[at + 2] = line.Amount;
    }
    bytes[kMinesweeper] = ship.Minesweeper ? 1 : 0;
    bytes[kMinesweeper + 1] = ship.FTL ? 1 : 0;
    bytes[kMinesweeper + 2] = ship.ReflexField ? 1 : 0;
    bytes[kMinesweeper + 3] = ship.Cloak ? 1 : 0;
    // The cast keeps the bit pattern of a negative mass: -2 becomes 0xFFFE, and the signed cast in
    // decoding turns it back into -2.
    putWord(bytes, kMass, static_cast<std::uint16_t>(ship.Mass));
    putWord(bytes, kCost, ship.Cost);
    return bytes;
}

ShipRecord decodeShipRecord(std::span<const std::uint8_t, kShipRecordSize> bytes)
{
    ShipRecord ship;
    ship.Name = decodeShipName(bytes);
    std::uint8_t* counts[]
        = {&ship.ShipType, &ship.ECM, &ship.Sensors, &ship.Streamlining, &ship.DamageControl, &ship.WeaselRating,
            &ship.FireControl, &ship.Thrust, &ship.Screens, &ship.Minelayers, &ship.Armor, &ship.PDAF, &ship.ADAF};
    for (std::size_t i = 0; i < std::size(counts); ++i)
        *counts[i] = bytes[kShipType + i];
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        FighterGroup& group = ship.Fighters[k];
        const std::size_t at = kFirstFighter + 4 * k;
        group.FighterType = bytes[at];
        // A stored 7 reads as true and is encoded again as 1, so decoding and re-encoding need not
        // reproduce the original bytes.
        group.Heavy = bytes[at + 1] != 0;
        group.Fast = bytes[at + 2] != 0;
        group.LongRange = bytes[at + 3] != 0;
    }
    for (std::size_t k = 0; k < kWeaponLines; ++k) {
        WeaponLine& line = ship.Weapons[k];
        const std::size_t at = kFirstWeapon + 3 * k;
        // No range check here: designFromRecord turns an index beyond the faction's table into -1,
        // no choice.
        line.Weapon = bytes[at];
        line.Arcs = bytes[at + 1];
        line.Amount = bytes[at + 2];
    }
    ship.Minesweeper = bytes[kMinesweeper] != 0;
    ship.FTL = bytes[kMinesweeper + 1] != 0;
    ship.ReflexField = bytes[kMinesweeper + 2] != 0;
    ship.Cloak = bytes[kMinesweeper + 3] != 0;
    ship.Mass = static_cast<std::int16_t>(getWord(bytes, kMass));
    ship.Cost = getWord(bytes, kCost);
    return ship;
}

std::string decodeShipName(std::span<const std::uint8_t, kShipRecordSize> bytes)
{
    return records::readShortString(bytes.subspan(kName, kNameLength + 1));
}

} // namespace zenthar::ships
