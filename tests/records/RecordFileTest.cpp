#include "records/RecordFile.h"

#include "support/FailingFileSystem.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace zenthar::records;
using zenthar::testing::CurrentDirectory;
using zenthar::testing::FailingFileSystem;
using zenthar::testing::FileStep;
using zenthar::testing::TempDir;
using zenthar::testing::Unprivileged;

namespace {

// The record size in bytes passed to each open and create here. A length of 2 * R + 5 is thus 21
// bytes: two whole records and five bytes of a third.
constexpr std::size_t R = 8;

// Replaces whatever file had that name, so the result is exactly the given length. The stream
// closes on return, which is why a RecordFile opened next sees the bytes. Binary mode keeps
// Windows from widening a fill byte of 0x0A.
void writeBytes(const std::string& path, std::size_t length, std::uint8_t fill = 0x11)
{
    std::ofstream out(path, std::ios::binary);
    const std::vector<char> bytes(length, static_cast<char>(fill));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Success yields "no error", so a call that wrongly succeeds shows up as a mismatch. An exception
// of another type is not caught and fails the test by itself.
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
    // A newly created file stands at record 0, so this first write needs no seek.
    std::vector<std::uint8_t> zeros(R, 0);
    file.write(zeros);
    EXPECT_EQ(file.size(), 1u); // record 0 only: no entries

    std::vector<std::uint8_t> entry(R, 0x42);
    file.seek(1);
    file.write(entry);
    EXPECT_EQ(file.size(), 2u);
    // A write advances the position by one record, here from 1 to 2.
    EXPECT_EQ(file.position(), 2u);
    file.close();
    EXPECT_EQ(std::filesystem::file_size(dir.file("NEW.ZR2")), 2 * R);

    // Opening the file again makes the comparison below cover what reached the disk, not what the
    // first handle knew.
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
    // Record 2 would be bytes 16 to 23, but the file ends after byte 20. The seek itself succeeds;
    // it is the read that fails.
    file.seek(2);
    EXPECT_EQ(messageOf([&] { file.read(buffer); }), "Read beyond end of file");
    // Here no byte of the record exists, and the error is the same as for a partial one.
    file.seek(7);
    EXPECT_EQ(messageOf([&] { file.read(buffer); }), "Read beyond end of file");
}

TEST(RecordFile, WritingPastTheEndLeavesAGapOfZeros)
{
    TempDir dir;
    RecordFile file;
    file.create(dir.file("gap.dat"), R);
    std::vector<std::uint8_t> entry(R, 0x77);
    // The file is still empty, so this write lands on bytes 16 to 23 and brings records 0 and 1
    // into being, which makes the size 3.
    file.seek(2);
    file.write(entry);
    EXPECT_EQ(file.size(), 3u);
    // Filled with 0xFF so that the zeros expected below can only have come from the read.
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
    // The message tells a missing file from a missing directory: the first has a directory to look
    // in, the second does not.
    EXPECT_EQ(messageOf([&] { file.openExisting(dir.file("missing.ZR2"), R); }), "File not found");
    EXPECT_EQ(messageOf([&] { file.openExisting(dir.file("nodir/missing.ZR2"), R); }), "Invalid filename");
    EXPECT_EQ(messageOf([&] { file.create(dir.file("nodir/new.ZR2"), R); }), "Invalid filename");
    EXPECT_EQ(messageOf([&] { file.openExisting(dir.file("sub"), R); }), "File access denied");
    // One object went through the four failures above, so this also shows that none of them left
    // it half open.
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
    std::vector<const char*> names {"NEW.ZR2", "FULL.ZR2", "DIR.ZR2"};
#ifndef _WIN32 // symbolic links
    // The link's own name is taken although its target does not exist. A creation that followed
    // the link would make nowhere.ZR2, which is checked after the loop.
    std::filesystem::create_symlink(dir.file("nowhere.ZR2"), dir.file("LINK.ZR2")); // dangling
    names.push_back("LINK.ZR2");
#endif
    for (const char* name : names) {
        // Caught here rather than through messageOf because the cause is checked as well as the
        // text.
        try {
            file.createNew(dir.file(name), R);
            ADD_FAILURE() << name << " was created over";
        } catch (const FileError& e) {
            EXPECT_EQ(e.cause(), FileErrorCause::AlreadyExists) << name;
            EXPECT_EQ(e.message(), "I/O error " + std::to_string(EEXIST)) << name;
        }
        EXPECT_FALSE(file.isOpen());
    }
    // The lengths are as they were before the attempts, 0 and 24 bytes, so neither file was
    // truncated or written.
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
    // The file holds three whole records, so the read error can only come from the transfer
    // stopping at 7 of 8 bytes. The write likewise takes 3 of 8 and counts as a full disk.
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
    // closeQuietly is the form for cleanup: on a handle that is not open it does nothing visible,
    // where close throws.
    EXPECT_NO_THROW(file.closeQuietly());
}

TEST(RecordFile, RelativeNamesResolveInTheCurrentDirectoryIgnoringCase)
{
    TempDir dir;
    // Declared after dir, so it is destroyed first, before the directory it refers to.
    CurrentDirectory here(dir.path());
    writeBytes("tk_wpns.dat", 2 * R);
    RecordFile file;
    file.openExisting("TK_WPNS.DAT", R);
    EXPECT_EQ(file.size(), 2u);
#ifndef _WIN32 // where names ignore case anyway, the file is simply found under the name asked for
    // The name becomes the spelling found on disk, not the one passed in.
    EXPECT_EQ(file.name(), "tk_wpns.dat");
#endif
}

TEST(RecordFile, EraseAndRenameWorkOnTheClosedFile)
{
    TempDir dir;
    writeBytes(dir.file("one.dat"), R);
    RecordFile file;
    file.openExisting(dir.file("one.dat"), R);
    // Erasing needs a closed file; on an open one it fails with 102, and the file stays, as the
    // rename below depends on it.
    EXPECT_EQ(messageOf([&] { file.erase(); }), "I/O error 102");
    file.close();
    // The object keeps its name after close. Rename moves the file and takes over the new name, so
    // the erase that follows removes two.dat.
    file.rename(dir.file("two.dat"));
    EXPECT_EQ(file.name(), dir.file("two.dat"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("two.dat")));
    file.erase();
    EXPECT_FALSE(std::filesystem::exists(dir.file("two.dat")));
    EXPECT_EQ(messageOf([&] { file.erase(); }), "File not found");
}

TEST(RecordFile, BlockReadsTakeWholeRecordsAndStopOnlyWhereAllowed)
{
    // Three whole records of 0x01, 0x02, 0x03 bytes and a partial fourth.
    TempDir dir;
    {
        // The inner block closes the stream, so its bytes are written out before the file is
        // opened for reading.
        std::ofstream out(dir.file("block.dat"), std::ios::binary);
        for (char fill : {'\x01', '\x02', '\x03'})
            out << std::string(R, fill);
        out << std::string(5, '\x04');
    }
    struct Case
    {
        std::uint32_t first;
        std::size_t records; // asked for
        ReadExtent extent;
        std::size_t got; // records read
        std::string message; // "" where it succeeds
    };
    // Record 2 is the last whole one. Asking for two records from there fails under Whole, as only
    // 5 bytes of record 3 exist, while UpToEnd returns the one.
    const Case cases[] = {
        {0, 3, ReadExtent::Whole, 3, ""},
        {1, 2, ReadExtent::Whole, 2, ""},
        {0, 0, ReadExtent::Whole, 0, ""},
        {2, 2, ReadExtent::Whole, 0, "Read beyond end of file"}, // the second is only part of a record
        {3, 1, ReadExtent::Whole, 0, "Read beyond end of file"},
        {2, 2, ReadExtent::UpToEnd, 1, ""},
        {1, 9, ReadExtent::UpToEnd, 2, ""},
        {3, 1, ReadExtent::UpToEnd, 0, ""}, // a partial record does not count
        {9, 2, ReadExtent::UpToEnd, 0, ""},
    };
    RecordFile file;
    file.openExisting(dir.file("block.dat"), R);
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.first) + "+" + std::to_string(c.records);
        // No successful case ends at position 7, so finding 7 afterwards proves that a failed read
        // left the position alone.
        file.seek(7);
        // The buffer's length is what tells readRecords how many records are wanted; an empty
        // buffer asks for none and succeeds.
        std::vector<std::uint8_t> buffer(c.records * R, 0xFF);
        std::size_t got = 0;
        EXPECT_EQ(messageOf([&] { got = file.readRecords(c.first, buffer, c.extent); }),
            c.message.empty() ? "no error" : c.message)
            << where;
        if (!c.message.empty()) {
            EXPECT_EQ(file.position(), 7u) << where; // a failed read moves nowhere
            continue;
        }
        EXPECT_EQ(got, c.got) << where;
        // This holds even when nothing was read: starting at 9, past the end, leaves the position
        // at 9.
        EXPECT_EQ(file.position(), c.first + c.got) << where;
        // Each record is filled with its number plus one. Starting at record 1, byte 8 belongs to
        // record 2, so 1 + 8 / 8 + 1 gives the expected 3.
        for (std::size_t i = 0; i < got * R; ++i)
            ASSERT_EQ(buffer[i], c.first + i / R + 1) << where << " byte " << i;
    }
}

TEST(RecordFile, BlockWritesExtendTheFileAndReadBackAsSingleRecords)
{
    TempDir dir;
    RecordFile file;
    file.create(dir.file("blocks.dat"), R);
    std::vector<std::uint8_t> records(3 * R);
    // Bytes count up from 0 to 23, so the three records differ and a block written at the wrong
    // offset would show.
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = static_cast<std::uint8_t>(i);
    file.writeRecords(2, records); // records 0 and 1 become a gap of zeros
    EXPECT_EQ(file.position(), 5u);
    EXPECT_EQ(file.size(), 5u);
    std::vector<std::uint8_t> one(R);
    file.seek(1);
    file.read(one);
    EXPECT_EQ(one, std::vector<std::uint8_t>(R, 0));
    // Record 3 is the second of the block that began at record 2, hence bytes 8 to 15 of the
    // source.
    file.seek(3);
    file.read(one);
    EXPECT_EQ(one, std::vector<std::uint8_t>(records.begin() + R, records.begin() + 2 * R));
}

TEST(RecordFile, ShortOrFailedBlockTransfersAreReadBeyondEndAndDiskFull)
{
    TempDir dir;
    writeBytes(dir.file("a.dat"), 4 * R);
    FailingFileSystem fs;
    // Of 24 bytes asked for, 17 arrive. The first read wants the whole block and fails; the
    // second, allowed to stop at the end, rounds 17 / 8 down to 2 records.
    fs.shortenAt(FileStep::Read, 1, 2 * R + 1); // two records and a byte of three
    fs.shortenAt(FileStep::Read, 2, 2 * R + 1);
    fs.shortenAt(FileStep::Write, 1, 3 * R - 1);
    // Unlike a short write, an error thrown by the file system keeps its own message instead of
    // becoming "Disk full".
    fs.failAt(FileStep::Write, 2, FileError(FileErrorCause::AccessDenied));
    RecordFile file(fs);
    file.openExisting(dir.file("a.dat"), R);
    std::vector<std::uint8_t> buffer(3 * R);
    EXPECT_EQ(messageOf([&] { file.readRecords(0, buffer); }), "Read beyond end of file");
    EXPECT_EQ(file.readRecords(0, buffer, ReadExtent::UpToEnd), 2u);
    EXPECT_EQ(messageOf([&] { file.writeRecords(0, buffer); }), "Disk full");
    EXPECT_EQ(messageOf([&] { file.writeRecords(0, buffer); }), "File access denied");

    RecordFile closed;
    EXPECT_EQ(messageOf([&] { closed.readRecords(0, buffer); }), "I/O error 103");
    EXPECT_EQ(messageOf([&] { closed.writeRecords(0, buffer); }), "I/O error 103");
}

namespace {

TEST(RecordFile, AFileOpenedForReadingOnlyIsReadButNeverWritten)
{
    TempDir dir;
    const std::string path = dir.file("FLEET.ZR2");
    writeBytes(path, 3 * R, 0x22);
    std::filesystem::permissions(path,
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);

    RecordFile file;
    file.openExisting(path, R, Access::ReadOnly);
    EXPECT_EQ(file.size(), 3u);
    std::vector<std::uint8_t> record(R);
    file.seek(2);
    file.read(record);
    EXPECT_EQ(record, std::vector<std::uint8_t>(R, 0x22));
    // Record 1 lies inside the file, so the refusal comes from the access mode and not from the
    // position.
    file.seek(1);
    EXPECT_THROW(file.write(record), FileError);
    file.close();
    EXPECT_EQ(std::filesystem::file_size(path), 3 * R);

    // Opening it to change it is refused to a user whom permissions bind. (Windows keeps a read-only
    // file from every user, but Wine, which runs these tests off Windows, leaves that to the host.)
#ifndef _WIN32
    {
        // Confined to its own block, so the guard ends before dir is destroyed.
        const Unprivileged ordinaryUser;
        EXPECT_EQ(messageOf([&] { file.openExisting(path, R); }), "File access denied");
    }
#endif
}

} // namespace

TEST(RecordFile, TellsWhetherTheOpenFileIsStillTheOneItsNameLeadsTo)
{
    namespace fs = std::filesystem;
    struct Case
    {
        const char* what;
        const char* opened;
        std::function<void(const TempDir&)> meanwhile;
        const char* message;
    };
    std::vector<Case> cases = {
        {"untouched", "SHIPS.ZR2", [](const TempDir&) {}, "no error"},
        {"written by another program", "SHIPS.ZR2", [](const TempDir& d) { writeBytes(d.file("SHIPS.ZR2"), 3 * R); },
            "no error"},
    };
#ifndef _WIN32 // Windows refuses to rename, delete or replace an open file, or to remove its folder
    cases.insert(cases.end(), {
        {"renamed in other letters", "SHIPS.ZR2",
            [](const TempDir& d) { fs::rename(d.file("SHIPS.ZR2"), d.file("ships.zr2")); }, "no error"},
        {"moved away", "SHIPS.ZR2", [](const TempDir& d) { fs::rename(d.file("SHIPS.ZR2"), d.file("MOVED.ZR2")); },
            "File not found"},
        {"deleted", "SHIPS.ZR2", [](const TempDir& d) { fs::remove(d.file("SHIPS.ZR2")); }, "File not found"},
        {"replaced by a copy of itself", "SHIPS.ZR2",
            [](const TempDir& d) {
                fs::copy_file(d.file("SHIPS.ZR2"), d.file("COPY.ZR2"));
                fs::rename(d.file("COPY.ZR2"), d.file("SHIPS.ZR2"));
            },
            "The file was changed by another program"},
        {"its directory gone", "sub/INNER.ZR2", [](const TempDir& d) { fs::remove_all(d.file("sub")); },
            "Invalid filename"},
    });
#endif
#ifndef _WIN32 // symbolic links
    cases.push_back({"reached through a link", "LINK.ZR2", [](const TempDir&) {}, "no error"});
    cases.push_back({"the link pointed elsewhere", "LINK.ZR2",
        [](const TempDir& d) {
            fs::remove(d.file("LINK.ZR2"));
            fs::create_symlink(d.file("sub/INNER.ZR2"), d.file("LINK.ZR2"));
        },
        "The file was changed by another program"});
#endif
    for (const Case& c : cases) {
        TempDir dir;
        writeBytes(dir.file("SHIPS.ZR2"), 2 * R);
        fs::create_directory(dir.file("sub"));
        writeBytes(dir.file("sub/INNER.ZR2"), 2 * R);
#ifndef _WIN32
        fs::create_symlink(dir.file("SHIPS.ZR2"), dir.file("LINK.ZR2"));
#endif
        RecordFile file;
        file.openExisting(dir.file(c.opened), R);
        c.meanwhile(dir);
        EXPECT_EQ(messageOf([&] { file.requireStillAtName(); }), c.message) << c.what;
    }
    RecordFile closed;
    EXPECT_EQ(messageOf([&] { closed.requireStillAtName(); }), "I/O error 103");
}
