#pragma once

#include "vehicles/GroundWeapons.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zenthar::samples {

/// One entry of a weapon table, and the line it stands on.
struct WeaponTableEntry
{
    std::uint32_t Entry = 0;
    std::string Weapon;
    vehicles::GroundWeaponEntry Data;
    int Line = 0;
};

/// The weapon or missile system that a ground weapons entry (1..28) describes: "RFAC/1" ... "SLAM/5",
/// "GMS/L", "GMS/H"; empty for any other number.
std::string_view weaponOfEntry(std::uint32_t entry);

/// Reads a weapon table: readable text that the ground weapons file is built from.
///
///     # entry | weapon | close | medium | long | close chits | medium chits | long chits
///     7  | HKP/4 | 24" | 36" | 48" | ALL | RED+YEL | RED
///
/// One line per entry, every entry from 1 to 28 in order, each naming its own weapon; an empty range cell
/// is a band the weapon does not have, and such a band has no chits either. Every text must fit its field
/// in the file (ranges 3 characters, chits 12, long-range chits 14). Blank lines and lines starting with "#"
/// are ignored. A line that breaks any of this throws zenthar::Error naming the line.
std::vector<WeaponTableEntry> parseWeaponTable(std::istream& in);

/// Writes the ground weapons file of the table: an empty record 0, then the entries in order.
void writeGroundWeaponsFile(const std::vector<WeaponTableEntry>& table, std::ostream& out);

} // namespace zenthar::samples
