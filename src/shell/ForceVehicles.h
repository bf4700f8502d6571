#pragma once

#include "forces/GroundForce.h"
#include "records/FileSystem.h"
#include "vehicles/VehicleCard.h"
#include "vehicles/VehicleRecord.h"

#include <string>
#include <vector>

namespace zenthar::shell {

// Ground forces count vehicles, whose points the vehicle rules work out; the two subsystems stand side by
// side, so the points reach a force as numbers, through here.

/// The designs of the vehicle file `vehicleFile` as a ground force's vehicles page offers them: every design
/// in file order, with its exact total points (none for a design whose numbers cannot be converted) and
/// its size and mobility. A file error throws records::FileError.
std::vector<forces::OfferedDesign> offeredDesigns(
    const std::string& vehicleFile, records::FileSystem& fileSystem = records::nativeFileSystem());

/// The designs a ground force's vehicles page offers (as offeredDesigns() gives them) and, position for
/// position, the records their points were worked out from.
struct ListedDesigns
{
    std::vector<forces::OfferedDesign> Offered;
    std::vector<vehicles::VehicleRecord> Records;
};

/// The designs of the vehicle file `vehicleFile` as a ground force lists them. A file error throws
/// records::FileError.
ListedDesigns listDesigns(
    const std::string& vehicleFile, records::FileSystem& fileSystem = records::nativeFileSystem());

/// The designs whose cards go with a force: the design of every vehicle line that has vehicles, each once,
/// in the order of the line it first stands in, by its position and name in the vehicle file as the force
/// holds them, and its record among `listed` (the records the force's designs were listed from, by
/// position), so that the cards print the designs the force counted or nothing.
std::vector<vehicles::ListedDesign> fieldedDesigns(
    const forces::GroundForce& force, const std::vector<vehicles::VehicleRecord>& listed);

} // namespace zenthar::shell
