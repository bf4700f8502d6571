#pragma once

#include "records/TypedRecordFile.h"
#include "ships/ShipRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zenthar::ships {

/// The most ships a ship file holds: the file format counts them in 16 bits.
inline constexpr std::uint32_t kMaxShips = 65535;

/// The ship record as a ship file keeps it: 96-byte records, one class each.
struct ShipRecordKind
{
    using Record = ShipRecord;
    static constexpr std::size_t kRecordSize = kShipRecordSize;
    /// The editors count classes in 16 bits: a file of more lists its first 65535 ...
    static constexpr std::uint32_t kListLimit = kMaxShips;
    /// ... and a file too short for its header counts -1 classes, which that count takes as 65535: the
    /// listing tries position 1 and fails with "Read beyond end of file".
    static constexpr records::ShortFile kShortFile = records::ShortFile::WrapsToMost;
    static constexpr const char* kNoEntrySelected = "No ship selected";

    static ShipRecordBytes encode(const ShipRecord& ship) { return encodeShipRecord(ship); }
    static ShipRecord decode(std::span<const std::uint8_t, kRecordSize> bytes) { return decodeShipRecord(bytes); }
    static std::string nameOf(std::span<const std::uint8_t, kRecordSize> bytes) { return decodeShipName(bytes); }
};

/// A ship file: positions 1..count() hold the classes in the order they were first saved.
using ShipFile = records::TypedRecordFile<ShipRecordKind>;

} // namespace zenthar::ships

extern template class zenthar::records::TypedRecordFile<zenthar::ships::ShipRecordKind>;
