#include "records/GameData.h"

#include <filesystem>
#include <system_error>

namespace zenthar::records {

namespace fs = std::filesystem;

namespace {

// The name under which `path` exists, in any letter case, or an empty string when nothing is there.
std::string existingName(const std::string& path, FileSystem& fileSystem)
{
    const std::string found = fileSystem.resolveExisting(path);
    std::error_code ec;
    return fs::exists(fs::path(found), ec) ? found : std::string();
}

} // namespace

std::string findGameDataFile(const std::string& fileName, const std::string& programDataFolder, FileSystem& fileSystem)
{
    if (std::string here = existingName(fileName, fileSystem); !here.empty())
        return here;
    if (!programDataFolder.empty()) {
        const std::string installed = (fs::path(programDataFolder) / fs::path(fileName)).string();
        if (std::string there = existingName(installed, fileSystem); !there.empty())
            return there;
    }
    return fileName;
}

std::string programDataFolder(const std::string& executableFolder, std::initializer_list<std::string_view> candidates)
{
    for (const std::string_view candidate : candidates) {
        const fs::path folder = (fs::path(executableFolder) / fs::path(candidate)).lexically_normal();
        std::error_code ec;
        if (fs::is_directory(folder, ec)) {
            std::string full = folder.string();
            // "bin/../share/zenthar/" normalises with a trailing separator; the folder is named without one.
            if (full.size() > 1 && (full.back() == '/' || full.back() == '\\'))
                full.pop_back();
            return full;
        }
    }
    return {};
}

} // namespace zenthar::records
