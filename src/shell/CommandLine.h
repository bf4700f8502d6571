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
/// to `out` and returns the exit status, 0: the program ends there. Otherwise nothing is returned: the
/// program starts as usual.
std::optional<int> runCommandLine(const std::vector<std::string>& args, std::ostream& out);

/// The file the program opens once its main window is up (a fleet roster, a ground force, a ship or a
/// vehicle file, as a file manager hands it over): the first argument that is no option, or the one after
/// "--". Options it does not know are ignored, as are files after the first.
std::optional<std::string> documentToOpen(const std::vector<std::string>& args);

} // namespace zenthar::shell
