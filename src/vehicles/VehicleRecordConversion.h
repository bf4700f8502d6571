#pragma once

#include "vehicles/VehicleRecord.h"
#include "vehicles/VehicleRules.h"

#include <string>

// Between a stored vehicle record and the design the editor works on.
namespace zenthar::vehicles {

/// A stored record as the editor loads it, without limits: the texts as stored, codes that name no entry of
/// their list (a power plant of 255 among them) as -1, flags as stored.
VehicleDesign designFromRecord(const VehicleRecord& record);

/// Fills the record `buffer` from the design for saving: the name (the record keeps its first 20
/// characters), the texts, every list choice as its entry (255 for none), the ticks. The reserved bytes
/// keep what the buffer held.
void storeDesign(VehicleRecord& buffer, const std::string& name, const VehicleDesign& design);

} // namespace zenthar::vehicles
