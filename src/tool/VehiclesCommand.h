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

/// A record as the editor shows it when it is chosen, at `position`.
VehicleListing loadVehicleListing(std::uint32_t position, const vehicles::VehicleRecord& record);

/// Loads every design 1..n of the vehicle file `file` (the first 65,535 of a longer one), which is only
/// read: a write-protected file lists too. A file error throws records::FileError.
std::vector<VehicleListing> listVehicles(
    const std::string& file, records::FileSystem& fileSystem = records::nativeFileSystem());

/// `zrtool vehicles FILE [--json|--csv]`; `args` follow the word "vehicles". The designs are read, evaluated
/// and written one after another. In JSON and CSV every stored value and figure is a field, each list code
/// followed by the name of the entry it names (null, or an empty CSV field, for none); the points are
/// exact, with two decimals ("489.90"). A design whose numbers cannot be converted has its error and no
/// figures and no save check. Returns the exit code: 0 listed (warnings about the file's size on `err`),
/// 1 a file error, 2 bad arguments.
int runVehiclesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
