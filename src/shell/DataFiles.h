#pragma once

#include "records/FileSystem.h"
#include "ships/ShipRecord.h"
#include "vehicles/VehicleRecord.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zenthar::shell {

/// The kinds of data file the program knows, each by its extension.
enum class DataFileKind
{
    Ships, // Zenthar ship designs
    XantorShips, // Xan'Tor ship designs: ship files under their own extension
    Vehicles, // Terrak vehicle designs
    Infantry, // Morvath infantry: named by the game, but without a record layout
};

struct DataFileFormat
{
    DataFileKind kind;
    const char* game; // the game system as the user picks it
    const char* extension;
    std::size_t recordSize; // 0: no record layout
};

inline constexpr DataFileFormat kDataFileFormats[] = {
    {DataFileKind::Ships, "Zenthar", ".ZR2", ships::kShipRecordSize},
    {DataFileKind::XantorShips, "Zenthar", ".ZR1", ships::kShipRecordSize},
    {DataFileKind::Vehicles, "Terrak", ".TK2", vehicles::kVehicleRecordSize},
    {DataFileKind::Infantry, "Morvath", ".MV2", 0},
};

/// The row of `kind` in kDataFileFormats.
const DataFileFormat& formatOf(DataFileKind kind);

#ifdef _WIN32
inline constexpr char kNativeSeparator = '\\';
#else
inline constexpr char kNativeSeparator = '/';
#endif

/// The full name of file `fileName` in `directory`: the directory, one separator, the file name. No
/// separator is added after a directory that already ends with one, as a root does ("C:\", "/").
std::string fileInDirectory(std::string_view directory, std::string_view fileName, char separator = kNativeSeparator);

/// The names (no directory) of the files in `directory` whose extension is `extension` in any letter case,
/// sorted alphabetically without regard to case. Directories are not files and are left out, however they
/// are named. A directory that cannot be read lists nothing. The directory is read through `fileSystem`.
std::vector<std::string> listDataFiles(
    const std::string& directory, std::string_view extension, records::FileSystem& fileSystem);

/// One line of a directory tree list.
struct DirectoryEntry
{
    std::string name; // what the line shows: the root's full name, else the directory's own name
    std::string path; // the directory's full path
    int depth = 0; // 0 for the root, one more for each level below it
    bool onPath = false; // the root, the directories above the list's directory and the list's directory
};

/// The lines of a directory tree list standing on the absolute path `directory`: the root, each directory
/// down to `directory` itself, then every subdirectory of `directory`, whatever its name ("." and ".."
/// excepted), sorted without regard to case. Links to directories count as subdirectories and keep their
/// own path. Subdirectories that cannot be read are simply not listed, and a directory that cannot be read
/// lists none. The directory is read through `fileSystem`.
std::vector<DirectoryEntry> directoryTree(const std::string& directory, records::FileSystem& fileSystem);

/// The process's current directory, as a full path: the path by which changeCurrentDirectory last entered
/// it, links kept, while the process still stands there; otherwise the directory's real path. A current
/// directory removed while the process stands in it is told by the path it had (which then names no
/// directory), or is empty when that is not known.
std::string currentDirectory();

/// `directory` itself when it is an existing directory, else its nearest parent that is one: the way back
/// to an existing folder from a directory that was removed. The root of the file system when nothing of
/// the path is left (an empty path included). Each directory is looked for through `fileSystem`.
std::string nearestExistingDirectory(const std::string& directory, records::FileSystem& fileSystem);

/// Whether `directory` names an existing directory (a link to one included) on `fileSystem`.
bool directoryExists(const std::string& directory, records::FileSystem& fileSystem);

/// Throws records::FileError "Invalid filename" unless `directory` is an existing directory on `fileSystem`:
/// a folder that was removed while in use is a path that cannot be found, in every window alike.
void requireDirectory(const std::string& directory, records::FileSystem& fileSystem);

/// Makes `directory` the process's current directory. The path is taken as the user went (a relative one
/// from currentDirectory()), normalised without resolving links ("a/link/.." is "a"), and is what
/// currentDirectory() tells afterwards. Throws records::FileError when it cannot be entered: "Invalid
/// filename" for a directory that does not exist (or is not a directory), "File access denied" for one the
/// user may not enter.
void changeCurrentDirectory(const std::string& directory);

/// Creates the new, empty data file of `kind` named `typedName` (exactly as typed, nothing trimmed or
/// checked) followed by the kind's extension, as a name relative to the current directory, and writes its
/// header record as zero bytes. Returns the name it created ("FLEET.ZR2").
/// Throws Error "<name> already exists" when anything of that name exists, even one made a moment before
/// (the file is created exclusively through `fileSystem`, so an existing one is never truncated),
/// Error "Morvath files are not supported" for a kind without a record layout, and records::FileError when
/// the file cannot be created or written; a file that was created but not fully written is removed again.
std::string createDataFile(
    DataFileKind kind, const std::string& typedName, records::FileSystem& fileSystem = records::nativeFileSystem());

} // namespace zenthar::shell
