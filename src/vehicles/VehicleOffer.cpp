#include "vehicles/VehicleOffer.h"

#include "records/Error.h"
#include "vehicles/VehicleFile.h"
#include "vehicles/VehicleRecordConversion.h"

namespace zenthar::vehicles {

std::vector<DesignPoints> loadDesignPoints(const std::string& name, records::FileSystem& fileSystem)
{
    VehicleFile file(fileSystem);
    file.open(name, records::Access::ReadOnly);
    std::vector<DesignPoints> designs;
    const std::uint32_t count = file.listedCount();
    designs.reserve(std::min<std::uint32_t>(count, 1u << 16));
    for (std::uint32_t position = 1; position <= count; ++position) {
        DesignPoints design;
        design.Record = file.read(position);
        design.Name = design.Record.Name;
        const VehicleDesign values = designFromRecord(design.Record);
        design.Size = values.Size;
        design.Mobility = values.Mobility;
        try {
            design.TotalPoints = EvaluateVehicle(values).TotalPoints;
        } catch (const ConversionError& error) {
            design.Error = error.message();
        }
        designs.push_back(std::move(design));
    }
    file.close();
    return designs;
}

std::string designDescription(const DesignPoints& design)
{
    std::string text = "size " + design.Size;
    if (design.Mobility >= 0 && static_cast<std::size_t>(design.Mobility) < kMobility.size())
        text += ", " + std::string(kMobility[static_cast<std::size_t>(design.Mobility)].Name);
    return text;
}

} // namespace zenthar::vehicles
