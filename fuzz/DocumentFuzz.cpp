// The readers of the fleet roster and ground force files, which come by mail and from forums: any bytes
// either read as a document or are refused with the problem, and a document read is written so that it
// reads back the same.
#include "forces/GroundForce.h"
#include "FuzzCheck.h"
#include "records/DocumentFile.h"
#include "ships/FleetDocument.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const zenthar::ships::FleetDocument roster = zenthar::ships::parseFleetDocument(text);
        zenthar::fuzz::require(zenthar::ships::parseFleetDocument(zenthar::ships::writeFleetDocument(roster)) == roster,
            "a roster read is written as it reads");
    } catch (const zenthar::records::DocumentError&) {
        // Refused, with its problem: the only way a reader may fail.
    }
    try {
        const zenthar::forces::GroundForce force = zenthar::forces::parseGroundForce(text);
        zenthar::fuzz::require(zenthar::forces::parseGroundForce(zenthar::forces::writeGroundForce(force)) == force,
            "a force read is written as it reads");
    } catch (const zenthar::records::DocumentError&) { }
    return 0;
}
