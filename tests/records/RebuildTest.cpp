#include "records/Rebuild.h"

#include "support/FailingFileSystem.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

using namespace zenthar::records;
using zenthar::testing::CurrentDirectory;
using zenthar::testing::FailingFileSystem;
using zenthar::testing::FileStep;
using zenthar::testing::TempDir;

namespace {

constexpr std::size_t R = 6;

// A record file whose header is 0xAA bytes and whose entry i is R bytes of value i.
void makeFile(const std::string& path, int entries)
{
    std::ofstream out(path, std::ios::binary);
    out.write(std::string(R, '\xAA').data(), R);
    for (int i = 1; i <= entries; ++i)
        out.write(std::string(R, static_cast<char>(i)).data(), R);
}

// The entry values of the open file, in order, read through the handle.
std::vector<int> entriesOf(RecordFile& file)
{
    std::vector<int> values;
    std::vector<std::uint8_t> buffer(R);
    for (std::uint32_t i = 1; i + 1 <= file.size(); ++i) {
        file.seek(i);
        file.read(buffer);
        values.push_back(buffer[0]);
    }
    return values;
}

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(DeleteEntry, RemovesOneEntryAndKeepsTheOrder)
{
    struct Case
    {
        int entries;
        std::uint32_t k;
        std::vector<int> left;
    };
    const Case cases[] = {
        {1, 1, {}},
        {4, 2, {1, 3, 4}},
        {4, 1, {2, 3, 4}},
        {4, 4, {1, 2, 3}},
        {3, 0, {1, 2, 3}}, // no entry current: everything is copied
        {3, 4, {1, 2, 3}}, // a new entry not yet saved
        {3, 9, {1, 2, 3}},
        {0, 1, {}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string name = dir.file("FLEET.ZR2");
        makeFile(name, c.entries);
        RecordFile file;
        file.openExisting(name, R);
        deleteEntry(file, c.k);
        ASSERT_TRUE(file.isOpen());
        EXPECT_EQ(file.name(), name);
        EXPECT_EQ(entriesOf(file), c.left) << c.entries << " entries, deleting " << c.k;
        EXPECT_FALSE(std::filesystem::exists(dir.file("TEMP.DAT")));
    }
}

TEST(DeleteEntry, HeaderOfTheRebuiltFileIsZerosAndTheOnlyEntryLeavesOneRecord)
{
    TempDir dir;
    const std::string name = dir.file("ONE.ZR2");
    makeFile(name, 1);
    RecordFile file;
    file.openExisting(name, R);
    deleteEntry(file, 1);
    file.close();
    EXPECT_EQ(fileBytes(name), std::vector<std::uint8_t>(R, 0));
}

TEST(DeleteEntry, ScratchFileLivesBesideTheDataFileAndALeftoverIsOverwritten)
{
    TempDir data;
    TempDir elsewhere;
    CurrentDirectory here(elsewhere.path());
    std::ofstream(elsewhere.file("TEMP.DAT")) << "someone else's";
    std::ofstream(data.file("TEMP.DAT")) << "left over from an earlier run, much longer than one record";
    const std::string name = data.file("FLEET.ZR2");
    makeFile(name, 3);
    RecordFile file;
    file.openExisting(name, R);
    deleteEntry(file, 3);
    EXPECT_EQ(entriesOf(file), (std::vector<int> {1, 2}));
    EXPECT_FALSE(std::filesystem::exists(data.file("TEMP.DAT")));
    EXPECT_EQ(std::filesystem::file_size(elsewhere.file("TEMP.DAT")), 14u); // untouched
}

TEST(DeleteEntry, AFailureAtAnyStepLosesNoEntry)
{
    // With 4 entries and entry 2 deleted, the rebuild opens once (the scratch file), reads 3 entries,
    // writes 4 records, syncs once, closes twice, renames once and, after the rename, opens again.
    struct Step
    {
        FileStep step;
        int nth;
    };
    const Step steps[] = {
        {FileStep::Open, 1},
        {FileStep::Read, 1},
        {FileStep::Read, 3},
        {FileStep::Write, 1},
        {FileStep::Write, 4},
        {FileStep::Sync, 1},
        {FileStep::Close, 1},
        {FileStep::Close, 2},
        {FileStep::Rename, 1},
    };
    for (const Step& s : steps) {
        TempDir dir;
        const std::string name = dir.file("FLEET.ZR2");
        makeFile(name, 4);
        const auto before = fileBytes(name);
        FailingFileSystem fs;
        RecordFile file(fs);
        file.openExisting(name, R);
        fs.failAt(s.step, fs.count(s.step) + s.nth, FileError(FileErrorCause::DiskFull));
        try {
            deleteEntry(file, 2);
            ADD_FAILURE() << "no failure at step " << static_cast<int>(s.step) << " #" << s.nth;
        } catch (const FileError& e) {
            EXPECT_EQ(e.message(), "Disk full");
        }
        EXPECT_TRUE(file.isOpen()) << static_cast<int>(s.step) << " #" << s.nth;
        EXPECT_EQ(fileBytes(name), before) << static_cast<int>(s.step) << " #" << s.nth;
        EXPECT_EQ(entriesOf(file), (std::vector<int> {1, 2, 3, 4}));
        EXPECT_FALSE(std::filesystem::exists(dir.file("TEMP.DAT")));
    }
}

TEST(DeleteEntry, AShortWriteOfTheScratchFileIsDiskFullAndHarmless)
{
    TempDir dir;
    const std::string name = dir.file("FLEET.ZR2");
    makeFile(name, 3);
    FailingFileSystem fs;
    RecordFile file(fs);
    file.openExisting(name, R);
    fs.shortenAt(FileStep::Write, 2, 2);
    EXPECT_THROW(deleteEntry(file, 1), FileError);
    EXPECT_EQ(entriesOf(file), (std::vector<int> {1, 2, 3}));
}

TEST(DeleteEntry, AFailedReopenAfterTheRenameLeavesTheDeleteDoneAndTheFileClosed)
{
    TempDir dir;
    const std::string name = dir.file("FLEET.ZR2");
    makeFile(name, 3);
    FailingFileSystem fs;
    RecordFile file(fs);
    file.openExisting(name, R);
    fs.failAt(FileStep::Open, fs.count(FileStep::Open) + 2, FileError(FileErrorCause::TooManyOpenFiles));
    EXPECT_THROW(deleteEntry(file, 2), FileError);
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(std::filesystem::exists(dir.file("TEMP.DAT")));
    file.openExisting(name, R);
    EXPECT_EQ(entriesOf(file), (std::vector<int> {1, 3}));
}

TEST(DeleteEntry, TheRebuiltFileKeepsItsPermissionsAndItsLink)
{
    namespace fs = std::filesystem;
    TempDir data;
    TempDir links;
    const std::string real = data.file("FLEET.ZR2");
    makeFile(real, 3);
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string link = links.file("FLEET.ZR2");
    fs::create_symlink(real, link);

    RecordFile file;
    file.openExisting(link, R);
    deleteEntry(file, 1);
    EXPECT_EQ(entriesOf(file), (std::vector<int> {2, 3}));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(fs::file_size(real), 3 * R);
    EXPECT_FALSE(fs::exists(data.file("TEMP.DAT")));
    EXPECT_FALSE(fs::exists(links.file("TEMP.DAT")));
}
