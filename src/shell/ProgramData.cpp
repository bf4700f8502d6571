/*
 * Passes the executable's folder and the install layout's kDataFolderFromBinFolder to
 * records::programDataFolder and returns its answer.
 */
#include "shell/ProgramData.h"

#include "records/GameData.h"
#include "shell/InstallLayout.h"

namespace zenthar::shell {

std::string programDataFolderOf(const std::string& executableFolder)
{
    return records::programDataFolder(executableFolder, {kDataFolderFromBinFolder});
}

} // namespace zenthar::shell
