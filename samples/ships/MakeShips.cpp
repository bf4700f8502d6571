// Builds a sample ship file from its readable source: MakeShips SOURCE OUTPUT.
#include "ShipSource.h"
#include "SourceText.h"

using namespace zenthar;

int main(int argc, char* argv[])
{
    return samples::generateSampleFile(argc, argv, [](std::istream& in, std::ostream& out) {
        const samples::ShipSource source = samples::parseShipSource(in);
        const ships::ShipRecordBytes header {}; // the header slot carries no data
        out.write(reinterpret_cast<const char*>(header.data()), header.size());
        for (const samples::SampleShip& ship : source.Ships) {
            const ships::ShipRecordBytes bytes = ships::encodeShipRecord(samples::sampleRecord(ship, *source.Faction));
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    });
}
