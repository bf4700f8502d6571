#include "shell/DataFiles.h"

#include "records/FileNames.h"
#include "records/RecordFile.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace zenthar::shell {

using records::endsWithIgnoringCase;
using records::lessIgnoringCase;

const DataFileFormat& formatOf(DataFileKind kind)
{
    for (const DataFileFormat& format : kDataFileFormats) {
        if (format.kind == kind)
            return format;
    }
    return kDataFileFormats[0]; // unreachable: every kind has its row
}

std::string fileInDirectory(std::string_view directory, std::string_view fileName, char separator)
{
    std::string full(directory);
    if (full.empty() || full.back() != separator)
        full += separator;
    full += fileName;
    return full;
}

namespace {

// What a folder list shows of a directory that cannot be read: nothing. Whether it is there at all is told
// by requireDirectory, where the window wants it said.
std::vector<records::DirectoryItem> itemsIn(const std::string& directory, records::FileSystem& fileSystem)
{
    try {
        return fileSystem.listDirectory(directory);
    } catch (const records::FileError&) {
        return {};
    }
}

} // namespace

std::vector<std::string> listDataFiles(
    const std::string& directory, std::string_view extension, records::FileSystem& fileSystem)
{
    std::vector<std::string> names;
    for (records::DirectoryItem& item : itemsIn(directory, fileSystem)) {
        if (item.isFile && endsWithIgnoringCase(item.name, extension))
            names.push_back(std::move(item.name));
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

std::vector<DirectoryEntry> directoryTree(const std::string& directory, records::FileSystem& fileSystem)
{
    std::vector<DirectoryEntry> entries;
    const fs::path target(directory);
    fs::path walked = target.root_path();
    int depth = 0;
    entries.push_back({walked.string(), walked.string(), depth, true});
    for (const fs::path& part : target.relative_path()) {
        if (part.empty() || part == ".")
            continue; // a trailing separator or a "." adds no level
        walked /= part;
        entries.push_back({part.string(), walked.string(), ++depth, true});
    }

    std::vector<DirectoryEntry> below;
    for (const records::DirectoryItem& item : itemsIn(walked.string(), fileSystem)) {
        if (item.isDirectory)
            below.push_back({item.name, (walked / item.name).string(), depth + 1, false});
    }
    std::sort(below.begin(), below.end(),
        [](const DirectoryEntry& a, const DirectoryEntry& b) { return lessIgnoringCase(a.name, b.name); });
    entries.insert(entries.end(), below.begin(), below.end());
    return entries;
}

namespace {

// The current directory as the user reached it, through any links on the way. The operating system keeps
// only the directory itself (its real path), which may lie on quite another branch of the tree.
std::string& navigatedDirectory()
{
    static std::string path;
    return path;
}

} // namespace

// The name the current directory had, when it was removed while the process stands in it. Linux still
// tells it, marked as deleted; elsewhere it is not known.
std::string removedCurrentDirectory()
{
#ifdef __linux__
    std::error_code ec;
    std::string name = fs::read_symlink("/proc/self/cwd", ec).string();
    constexpr std::string_view kDeleted = " (deleted)";
    if (!ec && name.ends_with(kDeleted))
        name.resize(name.size() - kDeleted.size());
    return ec ? std::string() : name;
#else
    return std::string();
#endif
}

std::string currentDirectory()
{
    std::error_code ec;
    const fs::path real = fs::current_path(ec);
    const std::string& navigated = navigatedDirectory();
    if (ec) // removed while the process stands in it: the way the user went there is the best name left
        return navigated.empty() ? removedCurrentDirectory() : navigated;
    // Only while the process still stands where the user went: anything else may have moved it since.
    std::error_code sameError;
    if (!navigated.empty() && fs::equivalent(navigated, real, sameError) && !sameError)
        return navigated;
    return real.string();
}

std::string nearestExistingDirectory(const std::string& directory, records::FileSystem& fileSystem)
{
    fs::path candidate = fs::path(directory).lexically_normal();
    if (!candidate.has_filename() && candidate.has_relative_path())
        candidate = candidate.parent_path(); // "/games/data/" is "/games/data"
    while (!candidate.empty()) {
        if (fileSystem.isDirectory(candidate.string()))
            return candidate.string();
        if (!candidate.has_relative_path())
            break; // a root that is not there (a drive taken away)
        candidate = candidate.parent_path();
    }
    return fs::path("/").make_preferred().string();
}

bool directoryExists(const std::string& directory, records::FileSystem& fileSystem)
{
    return !directory.empty() && fileSystem.isDirectory(directory);
}

void requireDirectory(const std::string& directory, records::FileSystem& fileSystem)
{
    if (!directoryExists(directory, fileSystem))
        throw records::FileError(records::FileErrorCause::InvalidFilename);
}

void changeCurrentDirectory(const std::string& directory)
{
    fs::path target(directory);
    if (target.is_relative())
        target = fs::path(currentDirectory()) / target;
    target = target.lexically_normal();
    if (!target.has_filename() && target != target.root_path())
        target = target.parent_path(); // "/games/data/" is "/games/data"

    std::error_code ec;
    fs::current_path(target, ec);
    if (!ec) {
        navigatedDirectory() = target.string();
        return;
    }
    // A directory that is not there is a path that cannot be found, not a missing file.
    if (ec == std::errc::no_such_file_or_directory)
        throw records::FileError(records::FileErrorCause::InvalidFilename);
    throw records::fileErrorFromErrorCode(ec, directory);
}

std::string createDataFile(DataFileKind kind, const std::string& typedName, records::FileSystem& fileSystem)
{
    const DataFileFormat& format = formatOf(kind);
    const std::string name = typedName + format.extension;
    if (format.recordSize == 0)
        throw Error(std::string(format.game) + " files are not supported");

    // A file (or anything else) of this name already holds someone's data: the file is created only where
    // nothing has the name, in the one step that looks, so nothing is ever cut to a header record.
    records::RecordFile file(fileSystem);
    try {
        file.createNew(name, format.recordSize);
    } catch (const records::FileError& error) {
        if (error.cause() == records::FileErrorCause::AlreadyExists)
            throw Error(name + " already exists");
        throw;
    }
    try {
        const std::vector<std::uint8_t> header(format.recordSize, 0);
        file.seek(0);
        file.write(header);
        file.close();
    } catch (const records::FileError&) {
        // The file did not exist before: leave no half-made file that would block the next attempt.
        file.closeQuietly();
        try {
            fileSystem.remove(name);
        } catch (const records::FileError&) { }
        throw;
    }
    return name;
}

} // namespace zenthar::shell
