// Builds a sample ship file from its readable source: MakeShips SOURCE OUTPUT.
#include "records/Error.h"
#include "ShipSource.h"

#include <fstream>
#include <iostream>

using namespace zenthar;

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: MakeShips SOURCE OUTPUT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in)
            throw Error("cannot read the source");
        const samples::ShipSource source = samples::parseShipSource(in);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        const ships::ShipRecordBytes header {}; // the header slot carries no data
        out.write(reinterpret_cast<const char*>(header.data()), header.size());
        for (const samples::SampleShip& ship : source.Ships) {
            const ships::ShipRecordBytes bytes = ships::encodeShipRecord(samples::sampleRecord(ship, *source.Faction));
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        out.close();
        if (!out)
            throw Error("cannot write the ship file");
    } catch (const Error& error) {
        std::cerr << argv[1] << ": " << error.message() << '\n';
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
