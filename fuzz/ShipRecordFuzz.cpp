// A ship record as a file may hold it: the decoder, the name the listings read, and the editor's load and
// save check over whatever it decodes.
#include "FuzzCheck.h"
#include "ships/ShipRecord.h"
#include "ships/ShipRecordConversion.h"
#include "ships/ShipRules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace zenthar::ships;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ShipRecordBytes bytes {};
    std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    const ShipRecord ship = decodeShipRecord(bytes);
    zenthar::fuzz::require(decodeShipName(bytes) == ship.Name, "the listed name is the decoded name");
    // What is written back reads back the same (the stored form is canonical after one round).
    zenthar::fuzz::require(decodeShipRecord(encodeShipRecord(ship)) == ship, "a decoded record survives a save");

    // The byte after the record picks the faction and optional rules the editor loads it under.
    const std::uint8_t choice = size > bytes.size() ? data[bytes.size()] : 0;
    OptionalRules options;
    options.OptBeam = choice & 1;
    options.OptXantor = choice & 2;
    options.OptMass18 = choice & 4;
    options.OptMass36 = choice & 8;
    options.OptExtraArmor = choice & 16;
    const FactionRules& faction = (choice & 32) ? kXantorRules : kHumanRules;
    ShipSheet sheet;
    loadSheet(sheet, ship, faction, options);
    (void)ValidateShip(sheet, faction, options);
    return 0;
}
