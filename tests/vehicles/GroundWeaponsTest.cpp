#include "vehicles/GroundWeapons.h"

#include "records/Error.h"
#include "records/FileSystem.h"
#include "records/RecordFile.h"
#include "support/FailingFileSystem.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace zenthar::vehicles;
using zenthar::records::FileError;
using zenthar::records::OpenMode;
using zenthar::testing::CurrentDirectory;
using zenthar::testing::FailingFileSystem;
using zenthar::testing::FileStep;
using zenthar::testing::TempDir;

namespace {

// The record laid out by hand from the offset table: bytes 0..6 unread, then the six short strings.
GroundWeaponRecordBytes handLaidEntry()
{
    GroundWeaponRecordBytes b {};
    auto put = [&b](std::size_t at, const std::string& text) {
        b[at] = static_cast<std::uint8_t>(text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            b[at + 1 + i] = static_cast<std::uint8_t>(text[i]);
    };
    put(7, "24\"");
    put(11, "36\"");
    put(15, ""); // no long-range band
    put(19, "ALL");
    put(32, "RED+YELLOW");
    put(45, "");
    return b;
}

GroundWeaponEntry sameEntry()
{
    return {"24\"", "36\"", "", "ALL", "RED+YELLOW", ""};
}

// A ground weapons file whose entry i has the close range text "<i>".
void makeWeaponsFile(const std::string& path, std::uint32_t records)
{
    std::ofstream out(path, std::ios::binary);
    for (std::uint32_t i = 0; i < records; ++i) {
        GroundWeaponEntry entry;
        entry.CloseRange = std::to_string(i);
        entry.LongChits = "LONG " + std::to_string(i);
        const GroundWeaponRecordBytes bytes = encodeGroundWeaponEntry(entry);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
}

std::string messageOf(std::uint32_t index, const std::string& fileName)
{
    try {
        readGroundWeapon(index, fileName);
    } catch (const FileError& e) {
        return e.message();
    }
    return "no error";
}

} // namespace

TEST(GroundWeapons, EntryCodecMatchesTheLayout)
{
    EXPECT_EQ(encodeGroundWeaponEntry(sameEntry()), handLaidEntry());
    GroundWeaponRecordBytes b = handLaidEntry();
    b[0] = 6; // the unread head may hold anything
    b[3] = 'Q';
    EXPECT_EQ(decodeGroundWeaponEntry(b), sameEntry());
}

TEST(GroundWeapons, TextsAreCutToTheirFields)
{
    const GroundWeaponEntry entry {"1234", "", "", "ABCDEFGHIJKLMN", "", "ABCDEFGHIJKLMNOP"};
    const GroundWeaponRecordBytes b = encodeGroundWeaponEntry(entry);
    EXPECT_EQ(b[7], 3);
    EXPECT_EQ(b[11], 0); // the cut range stays inside its own field
    EXPECT_EQ(b[19], 12);
    EXPECT_EQ(b[45], 14);
    const GroundWeaponEntry back = decodeGroundWeaponEntry(b);
    EXPECT_EQ(back.CloseRange, "123");
    EXPECT_EQ(back.CloseChits, "ABCDEFGHIJKL");
    EXPECT_EQ(back.LongChits, "ABCDEFGHIJKLMN");
}

TEST(GroundWeapons, ReadsTheRecordAtTheIndexFromTheCurrentDirectory)
{
    TempDir dir;
    makeWeaponsFile(dir.file("tk_wpns.dat"), 29); // copied from a machine that wrote lower case
    CurrentDirectory here(dir.path());
    EXPECT_EQ(readGroundWeapon(1).CloseRange, "1");
    const GroundWeaponEntry heavyMissile = readGroundWeapon(groundWeaponEntryOfMissile(2));
    EXPECT_EQ(heavyMissile.CloseRange, "28");
    EXPECT_EQ(heavyMissile.LongChits, "LONG 28");
}

TEST(GroundWeapons, MissingOrShortFileFailsWithTheFileErrors)
{
    TempDir dir;
    EXPECT_EQ(messageOf(1, dir.file("TK_WPNS.DAT")), "File not found");
    makeWeaponsFile(dir.file("TK_WPNS.DAT"), 27); // the missile entries are missing
    EXPECT_EQ(messageOf(26, dir.file("TK_WPNS.DAT")), "no error");
    EXPECT_EQ(messageOf(27, dir.file("TK_WPNS.DAT")), "Read beyond end of file");
    std::ofstream(dir.file("TK_WPNS.DAT"), std::ios::app) << std::string(59, 'x'); // one byte short of 28
    EXPECT_EQ(messageOf(27, dir.file("TK_WPNS.DAT")), "Read beyond end of file");
}

TEST(GroundWeapons, EachLookupOpensAndClosesTheFile)
{
    TempDir dir;
    makeWeaponsFile(dir.file("TK_WPNS.DAT"), 29);
    FailingFileSystem fs;
    readGroundWeapon(3, dir.file("TK_WPNS.DAT"), fs);
    readGroundWeapon(4, dir.file("TK_WPNS.DAT"), fs);
    EXPECT_EQ(fs.count(FileStep::Open), 2);
    EXPECT_EQ(fs.count(FileStep::Close), 2);
    EXPECT_EQ(fs.count(FileStep::Read), 2);
    // A lookup past the end fails and still leaves no file open.
    EXPECT_THROW(readGroundWeapon(40, dir.file("TK_WPNS.DAT"), fs), FileError);
    EXPECT_EQ(fs.count(FileStep::Open), 3);
    EXPECT_EQ(fs.count(FileStep::Close), 3);
}

namespace {

// The machine's files, noting how each was opened.
class ModeRecordingFileSystem : public FailingFileSystem
{
public:
    std::vector<OpenMode> modes;
    std::unique_ptr<zenthar::records::OpenFile> open(const std::string& path, OpenMode mode) override
    {
        modes.push_back(mode);
        return FailingFileSystem::open(path, mode);
    }
};

TEST(GroundWeapons, AWriteProtectedFileIsReadAndNeverOpenedForWriting)
{
    TempDir dir;
    const std::string path = dir.file("TK_WPNS.DAT");
    makeWeaponsFile(path, 29);
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); // 0444

    ModeRecordingFileSystem files;
    EXPECT_EQ(readGroundWeapon(5, path, files).CloseRange, "5");
    EXPECT_EQ(readGroundWeapon(groundWeaponEntryOfMissile(1), path, files).LongChits, "LONG 27");
    EXPECT_EQ(files.modes, (std::vector<OpenMode> {OpenMode::ExistingReadOnly, OpenMode::ExistingReadOnly}));

    // The protection is real: opening the file to change it fails for a user whom permissions bind.
#ifndef _WIN32 // see RecordFile.AFileOpenedForReadingOnlyIsReadButNeverWritten
    {
        const zenthar::testing::Unprivileged ordinaryUser;
        zenthar::records::RecordFile file;
        EXPECT_THROW(file.openExisting(path, kGroundWeaponRecordSize), FileError);
    }
#endif
}

} // namespace
