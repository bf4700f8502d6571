#pragma once

#include <string>

namespace zenthar::shell {

/// The program's data folder (the game data and sample files that come with it, only ever read) for the
/// zenthar executable standing in `executableFolder`: share/zenthar beside the bin folder of an installed
/// program, wherever the install was put; for the program built in the tree, the link there to the sample
/// data folder. Empty when there is none.
std::string programDataFolderOf(const std::string& executableFolder);

} // namespace zenthar::shell
