/*
 * Turns a vehicle design into its fixed-size record and back. The numbers, codes and flags go
 * through one field list each, shared by both directions, so a field's place in its list decides
 * its offset and reading cannot drift from writing. The slots and the reserved bytes are laid out
 * by hand in both functions and must be kept in step. Values are not judged here: a code outside
 * its list passes through as it is.
 */
#include "vehicles/VehicleRecord.h"

#include "records/ShortString.h"

namespace zenthar::vehicles {

namespace {

// Offsets of the fields in the 1345-byte record.
constexpr std::size_t kName = 0; // short string of 20: 21 bytes
constexpr std::size_t kFirstNumber = 21; // Size, Armor, APSW, DFOPods, Stealth: short strings of 255, 256 bytes each
// One length byte and 255 characters.
constexpr std::size_t kNumberField = kNumberTextLength + 1;
constexpr std::size_t kFirstCode = 1301; // SpecialArmor .. ECM: nine list codes
constexpr std::size_t kFirstFlag = 1310; // APFC .. Backups: thirteen flag bytes
constexpr std::size_t kFirstWeapon = 1323; // five slots of 2 bytes: weapon, mount
constexpr std::size_t kFirstMissile = 1333; // five slots of 2 bytes: missile, guidance
constexpr std::size_t kReserved = 1343;
// Each group must start where the one before it ends: 21 + 5 * 256 = 1301. A wrong offset stops
// the build instead of shifting the fields of saved files.
static_assert(kFirstNumber + 5 * kNumberField == kFirstCode);
static_assert(kFirstCode + 9 == kFirstFlag && kFirstFlag + 13 == kFirstWeapon);
static_assert(kFirstWeapon + 2 * kWeaponSlots == kFirstMissile && kFirstMissile + 2 * kMissileSlots == kReserved);
static_assert(kReserved + 2 == kVehicleRecordSize);

// Being a template, it gives pointers to const for encoding and writable ones for decoding. The
// pointers are good only as long as the record they point into.
template <typename Record>
auto numberFields(Record& v)
{
    return std::array {&v.Size, &v.Armor, &v.APSW, &v.DFOPods, &v.Stealth};
}

// The order is the file's: SpecialArmor lands at 1301 and ECM at 1309. Swapping two entries would
// still compile but would misread existing files.
template <typename Record>
auto codeFields(Record& v)
{
    return std::array {
        &v.SpecialArmor, &v.PowerPlant, &v.Mobility, &v.FireControl, &v.Artillery, &v.Radar, &v.ADS, &v.PDS, &v.ECM};
}

template <typename Record>
auto flagFields(Record& v)
{
    return std::array {&v.APFC, &v.LAD, &v.ArtilleryObserver, &v.GeneralEngineering, &v.RepairRecovery, &v.CargoSmall,
        &v.CargoLarge, &v.Command, &v.Amphibious, &v.MedEvac, &v.Minelayer, &v.Bridge, &v.Backups};
}

} // namespace

VehicleRecordBytes encodeVehicleRecord(const VehicleRecord& vehicle)
{
    // Starts as zeros, so no byte of the record can be left undefined.
    VehicleRecordBytes bytes {};
    const std::span<std::uint8_t> all(bytes);
    records::writeShortString(all.subspan(kName, kVehicleNameLength + 1), vehicle.Name);
    const auto numbers = numberFields(vehicle);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        records::writeShortString(all.subspan(kFirstNumber + i * kNumberField, kNumberField), *numbers[i]);
    const auto codes = codeFields(vehicle);
    for (std::size_t i = 0; i < codes.size(); ++i)
        bytes[kFirstCode + i] = *codes[i];
    const auto flags = flagFields(vehicle);
    // Flags are normalised, so a record read with a flag byte of 7 is written back with 1.
    for (std::size_t i = 0; i < flags.size(); ++i)
        bytes[kFirstFlag + i] = *flags[i] ? 1 : 0;
    for (std::size_t k = 0; k < kWeaponSlots; ++k) {
        // The slot with k = 2 keeps its weapon at 1327 and its mount at 1328.
        bytes[kFirstWeapon + 2 * k] = vehicle.Weapons[k].Weapon;
        bytes[kFirstWeapon + 2 * k + 1] = vehicle.Weapons[k].Mount;
    }
    for (std::size_t k = 0; k < kMissileSlots; ++k) {
        bytes[kFirstMissile + 2 * k] = vehicle.Missiles[k].Missile;
        bytes[kFirstMissile + 2 * k + 1] = vehicle.Missiles[k].Guidance;
    }
    bytes[kReserved] = vehicle.Reserved[0];
    bytes[kReserved + 1] = vehicle.Reserved[1];
    return bytes;
}

VehicleRecord decodeVehicleRecord(std::span<const std::uint8_t, kVehicleRecordSize> bytes)
{
    VehicleRecord vehicle;
    vehicle.Name = vehicleNameOf(bytes);
    const auto numbers = numberFields(vehicle);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        *numbers[i] = records::readShortString(bytes.subspan(kFirstNumber + i * kNumberField, kNumberField));
    const auto codes = codeFields(vehicle);
    // No range check here; designFromRecord turns codes outside their lists into "nothing chosen".
    for (std::size_t i = 0; i < codes.size(); ++i)
        *codes[i] = bytes[kFirstCode + i];
    const auto flags = flagFields(vehicle);
    for (std::size_t i = 0; i < flags.size(); ++i)
        *flags[i] = bytes[kFirstFlag + i] != 0;
    for (std::size_t k = 0; k < kWeaponSlots; ++k)
        vehicle.Weapons[k] = {bytes[kFirstWeapon + 2 * k], bytes[kFirstWeapon + 2 * k + 1]};
    for (std::size_t k = 0; k < kMissileSlots; ++k)
        vehicle.Missiles[k] = {bytes[kFirstMissile + 2 * k], bytes[kFirstMissile + 2 * k + 1]};
    vehicle.Reserved = {bytes[kReserved], bytes[kReserved + 1]};
    return vehicle;
}

std::string vehicleNameOf(std::span<const std::uint8_t, kVehicleRecordSize> bytes)
{
    return records::readShortString(bytes.subspan(kName, kVehicleNameLength + 1));
}

} // namespace zenthar::vehicles
