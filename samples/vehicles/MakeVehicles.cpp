// Builds a sample vehicle file from its readable source: MakeVehicles SOURCE OUTPUT.
#include "records/Error.h"
#include "VehicleSource.h"

#include <cstdio>
#include <fstream>
#include <iostream>

using namespace zenthar;

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: MakeVehicles SOURCE OUTPUT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in)
            throw Error("cannot read the source");
        const std::vector<samples::SampleVehicle> designs = samples::parseVehicleSource(in);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        const vehicles::VehicleRecordBytes header {}; // the header slot carries no data
        out.write(reinterpret_cast<const char*>(header.data()), header.size());
        for (const samples::SampleVehicle& design : designs) {
            const vehicles::VehicleRecordBytes bytes = vehicles::encodeVehicleRecord(samples::sampleRecord(design));
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        out.close();
        if (!out)
            throw Error("cannot write the vehicle file");
    } catch (const Error& error) {
        std::cerr << argv[1] << ": " << error.message() << '\n';
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
