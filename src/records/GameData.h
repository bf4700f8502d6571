#pragma once

#include "records/FileSystem.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace zenthar::records {

/// Where a game data file (the ground weapons file, a die face, a chit picture) is read from. It is looked
/// for by its relative name `fileName` in the current directory, which is the player's data folder once one
/// is chosen, in any letter case; a file there always wins, even one that cannot be read. When there is
/// none, the program's own data folder `programDataFolder` (empty: the program has none) is the second
/// place, again in any letter case. Returns the name to open: the file found, or `fileName` unchanged when
/// neither place holds it, so that opening it fails with the message it always gave. Nothing is opened.
std::string findGameDataFile(
    const std::string& fileName, const std::string& programDataFolder, FileSystem& fileSystem = nativeFileSystem());

/// The program's data folder for the executable that stands in `executableFolder`: the first of
/// `candidates` (each relative to that folder, or absolute) that is a directory, as a full path without
/// "." or ".." parts. Empty when none is.
std::string programDataFolder(const std::string& executableFolder, std::initializer_list<std::string_view> candidates);

} // namespace zenthar::records
