#pragma once

#include "records/FileSystem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zenthar::vehicles {

/// The ground weapons file: read-only game data beside the data files, one 60-byte record per weapon.
inline constexpr const char* kGroundWeaponsFileName = "TK_WPNS.DAT";
inline constexpr std::size_t kGroundWeaponRecordSize = 60;
using GroundWeaponRecordBytes = std::array<std::uint8_t, kGroundWeaponRecordSize>;

/// Entries 1..26 are the direct-fire weapons of the same weapon code; the missile systems follow them.
inline constexpr std::uint32_t kFirstMissileEntry = 26; // the entry of missile code m is 26 + m
inline constexpr std::uint32_t kGroundWeaponEntries = 28;

/// The entry of a missile code (1 "GMS/L", 2 "GMS/H").
constexpr std::uint32_t groundWeaponEntryOfMissile(int missile)
{
    return kFirstMissileEntry + static_cast<std::uint32_t>(missile);
}

/// What the data card takes from one entry: the range and the chits of each range band. An empty range
/// means the weapon has no such band.
struct GroundWeaponEntry
{
    std::string CloseRange; // at most 3 characters each
    std::string MediumRange;
    std::string LongRange;
    std::string CloseChits; // at most 12 characters
    std::string MediumChits; // at most 12 characters
    std::string LongChits; // at most 14 characters

    bool operator==(const GroundWeaponEntry&) const = default;
};

/// Lays an entry out as its record: bytes 0..6, which nothing reads, as zeros; then the six texts as short
/// strings, each cut to its field.
GroundWeaponRecordBytes encodeGroundWeaponEntry(const GroundWeaponEntry& entry);

/// Reads the six texts of a record.
GroundWeaponEntry decodeGroundWeaponEntry(std::span<const std::uint8_t, kGroundWeaponRecordSize> bytes);

/// Looks entry `index` up: opens the file for reading only (a relative name in the current directory, found
/// also when its name differs in letter case; a write-protected file will do), reads that one record and
/// closes the file again. A missing file is
/// "File not found", a file that holds no record at `index` "Read beyond end of file" (records::FileError).
GroundWeaponEntry readGroundWeapon(std::uint32_t index, const std::string& fileName = kGroundWeaponsFileName,
    records::FileSystem& fileSystem = records::nativeFileSystem());

} // namespace zenthar::vehicles
