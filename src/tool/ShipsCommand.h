#pragma once

#include "records/FileSystem.h"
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

/// The rules a ship file is listed under: they change the weapon table and the figures.
struct ShipRulesInForce
{
    const ships::FactionRules* Faction = &ships::kHumanRules;
    ships::OptionalRules Options;
};

/// The words of --opt LIST: sets the optional rules named in a comma-separated list. For a name that is not
/// one of them, the problem to report.
std::optional<std::string> parseOptionList(const std::string& list, ships::OptionalRules& options);

/// The names of the rules in force, in the order --opt takes them ("beam", "xantor", ...).
std::vector<std::string> optionNames(const ships::OptionalRules& options);

/// The faction's word in a document: "human" or "xantor".
const char* factionWord(const ships::FactionRules& faction);

/// A record as the editor loads it, at `position`.
ShipListing loadShipListing(std::uint32_t position, const ships::ShipRecord& record, const ShipRulesInForce& rules);

/// Loads every entry of the ship file `file` (the first 65,535 of a longer one) under the rules. A file
/// error throws records::FileError; a file shorter than one record fails reading position 1.
std::vector<ShipListing> listShips(const std::string& file, const ShipRulesInForce& rules,
    records::FileSystem& fileSystem = records::nativeFileSystem());

/// `zrtool ships FILE [--xantor] [--opt LIST] [--json|--csv]`; `args` follow the word "ships". The entries
/// are read, evaluated and written one after another. Returns the exit code: 0 listed (warnings about the
/// file's size on `err`), 1 a file error (on `err`, nothing on `out` when it comes before the first entry),
/// 2 bad arguments.
int runShipsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
