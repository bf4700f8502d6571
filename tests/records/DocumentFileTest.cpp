#include "records/DocumentFile.h"

#include "support/FailingFileSystem.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace zenthar::records;
using zenthar::testing::contentsOf;
using zenthar::testing::CurrentDirectory;
using zenthar::testing::FailingFileSystem;
using zenthar::testing::FileStep;
using zenthar::testing::TempDir;

namespace fs = std::filesystem;

namespace {

std::vector<std::string> namesIn(const TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DocumentFile, AReplacementWritesTheWholeTextAndLeavesNoScratchFile)
{
    TempDir dir;
    const std::string path = dir.file("PATROL.ZRF");
    replaceDocumentFile(nativeFileSystem(), path, "first\n");
    EXPECT_EQ(contentsOf(path), "first\n");
    replaceDocumentFile(nativeFileSystem(), path, "the second, longer text\n");
    EXPECT_EQ(readDocumentFile(nativeFileSystem(), path), "the second, longer text\n");
    EXPECT_EQ(namesIn(dir), std::vector<std::string> {"PATROL.ZRF"});
    // An empty text is a file of no bytes.
    replaceDocumentFile(nativeFileSystem(), path, "");
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST(DocumentFile, AScratchNameAnotherProgramHoldsIsPassedOverAndLeftAlone)
{
    TempDir dir;
    const std::string path = dir.file("PATROL.ZRF");
    std::ofstream(dir.file(".PATROL.ZRF.1.tmp")) << "someone else's";
    replaceDocumentFile(nativeFileSystem(), path, "roster\n");
    EXPECT_EQ(contentsOf(path), "roster\n");
    EXPECT_EQ(contentsOf(dir.file(".PATROL.ZRF.1.tmp")), "someone else's");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string> {".PATROL.ZRF.1.tmp", "PATROL.ZRF"}));
    // Never the record files' scratch file.
    EXPECT_FALSE(fs::exists(dir.file("TEMP.DAT")));
}

TEST(DocumentFile, AFailureAtAnyStepLeavesTheFileAsItWasAndRemovesTheScratchFile)
{
    struct Case
    {
        const char* what;
        FileStep step;
        bool shortWrite = false;
    };
    const Case cases[] = {
        {"the scratch file cannot be created", FileStep::Open},
        {"the write fails", FileStep::Write},
        {"the disk fills up part way", FileStep::Write, true},
        {"the sync fails", FileStep::Sync},
        {"the close fails", FileStep::Close},
        {"the rename fails", FileStep::Rename},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("ARMY.TKF");
        std::ofstream(path, std::ios::binary) << "the force as it was\n";
        FailingFileSystem files;
        if (c.shortWrite)
            files.shortenAt(c.step, 1, 3);
        else
            files.failAt(c.step, 1, FileError(FileErrorCause::DiskFull));
        try {
            replaceDocumentFile(files, path, "a new force that never arrives\n");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.message(), "Disk full") << c.what;
        }
        EXPECT_EQ(contentsOf(path), "the force as it was\n") << c.what;
        EXPECT_EQ(namesIn(dir), std::vector<std::string> {"ARMY.TKF"}) << c.what;
    }
}

// Two copies of the program on one roster: the one still showing the older roster must not write over what
// the other saved meanwhile, nor over a copy a sync tool or the player put there.
TEST(DocumentFile, AKeptDocumentReplacesOnlyWhatItExpectsOrAFileThatIsGone)
{
    struct Case
    {
        const char* what;
        std::optional<std::string> onDisk; // none: the file is gone
        std::optional<std::string> expected;
        bool written;
    };
    const std::string read = "{\"title\": \"Patrol\", \"count\": 2}\n";
    const Case cases[] = {
        {"the file holds what was read", read, read, true},
        {"another program changed one byte", "{\"title\": \"Patrol\", \"count\": 3}\n", read, false},
        {"another program added to it", read + "{}\n", read, false},
        {"another program cut it short", read.substr(0, 10), read, false},
        {"another program emptied it", "", read, false},
        {"the file is gone: nothing is lost", std::nullopt, read, true},
        {"nothing expected: the player said to replace it", "someone else's", std::nullopt, true},
    };
    for (const Case& c : cases) {
        // With the folder's lock, and where the folder cannot be locked, with the check alone.
        for (const bool lockable : {true, false}) {
            const std::string where = std::string(c.what) + (lockable ? "" : ", no lock");
            TempDir dir;
            const std::string path = dir.file("PATROL.ZRF");
            if (c.onDisk)
                std::ofstream(path, std::ios::binary) << *c.onDisk;
            FailingFileSystem files;
            if (!lockable)
                files.cannotLock();
            try {
                replaceKeptDocument(files, path, "the roster on screen\n", c.expected);
                EXPECT_TRUE(c.written) << where << ": written";
            } catch (const FileError& error) {
                EXPECT_FALSE(c.written) << where << ": " << error.message();
                EXPECT_EQ(error.cause(), FileErrorCause::Changed) << where;
                EXPECT_EQ(error.message(), "The file was changed by another program") << where;
            }
            EXPECT_EQ(contentsOf(path), c.written ? "the roster on screen\n" : *c.onDisk) << where;
            EXPECT_EQ(files.count(FileStep::Lock), 1) << where;
            std::vector<std::string> expectedNames {"PATROL.ZRF"};
            if (lockable)
                expectedNames.insert(expectedNames.begin(), ".zenthar.lock");
            EXPECT_EQ(namesIn(dir), expectedNames) << where << ": no scratch file is left";
        }
    }
}

TEST(DocumentFile, AKeptDocumentIsCheckedAndWrittenUnderTheFoldersLock)
{
    TempDir dir;
    const std::string path = dir.file("ARMY.TKF");
    std::ofstream(path, std::ios::binary) << "the force as read\n";
    // Another program that tries to lock the folder while the check reads the file, or while the scratch
    // file is renamed over it, finds the lock held.
    FailingFileSystem files;
    int refused = 0;
    const auto otherProgram = [&] {
        try {
            lockFolderNatively(dir.path().string(), std::chrono::milliseconds(0));
        } catch (const FolderBusy&) {
            ++refused;
        }
    };
    files.runAt(FileStep::Open, 1, otherProgram);
    files.runAt(FileStep::Rename, 1, otherProgram);
    replaceKeptDocument(files, path, "the force on screen\n", std::string("the force as read\n"));
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(contentsOf(path), "the force on screen\n");

    // While another program holds it, nothing is checked or written: "Another program is writing ...".
    const std::unique_ptr<FolderLock> held = lockFolderNatively(dir.path().string(), std::chrono::milliseconds(0));
    ASSERT_NE(held, nullptr);
    files.setLockWait(std::chrono::milliseconds(50));
    EXPECT_THROW(replaceKeptDocument(files, path, "another force\n", std::string("the force on screen\n")), FolderBusy);
    EXPECT_EQ(contentsOf(path), "the force on screen\n");
}

TEST(DocumentFile, AFileLargerThanAnyDocumentIsRefusedUnread)
{
    TempDir dir;
    const std::string path = dir.file("HUGE.ZRF");
    fs::resize_file((std::ofstream(path), path), kDocumentBytes + 1);
    EXPECT_THROW(readDocumentFile(nativeFileSystem(), path), DocumentError);
    try {
        readDocumentFile(nativeFileSystem(), dir.file("NONE.ZRF"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), "File not found");
    }
}

TEST(DocumentFile, ALinkedFileIsKeptRelativeToTheDocumentWithSlashes)
{
    TempDir dir;
    fs::create_directories(dir.path() / "rosters" / "old");
    fs::create_directories(dir.path() / "ships");
    struct Case
    {
        const char* document;
        const char* data;
        const char* path;
    };
    const Case cases[] = {
        {"FLEET.ZRF", "FLEET.ZR2", "FLEET.ZR2"},
        {"rosters/PATROL.ZRF", "ships/FLEET.ZR2", "../ships/FLEET.ZR2"},
        {"rosters/old/PATROL.ZRF", "ships/FLEET.ZR2", "../../ships/FLEET.ZR2"},
        {"PATROL.ZRF", "ships/FLEET.ZR2", "ships/FLEET.ZR2"},
        {"rosters/./PATROL.ZRF", "rosters/../ships/FLEET.ZR2", "../ships/FLEET.ZR2"},
    };
    for (const Case& c : cases) {
        const LinkedFile link = linkFrom(dir.file(c.document), dir.file(c.data));
        EXPECT_EQ(link.Name, "FLEET.ZR2") << c.document;
        EXPECT_EQ(link.Path, c.path) << c.document;
    }
    // Names relative to the current directory count from there.
    const CurrentDirectory inside(dir.path() / "rosters");
    EXPECT_EQ(linkFrom("PATROL.ZRF", "../ships/FLEET.ZR2").Path, "../ships/FLEET.ZR2");
}

// Whether a file was found, and it is `expected` (compared as files: Windows writes its own separators).
::testing::AssertionResult leadsTo(const std::optional<std::string>& found, const std::string& expected)
{
    if (!found)
        return ::testing::AssertionFailure() << "nothing found, not " << expected;
    std::error_code ec;
    if (!fs::equivalent(*found, expected, ec))
        return ::testing::AssertionFailure() << *found << " found, not " << expected;
    return ::testing::AssertionSuccess();
}

TEST(DocumentFile, ALinkedFileIsFoundAtItsPathElseBesideTheDocument)
{
    TempDir dir;
    fs::create_directories(dir.path() / "rosters");
    fs::create_directories(dir.path() / "ships");
    std::ofstream(dir.file("ships/FLEET.ZR2")) << "ships";
    FileSystem& files = nativeFileSystem();
    const LinkedFile link {"FLEET.ZR2", "../ships/FLEET.ZR2"};
    const std::string roster = dir.file("rosters/PATROL.ZRF");
    EXPECT_TRUE(leadsTo(findLinkedFile(files, roster, link), dir.file("ships/FLEET.ZR2")));

    // The roster moved away from the ships: its path finds nothing, and nothing of the name is beside it.
    fs::create_directories(dir.path() / "far" / "elsewhere");
    const std::string moved = dir.file("far/elsewhere/PATROL.ZRF");
    EXPECT_EQ(findLinkedFile(files, moved, link), std::nullopt);
    // A copy of the ship file beside it is taken.
    std::ofstream(dir.file("far/elsewhere/FLEET.ZR2")) << "copy";
    EXPECT_TRUE(leadsTo(findLinkedFile(files, moved, link), dir.file("far/elsewhere/FLEET.ZR2")));
    // The path wins over a file beside the roster when it still leads to one.
    std::ofstream(dir.file("rosters/FLEET.ZR2")) << "beside";
    EXPECT_TRUE(leadsTo(findLinkedFile(files, roster, link), dir.file("ships/FLEET.ZR2")));

    // An absolute path, as across drives; a directory is no file.
    EXPECT_TRUE(leadsTo(findLinkedFile(files, moved, {"X.ZR2", fs::path(dir.file("ships/FLEET.ZR2")).generic_string()}),
        dir.file("ships/FLEET.ZR2")));
    fs::create_directories(dir.path() / "far" / "elsewhere" / "DIR.ZR2");
    EXPECT_EQ(findLinkedFile(files, moved, {"DIR.ZR2", "DIR.ZR2"}), std::nullopt);
#ifndef _WIN32 // Windows finds names in any letter case by itself
    // A name in another letter case, as in a folder copied from an older machine.
    EXPECT_EQ(findLinkedFile(files, roster, {"fleet.zr2", "../ships/fleet.zr2"}), dir.file("ships/FLEET.ZR2"));
#endif
}

TEST(DocumentFile, PointsAreWrittenAsPlayersWriteThem)
{
    const std::pair<std::int64_t, const char*> grouped[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1240, "1,240"},
        {-65535, "-65,535"}, {1234567890, "1,234,567,890"}, {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& [value, text] : grouped)
        EXPECT_EQ(groupedNumber(value), text);
    const std::pair<std::int64_t, const char*> hundredths[]
        = {{0, "0.00"}, {48990, "489.90"}, {-50, "-0.50"}, {186190, "1,861.90"}, {5, "0.05"}, {-100000, "-1,000.00"}};
    for (const auto& [value, text] : hundredths)
        EXPECT_EQ(hundredthsText(value), text);
    EXPECT_EQ(hundredthsText(186190, false), "1861.90");
}

TEST(DocumentFile, AnEntryIsFoundAtItsPositionElseByItsOneName)
{
    const std::vector<std::string> names {"Lancer", "Warden", "Lancer", "Shade", "lancer"};
    const auto at = [&](std::size_t position, std::string_view name) {
        return relocateEntry(
            names.size(), [&](std::size_t i) -> const std::string& { return names[i]; }, position, name);
    };
    EXPECT_EQ(at(2, "Warden"), 2u); // where it was
    EXPECT_EQ(at(3, "Lancer"), 3u); // at its position, though another has its name
    EXPECT_EQ(at(1, "Shade"), 4u); // moved: the one of its name
    EXPECT_EQ(at(4, "Lancer"), 0u); // moved, and two have its name
    EXPECT_EQ(at(9, "Warden"), 2u); // its position is past the end
    EXPECT_EQ(at(2, "LANCER"), 0u); // names compared as stored
    EXPECT_EQ(at(5, "Lancer "), 0u);
    EXPECT_EQ(listOfLines({2}), "2");
    EXPECT_EQ(listOfLines({2, 5, 7}), "2, 5 and 7");
}

} // namespace
