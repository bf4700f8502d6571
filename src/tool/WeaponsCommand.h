#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zenthar::tool {

/// `zrtool weapons FILE`; `args` follow the word "weapons". Writes the 28 entries of a ground weapons file
/// as a table: for each direct-fire weapon and missile system its range and chits at close, medium and long
/// range. Returns the exit code: 0 written, 1 a file error (its message and a full stop on `err`: a missing
/// file, or one too short for all the entries), 2 bad arguments (the usage on `err`).
int runWeaponsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
