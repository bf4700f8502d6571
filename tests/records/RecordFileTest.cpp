#include "records/RecordFile.h"

#include "support/FailingFileSystem.h"
#include "support/TempDir.h"

#include <cerrno>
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

constexpr std::size_t R = 8;

void writeBytes(const std::string& path, std::size_t length, std::uint8_t fill = 0x11)
{
    std::ofstream out(path, std::ios::binary);
    const std::vector<char> bytes(length, static_cast<char>(fill));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const FileError& e) {
        return e.message();
    }
    return "no error";
}

} // namespace

TEST(RecordFile, NewFileHoldsOnlyTheHeaderAndGrowsByAppending)
{
    TempDir dir;
    RecordFile file;
    file.create(dir.file("NEW.ZR2"), R);
    std::vector<std::uint8_t> zeros(R, 0);
    file.write(zeros);
    EXPECT_EQ(file.size(), 1u); // record 0 only: no entries

    std::vector<std::uint8_t> entry(R, 0x42);
    file.seek(1);
    file.write(entry);
    EXPECT_EQ(file.size(), 2u);
    EXPECT_EQ(file.position(), 2u);
    file.close();
    EXPECT_EQ(std::filesystem::file_size(dir.file("NEW.ZR2")), 2 * R);

    file.openExisting(dir.file("NEW.ZR2"), R);
    std::vector<std::uint8_t> back(R, 0);
    file.seek(1);
    file.read(back);
    EXPECT_EQ(back, entry);
}

TEST(RecordFile, TrailingPartialRecordIsIgnoredAndCannotBeRead)
{
    TempDir dir;
    writeBytes(dir.file("odd.dat"), 2 * R + 5);
    RecordFile file;
    file.openExisting(dir.file("odd.dat"), R);
    EXPECT_EQ(file.size(), 2u);
    std::vector<std::uint8_t> buffer(R);
    file.seek(2);
    EXPECT_EQ(messageOf([&] { file.read(buffer); }), "Read beyond end of file");
    file.seek(7);
    EXPECT_EQ(messageOf([&] { file.read(buffer); }), "Read beyond end of file");
}

TEST(RecordFile, WritingPastTheEndLeavesAGapOfZeros)
{
    TempDir dir;
    RecordFile file;
    file.create(dir.file("gap.dat"), R);
    std::vector<std::uint8_t> entry(R, 0x77);
    file.seek(2);
    file.write(entry);
    EXPECT_EQ(file.size(), 3u);
    std::vector<std::uint8_t> gap(R, 0xFF);
    file.seek(0);
    file.read(gap);
    EXPECT_EQ(gap, std::vector<std::uint8_t>(R, 0));
}

TEST(RecordFile, OpenFailuresCarryTheirMessages)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "sub");
    RecordFile file;
    EXPECT_EQ(messageOf([&] { file.openExisting(dir.file("missing.ZR2"), R); }), "File not found");
    EXPECT_EQ(messageOf([&] { file.openExisting(dir.file("nodir/missing.ZR2"), R); }), "Invalid filename");
    EXPECT_EQ(messageOf([&] { file.create(dir.file("nodir/new.ZR2"), R); }), "Invalid filename");
    EXPECT_EQ(messageOf([&] { file.openExisting(dir.file("sub"), R); }), "File access denied");
    EXPECT_FALSE(file.isOpen());
}

TEST(RecordFile, CreatingANewFileNeverTouchesAnythingOfThatName)
{
    TempDir dir;
    RecordFile file;
    file.createNew(dir.file("NEW.ZR2"), R);
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), 0u);
    file.close();

    writeBytes(dir.file("FULL.ZR2"), 3 * R, 0x53);
    std::filesystem::create_directory(dir.path() / "DIR.ZR2");
    std::filesystem::create_symlink(dir.file("nowhere.ZR2"), dir.file("LINK.ZR2")); // dangling
    for (const char* name : {"NEW.ZR2", "FULL.ZR2", "DIR.ZR2", "LINK.ZR2"}) {
        try {
            file.createNew(dir.file(name), R);
            ADD_FAILURE() << name << " was created over";
        } catch (const FileError& e) {
            EXPECT_EQ(e.cause(), FileErrorCause::AlreadyExists) << name;
            EXPECT_EQ(e.message(), "I/O error " + std::to_string(EEXIST)) << name;
        }
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(std::filesystem::file_size(dir.file("NEW.ZR2")), 0u);
    EXPECT_EQ(std::filesystem::file_size(dir.file("FULL.ZR2")), 3 * R);
    EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere.ZR2"))); // the link led nowhere and still does
    EXPECT_EQ(messageOf([&] { file.createNew(dir.file("nodir/new.ZR2"), R); }), "Invalid filename");
}

TEST(RecordFile, ShortTransfersAreReadBeyondEndAndDiskFull)
{
    TempDir dir;
    writeBytes(dir.file("a.dat"), 3 * R);
    FailingFileSystem fs;
    fs.shortenAt(FileStep::Read, 1, R - 1);
    fs.shortenAt(FileStep::Write, 1, 3);
    RecordFile file(fs);
    file.openExisting(dir.file("a.dat"), R);
    std::vector<std::uint8_t> buffer(R);
    EXPECT_EQ(messageOf([&] { file.read(buffer); }), "Read beyond end of file");
    EXPECT_EQ(messageOf([&] { file.write(buffer); }), "Disk full");
}

TEST(RecordFile, UseOfAClosedHandleIsAnError)
{
    RecordFile file;
    std::vector<std::uint8_t> buffer(R);
    EXPECT_EQ(messageOf([&] { file.read(buffer); }), "I/O error 103");
    EXPECT_EQ(messageOf([&] { file.close(); }), "I/O error 103");
    EXPECT_NO_THROW(file.closeQuietly());
}

TEST(RecordFile, RelativeNamesResolveInTheCurrentDirectoryIgnoringCase)
{
    TempDir dir;
    CurrentDirectory here(dir.path());
    writeBytes("tk_wpns.dat", 2 * R);
    RecordFile file;
    file.openExisting("TK_WPNS.DAT", R);
    EXPECT_EQ(file.size(), 2u);
    EXPECT_EQ(file.name(), "tk_wpns.dat");
}

TEST(RecordFile, EraseAndRenameWorkOnTheClosedFile)
{
    TempDir dir;
    writeBytes(dir.file("one.dat"), R);
    RecordFile file;
    file.openExisting(dir.file("one.dat"), R);
    EXPECT_EQ(messageOf([&] { file.erase(); }), "I/O error 102");
    file.close();
    file.rename(dir.file("two.dat"));
    EXPECT_EQ(file.name(), dir.file("two.dat"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("two.dat")));
    file.erase();
    EXPECT_FALSE(std::filesystem::exists(dir.file("two.dat")));
    EXPECT_EQ(messageOf([&] { file.erase(); }), "File not found");
}
