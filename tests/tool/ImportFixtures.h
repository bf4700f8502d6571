#pragma once

// What the import tests build their documents from: small files listed by zrtool itself, the entries cut out
// of a listing to be put into documents of other shapes, and zrtool run as a process of its own.

#include "records/FileSystem.h"
#include "ships/ShipRecord.h"
#include "ships/ShipRecordConversion.h"
#include "ships/ShipRules.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zenthar::testing {

inline void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// A record as the ship editor stores it: the stored values loaded, then saved.
inline ships::ShipRecord asSaved(
    const ships::ShipRecord& record, const ships::FactionRules& faction, const ships::OptionalRules& options = {})
{
    ships::ShipSheet sheet;
    ships::loadSheet(sheet, record, faction, options);
    ships::ShipRecord saved = record;
    ships::storeSheet(saved, record.Name, sheet, faction);
    return saved;
}

/// The names a folder holds, but for the folder's write lock (a file that every writer of the folder makes
/// once and leaves there).
inline std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.path().filename() != records::kLockFileName)
            names.insert(item.path().filename().string());
    }
    return names;
}

/// The entries of a listing as its text holds them, without the brackets of their list.
inline std::string entriesIn(const std::string& listing)
{
    const std::string open = "\"entries\": [";
    const std::size_t from = listing.find(open);
    const std::size_t to = listing.rfind(']');
    if (from == std::string::npos || to == std::string::npos || to < from + open.size()) {
        ADD_FAILURE() << "no entries in " << listing;
        return {};
    }
    return listing.substr(from + open.size(), to - from - open.size());
}

#ifndef _WIN32
/// zrtool run as a process: its exit status (128 + the signal that ended it), and the most memory it held.
struct ProcessRun
{
    int status = -1;
    long peakKilobytes = 0;
};

/// Runs zrtool (ZENTHAR_ZRTOOL) with `args`, its standard input from the file `input` (closed when empty)
/// and its standard output and error into the file `output`. The process is forked, not spawned: a spawned
/// one shares this process's memory until it starts zrtool, and counts its peak as zrtool's. Forked, its
/// peak is at least what this process holds when it forks (a test that weighs the peak allows for that).
inline ProcessRun runZrtoolProcess(
    const std::vector<std::string>& args, const std::string& input, const std::string& output)
{
    std::vector<std::string> words {ZENTHAR_ZRTOOL};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    ProcessRun run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0)
            ::_exit(127);
        ::close(out);
        const int in = input.empty() ? -1 : ::open(input.c_str(), O_RDONLY);
        if (!input.empty() && (in < 0 || ::dup2(in, 0) < 0))
            ::_exit(127);
        ::close(input.empty() ? 0 : in);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage
    { };
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) {
        ADD_FAILURE() << "cannot run " << ZENTHAR_ZRTOOL;
        return run;
    }
    run.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    run.peakKilobytes = usage.ru_maxrss; // kilobytes on Linux
    return run;
}

/// The memory this process holds now, in kilobytes (0 where the system does not say).
inline long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}
#endif

} // namespace zenthar::testing
