#pragma once

#include "ships/ShipRules.h"
#include "tool/TextOutput.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zenthar::tool {

/// One entry of a ship file as the ship editor shows it right after loading it.
struct ShipListing
{
    std::uint32_t Position = 0;
    std::string Name;
    ships::ShipSheet Sheet; // the values and figures after the load's evaluations and type limits
    std::int16_t StoredMass = 0;
    std::uint16_t StoredCost = 0;
    std::optional<std::string> SaveCheck; // what saving the loaded design would report
};

/// Loads every entry 1..ShipCount of the ship file `file` under the faction's rules and the optional rules.
/// A file error throws records::FileError; a file shorter than one record fails reading position 1.
std::vector<ShipListing> listShips(
    const std::string& file, const ships::FactionRules& faction, const ships::OptionalRules& options);

/// Writes the listing of `file` in the chosen format.
void writeShipListing(std::ostream& out, const std::string& file, const std::vector<ShipListing>& ships,
    const ships::FactionRules& faction, ListingFormat format);

/// `zrtool ships FILE [--xantor] [--opt LIST] [--json|--csv]`; `args` follow the word "ships". With --xantor
/// the entries are loaded as the Xan'Tor editor loads them. Returns the exit code:
/// 0 listed, 1 a file error (its message on `err`), 2 bad arguments (the usage on `err`).
int runShipsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
