/*
 * Converts a ground weapon entry to and from its fixed-size record and looks single records up in
 * the file. Encoder and decoder pair kFields with textsOf by index, so both lists must keep the
 * same order. A lookup copies the record into a local buffer and decodes it after the file is
 * closed.
 */
#include "vehicles/GroundWeapons.h"

#include "records/RecordFile.h"
#include "records/ShortString.h"

namespace zenthar::vehicles {

namespace {

// The six texts: offset and width of each short string. Bytes 0..6 are not read.
struct TextField
{
    std::size_t Offset;
    // One more than the longest text that fits: 4 for 3 characters.
    std::size_t Width;
};
constexpr std::array<TextField, 6> kFields {{
    {7, 4}, // close range
    {11, 4}, // medium range
    {15, 4}, // long range
    {19, 13}, // close chits
    {32, 13}, // medium chits
    {45, 15}, // long chits
}};
// The last field ends at 45 + 15 = 60, exactly the record's end.
static_assert(kFields.back().Offset + kFields.back().Width == kGroundWeaponRecordSize);

// A template so that a const entry yields pointers to const strings for encoding, and a mutable
// one yields pointers the decoder can write through.
template <typename Entry>
auto textsOf(Entry& e)
{
    return std::array {&e.CloseRange, &e.MediumRange, &e.LongRange, &e.CloseChits, &e.MediumChits, &e.LongChits};
}

} // namespace

GroundWeaponRecordBytes encodeGroundWeaponEntry(const GroundWeaponEntry& entry)
{
    GroundWeaponRecordBytes bytes {};
    const auto texts = textsOf(entry);
    for (std::size_t i = 0; i < kFields.size(); ++i)
        records::writeShortString(std::span(bytes).subspan(kFields[i].Offset, kFields[i].Width), *texts[i]);
    return bytes;
}

GroundWeaponEntry decodeGroundWeaponEntry(std::span<const std::uint8_t, kGroundWeaponRecordSize> bytes)
{
    GroundWeaponEntry entry;
    const auto texts = textsOf(entry);
    for (std::size_t i = 0; i < kFields.size(); ++i)
        *texts[i] = records::readShortString(bytes.subspan(kFields[i].Offset, kFields[i].Width));
    return entry;
}

GroundWeaponEntry readGroundWeapon(std::uint32_t index, const std::string& fileName, records::FileSystem& fileSystem)
{
    records::RecordFile file(fileSystem);
    file.openExisting(fileName, kGroundWeaponRecordSize, records::Access::ReadOnly); // game data: never written
    GroundWeaponRecordBytes bytes {};
    file.seek(index);
    file.read(bytes);
    file.close();
    return decodeGroundWeaponEntry(bytes);
}

} // namespace zenthar::vehicles
