// A record of the ground weapons file as the data card reads it.
#include "FuzzCheck.h"
#include "vehicles/GroundWeapons.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace zenthar::vehicles;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Starting from zeros lets any input length stand for one whole record: a short input leaves
    // the tail zero, and bytes past the record's size are ignored.
    GroundWeaponRecordBytes bytes {};
    std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    const GroundWeaponEntry entry = decodeGroundWeaponEntry(bytes);
    zenthar::fuzz::require(
        entry.CloseRange.size() <= 3 * 3 && entry.CloseChits.size() <= 12 * 3 && entry.LongChits.size() <= 14 * 3,
        "no text is longer than its field (at most three UTF-8 bytes a character)");
    // Compares decoded entries, not raw bytes, so bytes the decoder drops may differ.
    zenthar::fuzz::require(
        decodeGroundWeaponEntry(encodeGroundWeaponEntry(entry)) == entry, "a decoded entry survives a save");
    return 0;
}
