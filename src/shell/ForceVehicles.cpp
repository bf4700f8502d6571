#include "shell/ForceVehicles.h"

#include "vehicles/VehicleOffer.h"

#include <algorithm>

namespace zenthar::shell {

std::vector<forces::OfferedDesign> offeredDesigns(const std::string& vehicleFile, records::FileSystem& fileSystem)
{
    return listDesigns(vehicleFile, fileSystem).Offered;
}

ListedDesigns listDesigns(const std::string& vehicleFile, records::FileSystem& fileSystem)
{
    ListedDesigns listed;
    for (vehicles::DesignPoints& design : vehicles::loadDesignPoints(vehicleFile, fileSystem)) {
        forces::OfferedDesign entry;
        entry.Name = design.Name;
        if (design.TotalPoints)
            entry.Points = design.TotalPoints->Hundredths;
        entry.Description = vehicles::designDescription(design);
        listed.Offered.push_back(std::move(entry));
        listed.Records.push_back(std::move(design.Record));
    }
    return listed;
}

std::vector<vehicles::ListedDesign> fieldedDesigns(
    const forces::GroundForce& force, const std::vector<vehicles::VehicleRecord>& listed)
{
    std::vector<vehicles::ListedDesign> designs;
    for (const forces::VehicleLine& line : force.Vehicles) {
        if (line.Position == 0 || line.Count == 0)
            continue;
        const bool fielded = std::any_of(designs.begin(), designs.end(),
            [&](const vehicles::ListedDesign& design) { return design.Position == line.Position; });
        if (fielded)
            continue;
        vehicles::ListedDesign design {line.Position, line.Name, std::nullopt};
        if (line.Position <= listed.size())
            design.Record = listed[line.Position - 1];
        designs.push_back(std::move(design));
    }
    return designs;
}

} // namespace zenthar::shell
