#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zenthar::shell {

/// What `zenthar --help` prints: how to start the program, and where it reads its game data from.
void writeProgramHelp(std::ostream& out);

/// `zenthar`'s command line, read before any window or display is opened. The first "--help" (or "-h")
/// or "--version" among `args` (the words after the program's name) prints the help or "zenthar <version>"
/// to `out` and returns the exit status, 0: the program ends there. Every other argument is ignored, and
/// nothing is returned: the program starts as usual.
std::optional<int> runCommandLine(const std::vector<std::string>& args, std::ostream& out);

} // namespace zenthar::shell
