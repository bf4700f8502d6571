// A whole file through zrtool, as a player might hand it any file: every command that reads a file, on the
// same bytes (ships as both factions' editors load them, fleet points, vehicles, ground weapons), in one of
// the three formats.
#include "tool/Usage.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// A file of this process's own, written for every input and removed after it.
std::string scratchFile()
{
    return (std::filesystem::temp_directory_path() / ("zenthar-fuzz-" + std::to_string(getpid()) + ".dat")).string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = scratchFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const char* formats[] = {"--json", "--csv", nullptr};
    const char* format = formats[size % 3];
    const std::vector<std::vector<std::string>> runs = {
        {"ships", file},
        {"ships", file, "--xantor", "--opt", "beam,xantor,mass18,mass36,armor"},
        {"fleet", file, "1:3", "2:65535", "100:1"},
        {"vehicles", file},
        {"weapons", file},
    };
    for (std::vector<std::string> args : runs) {
        if (format)
            args.emplace_back(format);
        std::ostringstream out;
        std::ostringstream err;
        (void)zenthar::tool::runZrtool(args, out, err);
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return 0;
}
