#pragma once

#include "records/TypedRecordFile.h"
#include "vehicles/VehicleRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zenthar::vehicles {

/// The vehicle record as a vehicle file keeps it: 1345-byte records, one design each.
struct VehicleRecordKind
{
    using Record = VehicleRecord;
    static constexpr std::size_t kRecordSize = kVehicleRecordSize;
    /// Nothing counts the designs in fewer bits than the file's size does.
    static constexpr std::uint32_t kListLimit = UINT32_MAX;
    /// A file too short for its header holds no designs; the first one saved goes to position 1.
    static constexpr records::ShortFile kShortFile = records::ShortFile::Empty;
    static constexpr const char* kNoEntrySelected = "No vehicle selected";

    static VehicleRecordBytes encode(const VehicleRecord& vehicle) { return encodeVehicleRecord(vehicle); }
    static VehicleRecord decode(std::span<const std::uint8_t, kRecordSize> bytes) { return decodeVehicleRecord(bytes); }
    static std::string nameOf(std::span<const std::uint8_t, kRecordSize> bytes) { return vehicleNameOf(bytes); }
};

/// A vehicle file: positions 1..count() hold the designs in the order they were first saved.
using VehicleFile = records::TypedRecordFile<VehicleRecordKind>;

} // namespace zenthar::vehicles

extern template class zenthar::records::TypedRecordFile<zenthar::vehicles::VehicleRecordKind>;
