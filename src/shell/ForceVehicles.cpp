#include "shell/ForceVehicles.h"

#include "vehicles/VehicleOffer.h"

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

} // namespace zenthar::shell
