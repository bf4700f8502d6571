#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zenthar::tool {

/// `zrtool weapons FILE [--json|--csv]`; `args` follow the word "weapons". Writes the 28 entries of a
/// ground weapons file: for each direct-fire weapon and missile system its range and chits at close, medium
/// and long range, as stored (texts: `8"`, "RED+YEL"), as a table, one JSON document or CSV rows, each
/// entry with the code a vehicle's weapon or missile slot gives it. Returns the exit code: 0 written, 1 a file error
/// (its message and a full stop on `err`: a missing file, or one too short for all the entries), 2 bad arguments (the
/// usage on `err`).
int runWeaponsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
