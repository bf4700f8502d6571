// Builds a sample vehicle file from its readable source: MakeVehicles SOURCE OUTPUT.
#include "SourceText.h"
#include "VehicleSource.h"

using namespace zenthar;

int main(int argc, char* argv[])
{
    return samples::generateSampleFile(argc, argv, [](std::istream& in, std::ostream& out) {
        const std::vector<samples::SampleVehicle> designs = samples::parseVehicleSource(in);
        const vehicles::VehicleRecordBytes header {}; // the header slot carries no data
        out.write(reinterpret_cast<const char*>(header.data()), header.size());
        for (const samples::SampleVehicle& design : designs) {
            const vehicles::VehicleRecordBytes bytes = vehicles::encodeVehicleRecord(samples::sampleRecord(design));
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    });
}
