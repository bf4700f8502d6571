// The machine's file system as the folder lists see it: what each name in a folder leads to, and why a
// folder cannot be listed.
#include "records/FileSystem.h"

#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace zenthar::records;
using zenthar::testing::TempDir;
using zenthar::testing::Unprivileged;

namespace fs = std::filesystem;

namespace {

void touch(const fs::path& path)
{
    std::ofstream out(path, std::ios::binary);
}

#ifndef _WIN32
std::vector<DirectoryItem> sortedListing(const fs::path& directory)
{
    std::vector<DirectoryItem> items = nativeFileSystem().listDirectory(directory.string());
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return items;
}
#endif

std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const FileError& error) {
        return error.message();
    }
    return "no error";
}

} // namespace

#ifndef _WIN32 // symbolic links, FIFOs
TEST(NativeFileSystem, ListsEveryNameWithWhatItLeadsToFollowingLinks)
{
    TempDir dir;
    const fs::path here = dir.path() / "HERE";
    fs::create_directories(here / "SHIPS");
    fs::create_directory(dir.path() / "ELSEWHERE");
    touch(dir.path() / "ELSEWHERE" / "INSIDE.TK2");
    touch(here / "FLEET.ZR2");
    touch(dir.path() / "ARMY.TK2");
    fs::create_directory_symlink(dir.path() / "ELSEWHERE", here / "TO_FOLDER");
    fs::create_symlink(dir.path() / "ARMY.TK2", here / "TO_FILE");
    fs::create_symlink(dir.path() / "NOWHERE", here / "DANGLING");
    ASSERT_EQ(mkfifo((here / "PIPE").c_str(), 0600), 0);

    const std::vector<DirectoryItem> expected = {
        {"DANGLING", false, false}, // leads nowhere: neither
        {"FLEET.ZR2", true, false},
        {"PIPE", false, false}, // a FIFO is no regular file
        {"SHIPS", false, true},
        {"TO_FILE", true, false},
        {"TO_FOLDER", false, true},
    };
    EXPECT_EQ(sortedListing(here), expected);
    // A linked folder is listed through the link.
    EXPECT_EQ(sortedListing(here / "TO_FOLDER"), (std::vector<DirectoryItem> {{"INSIDE.TK2", true, false}}));

    const struct
    {
        fs::path path;
        bool directory;
    } cases[] = {
        {here, true},
        {here / "TO_FOLDER", true},
        {here / "FLEET.ZR2", false},
        {here / "TO_FILE", false},
        {here / "DANGLING", false},
        {here / "PIPE", false},
        {here / "MISSING", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nativeFileSystem().isDirectory(c.path.string()), c.directory) << c.path;
}
#endif

TEST(NativeFileSystem, AFolderThatCannotBeListedSaysWhy)
{
    TempDir dir;
    touch(dir.path() / "FLEET.ZR2");
    const struct
    {
        fs::path folder;
        const char* message;
    } cases[] = {
        {dir.path() / "MISSING", "Invalid filename"}, // as for a folder that cannot be entered
        {dir.path() / "MISSING" / "DEEPER", "Invalid filename"},
        {dir.path() / "FLEET.ZR2", "Invalid filename"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { nativeFileSystem().listDirectory(c.folder.string()); }), c.message) << c.folder;

#ifndef _WIN32 // a folder's permissions do not keep anyone out on Windows
    fs::create_directory(dir.path() / "LOCKED");
    touch(dir.path() / "LOCKED" / "INSIDE.ZR2");
    fs::create_directory(dir.path() / "BLIND");
    touch(dir.path() / "BLIND" / "INSIDE.ZR2");
    chmod((dir.path() / "LOCKED").c_str(), 0);
    chmod((dir.path() / "BLIND").c_str(), 0444); // its names can be read, but nothing behind them

    {
        const Unprivileged ordinaryUser; // the superuser reads any folder
        EXPECT_EQ(
            errorOf([&] { nativeFileSystem().listDirectory((dir.path() / "LOCKED").string()); }), "File access denied");
        EXPECT_EQ(sortedListing(dir.path() / "BLIND"), (std::vector<DirectoryItem> {{"INSIDE.ZR2", false, false}}));
    }
    // Open again, so that the folders can be cleared away.
    chmod((dir.path() / "LOCKED").c_str(), 0700);
    chmod((dir.path() / "BLIND").c_str(), 0700);
#endif
}
