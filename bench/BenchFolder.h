#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace zenthar::bench {

/// The benchmark program's own folder under the temporary directory, one per process, so that runs at the
/// same time never share a file; removed with everything in it when the program ends.
inline const std::filesystem::path& benchDirectory()
{
    struct Folder
    {
        std::filesystem::path path
            = std::filesystem::temp_directory_path() / ("zenthar-bench-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
    };
    static const Folder folder;
    return folder.path;
}

} // namespace zenthar::bench
