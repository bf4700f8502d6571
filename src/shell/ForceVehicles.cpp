#include "shell/ForceVehicles.h"

#include "vehicles/VehicleOffer.h"

#include <algorithm>

namespace zenthar::shell {

std::vector<forces::OfferedDesign> offeredDesigns(const std::string& vehicleFile, records::FileSystem& fileSystem)
{
    std::vector<forces::OfferedDesign> offered;
    for (const vehicles::DesignPoints& design : vehicles::loadDesignPoints(vehicleFile, fileSystem)) {
        forces::OfferedDesign entry;
        entry.Name = design.Name;
        if (design.TotalPoints)
            entry.Points = design.TotalPoints->Hundredths;
        entry.Description = vehicles::designDescription(design);
        offered.push_back(std::move(entry));
    }
    return offered;
}

std::vector<vehicles::ListedDesign> fieldedDesigns(const forces::GroundForce& force)
{
    std::vector<vehicles::ListedDesign> designs;
    for (const forces::VehicleLine& line : force.Vehicles) {
        if (line.Position == 0 || line.Count == 0)
            continue;
        const bool listed = std::any_of(designs.begin(), designs.end(),
            [&](const vehicles::ListedDesign& design) { return design.Position == line.Position; });
        if (!listed)
            designs.push_back({line.Position, line.Name});
    }
    return designs;
}

} // namespace zenthar::shell
