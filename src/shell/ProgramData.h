#pragma once

#include <string>

namespace zenthar::shell {

/// The program's data folder (the game data and sample files that come with it, only ever read) for the
/// zenthar executable standing in `executableFolder`: share/zenthar beside the bin folder of an installed
/// program, wherever the install was put, else the sample data folder of the build tree for the program
/// built there. Empty when neither exists.
std::string programDataFolderOf(const std::string& executableFolder);

} // namespace zenthar::shell
