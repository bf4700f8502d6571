#pragma once

#include "records/FileSystem.h"
#include "tool/TextOutput.h"
#include "vehicles/VehicleRules.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zenthar::tool {

/// One design of a vehicle file as the vehicle editor shows it right after it is chosen: the stored values
/// without any limit applied, and the whole evaluation.
struct VehicleListing
{
    std::uint32_t Position = 0;
    std::string Name;
    vehicles::VehicleDesign Design; // codes that name no entry of their list are -1
    std::optional<vehicles::TVehicleStats> Stats; // none when a number cannot be converted
    std::optional<std::string> Error; // the conversion error's message, without the full stop
    std::optional<std::string> SaveCheck; // what saving it would report (an APSW below 1 counting as 1), the
                                          // refusal of figures that wrapped included
};

/// Loads every design 1..n of the vehicle file `file`, which is only read: a write-protected file lists
/// too. A file error throws records::FileError.
std::vector<VehicleListing> listVehicles(
    const std::string& file, records::FileSystem& fileSystem = records::nativeFileSystem());

/// Writes the listing of `file` in the chosen format. In JSON and CSV every stored value and figure is a
/// field; the points are exact, with two decimals ("489.90"). A design whose numbers cannot be converted
/// has its error and no figures and no save check (null in JSON, empty in CSV).
void writeVehicleListing(
    std::ostream& out, const std::string& file, const std::vector<VehicleListing>& vehicles, ListingFormat format);

/// `zrtool vehicles FILE [--json|--csv]`; `args` follow the word "vehicles". Returns the exit code: 0 listed,
/// 1 a file error (its message and a full stop on `err`), 2 bad arguments (the usage on `err`).
int runVehiclesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
