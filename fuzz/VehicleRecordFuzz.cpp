// A vehicle record as a file may hold it: the decoder, the name the editor lists, and the editor's
// evaluation and save check of the design it decodes (whose number boxes may hold any text).
#include "FuzzCheck.h"
#include "records/Error.h"
#include "vehicles/VehicleRecord.h"
#include "vehicles/VehicleRecordConversion.h"
#include "vehicles/VehicleRules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace zenthar::vehicles;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VehicleRecordBytes bytes {};
    std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    const VehicleRecord vehicle = decodeVehicleRecord(bytes);
    zenthar::fuzz::require(vehicleNameOf(bytes) == vehicle.Name, "the listed name is the decoded name");
    zenthar::fuzz::require(
        decodeVehicleRecord(encodeVehicleRecord(vehicle)) == vehicle, "a decoded record survives a save");

    VehicleDesign design = designFromRecord(vehicle);
    try {
        const TVehicleStats stats = EvaluateVehicle(design);
        (void)evaluationWraps(design);
        (void)CheckVehicleForSave(design, stats.UnusedCapacity);
    } catch (const zenthar::ConversionError&) {
        // A number box holding no number: the editor reports it and goes no further.
    }
    return 0;
}
