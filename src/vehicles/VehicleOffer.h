#pragma once

#include "records/FileSystem.h"
#include "vehicles/VehicleRecord.h"
#include "vehicles/VehicleRules.h"

#include <optional>
#include <string>
#include <vector>

namespace zenthar::vehicles {

/// A design of a vehicle file as a ground force counts it: its name, its total points (none when its
/// numbers cannot be converted, with the conversion error's message), and the figures a player knows it by.
struct DesignPoints
{
    std::string Name;
    std::optional<Points> TotalPoints;
    std::string Error; // the conversion error, without its full stop; empty when the design evaluates
    std::string Size; // the size box as stored
    int Mobility = kTowed; // -1 for a code that names no mobility
    VehicleRecord Record; // the design as it was read, to tell later whether the file still holds it
};

/// Every design of the vehicle file `name`, in file order, each evaluated as its editor evaluates it when
/// it is chosen. The file is only read (a write-protected file will do), then closed. A file error throws
/// records::FileError.
std::vector<DesignPoints> loadDesignPoints(
    const std::string& name, records::FileSystem& fileSystem = records::nativeFileSystem());

/// "size 3, Tracked, Fast": the size and the mobility of a design, for a list of a force's vehicles.
std::string designDescription(const DesignPoints& design);

} // namespace zenthar::vehicles
