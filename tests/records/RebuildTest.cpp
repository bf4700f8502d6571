#include "records/Rebuild.h"

#include "support/FailingFileSystem.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

using namespace zenthar::records;
using zenthar::testing::contentsOf;
using zenthar::testing::CurrentDirectory;
using zenthar::testing::FailingFileSystem;
using zenthar::testing::fileBytes;
using zenthar::testing::FileStep;
using zenthar::testing::TempDir;

namespace {

constexpr std::size_t R = 6;

// A record file whose header is 0xAA bytes and whose entry i holds the number i (four bytes, little-endian)
// and then 0xEE bytes, so that files of many blocks still tell every entry apart.
void makeFile(const std::string& path, int entries)
{
    std::string bytes(R, '\xAA');
    for (int i = 1; i <= entries; ++i) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((i >> shift) & 0xFF);
        bytes.append(R - 4, '\xEE');
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The entry numbers of the open file, in order, read through the handle.
std::vector<int> entriesOf(RecordFile& file)
{
    const std::uint32_t records = file.size();
    std::vector<std::uint8_t> buffer(records > 1 ? (records - 1) * R : 0);
    file.readRecords(1, buffer);
    std::vector<int> values;
    for (std::size_t at = 0; at < buffer.size(); at += R)
        values.push_back(buffer[at] | buffer[at + 1] << 8 | buffer[at + 2] << 16 | buffer[at + 3] << 24);
    return values;
}

// The numbers 1 to `entries` but `deleted`.
std::vector<int> entriesBut(int entries, int deleted)
{
    std::vector<int> values;
    for (int i = 1; i <= entries; ++i) {
        if (i != deleted)
            values.push_back(i);
    }
    return values;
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

TEST(DeleteEntry, EntriesAroundBlockBoundariesAllSurviveInOrder)
{
    // The copy moves whole blocks: runs before and after the deleted entry that end exactly on a block,
    // one record short of it or one past it.
    const int B = static_cast<int>(recordsPerBlock(R));
    const int entries = 2 * B + 1;
    for (const int k : {1, B, B + 1, B + 2, 2 * B, entries}) {
        TempDir dir;
        const std::string name = dir.file("FLEET.ZR2");
        makeFile(name, entries);
        RecordFile file;
        file.openExisting(name, R);
        deleteEntry(file, static_cast<std::uint32_t>(k));
        EXPECT_EQ(entriesOf(file), entriesBut(entries, k)) << "deleting " << k;
        file.close();
        EXPECT_EQ(fileBytes(name).size(), std::size_t(entries) * R) << "deleting " << k;
    }
}

TEST(DeleteEntry, AFailureAtAnyStepLosesNoEntry)
{
    // Two files: four entries, where each run of the copy fits one block, and three blocks of entries with the
    // second block's middle one deleted, so that each run takes two blocks and failures also strike between
    // the blocks of one run.
    struct Fixture
    {
        int entries;
        int k;
    };
    const int B = static_cast<int>(recordsPerBlock(R));
    const Fixture fixtures[] = {{4, 2}, {3 * B, B + B / 2}};
    struct Step
    {
        FileStep step;
        int nth;
        bool shortened; // the transfer moves fewer bytes instead of failing
    };
    for (const Fixture& f : fixtures) {
        // Count the operations of a delete that succeeds. Each of them up to the rename is then made to fail
        // in turn: the one open is the scratch file's (the open after the rename, the reopen, is below).
        std::vector<Step> steps = {{FileStep::Open, 1, false}};
        {
            TempDir dir;
            const std::string name = dir.file("FLEET.ZR2");
            makeFile(name, f.entries);
            FailingFileSystem fs;
            RecordFile file(fs);
            file.openExisting(name, R); // an open and nothing else
            deleteEntry(file, static_cast<std::uint32_t>(f.k));
            for (const FileStep step :
                {FileStep::Read, FileStep::Write, FileStep::Sync, FileStep::Close, FileStep::Rename}) {
                for (int n = 1; n <= fs.count(step); ++n) {
                    steps.push_back({step, n, false});
                    if (step == FileStep::Read || step == FileStep::Write)
                        steps.push_back({step, n, true});
                }
            }
            if (f.entries > B) { // each run took more than one block
                EXPECT_GE(fs.count(FileStep::Read), 4);
            }
            ASSERT_EQ(entriesOf(file), entriesBut(f.entries, f.k));
        }
        for (const Step& s : steps) {
            const std::string where = std::to_string(f.entries) + " entries, step "
                + std::to_string(static_cast<int>(s.step)) + " #" + std::to_string(s.nth)
                + (s.shortened ? " shortened" : "");
            TempDir dir;
            const std::string name = dir.file("FLEET.ZR2");
            makeFile(name, f.entries);
            const auto before = fileBytes(name);
            FailingFileSystem fs;
            RecordFile file(fs);
            file.openExisting(name, R);
            if (s.shortened) {
                fs.shortenAt(s.step, fs.count(s.step) + s.nth, R / 2);
            } else {
                fs.failAt(s.step, fs.count(s.step) + s.nth, FileError(FileErrorCause::DiskFull));
            }
            try {
                deleteEntry(file, static_cast<std::uint32_t>(f.k));
                ADD_FAILURE() << "no failure at " << where;
            } catch (const FileError& e) {
                const bool shortRead = s.shortened && s.step == FileStep::Read;
                EXPECT_EQ(e.message(), shortRead ? "Read beyond end of file" : "Disk full") << where;
            }
            EXPECT_TRUE(file.isOpen()) << where;
            EXPECT_EQ(fileBytes(name), before) << where;
            EXPECT_EQ(entriesOf(file), entriesBut(f.entries, 0)) << where;
            EXPECT_FALSE(std::filesystem::exists(dir.file("TEMP.DAT"))) << where;
        }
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

#ifndef _WIN32 // symbolic links and POSIX permissions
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

TEST(DeleteEntry, AScratchNameThatIsTheDataFileItselfIsNeverTheScratchFile)
{
    // Creating the scratch file over the data file would cut the very file being copied. The data file is
    // TEMP.DAT under another name (a symbolic or a hard link beside it) or under its own name.
    namespace fs = std::filesystem;
    enum class Kind
    {
        SymbolicLink,
        HardLink,
        ItsOwnName,
    };
    for (const Kind kind : {Kind::SymbolicLink, Kind::HardLink, Kind::ItsOwnName}) {
        TempDir dir;
        const std::string temp = dir.file("TEMP.DAT");
        makeFile(temp, 3);
        std::string name = temp;
        if (kind == Kind::SymbolicLink) {
            name = dir.file("FLEET.ZR2");
            fs::create_symlink("TEMP.DAT", name);
        } else if (kind == Kind::HardLink) {
            name = dir.file("FLEET.ZR2");
            fs::create_hard_link(temp, name);
        }
        RecordFile file;
        file.openExisting(name, R);
        deleteEntry(file, 2);
        const std::string where = "kind " + std::to_string(static_cast<int>(kind));
        EXPECT_EQ(entriesOf(file), (std::vector<int> {1, 3})) << where;
        file.close();
        EXPECT_EQ(fileBytes(name).size(), 3 * R) << where;
        if (kind == Kind::SymbolicLink) {
            EXPECT_TRUE(fs::is_symlink(name));
        }
        // The other name of a hard link keeps the file as it was.
        if (kind == Kind::HardLink) {
            EXPECT_EQ(fileBytes(temp).size(), 4 * R);
        }
        EXPECT_FALSE(fs::exists(dir.file("TEMP1.DAT"))) << where;
    }
}

TEST(DeleteEntry, AFileOfAScratchNameThatIsNotTheDataFileIsNeverRemovedOrWritten)
{
    // TEMP1.DAT to TEMP9.DAT stand in for TEMP.DAT where that name is the data file itself, and TEMP.DAT is
    // taken only under the folder's lock (no other delete can be writing it then): whatever else holds
    // those names is the user's, or another delete's that runs without a lock, and stays as it is.
    namespace fs = std::filesystem;
    struct Case
    {
        const char* what;
        bool dataIsTemp; // the data file is TEMP.DAT
        bool locked;
        std::vector<std::string> present; // files of scratch names there before the delete
        std::vector<std::string> kept; // of those, the ones left byte for byte
    };
    const Case cases[] = {
        {"TEMP.DAT is the data file, TEMP1.DAT a player's", true, true, {"TEMP1.DAT"}, {"TEMP1.DAT"}},
        {"the same without a lock", true, false, {"TEMP1.DAT", "TEMP2.DAT"}, {"TEMP1.DAT", "TEMP2.DAT"}},
        {"a leftover TEMP.DAT under the lock", false, true, {"TEMP.DAT"}, {}},
        {"TEMP.DAT of a delete that runs without a lock", false, false, {"TEMP.DAT", "TEMP1.DAT"},
            {"TEMP.DAT", "TEMP1.DAT"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string name = dir.file(c.dataIsTemp ? "TEMP.DAT" : "FLEET.ZR2");
        makeFile(name, 3);
        for (const std::string& other : c.present)
            std::ofstream(dir.file(other)) << "a player's notes in " << other;
        FailingFileSystem files;
        if (!c.locked)
            files.cannotLock();
        RecordFile file(files);
        file.openExisting(name, R);
        deleteEntry(file, 2);
        EXPECT_EQ(entriesOf(file), (std::vector<int> {1, 3})) << c.what;
        file.close();
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string leaf = entry.path().filename().string();
            if (leaf != fs::path(name).filename().string() && leaf != kLockFileName)
                left.push_back(leaf);
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.kept) << c.what;
        for (const std::string& other : c.kept)
            EXPECT_EQ(contentsOf(dir.file(other)), "a player's notes in " + other) << c.what;
    }
}

TEST(DeleteEntry, RefusesWhenEveryScratchNameIsTheDataFile)
{
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string name = dir.file("FLEET.ZR2");
    makeFile(name, 3);
    fs::create_hard_link(name, dir.file("TEMP.DAT"));
    for (char digit = '1'; digit <= '9'; ++digit)
        fs::create_hard_link(name, dir.file(std::string("TEMP") + digit + ".DAT"));
    const auto before = fileBytes(name);
    RecordFile file;
    file.openExisting(name, R);
    try {
        deleteEntry(file, 1);
        ADD_FAILURE() << "the delete went ahead";
    } catch (const FileError& e) {
        EXPECT_EQ(e.message(), "File access denied");
    }
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(fileBytes(name), before);
}

TEST(DeleteEntry, AScratchNameThatIsALinkIsRemovedAndNeverWrittenThrough)
{
    namespace fs = std::filesystem;
    for (const bool dangling : {false, true}) {
        TempDir dir;
        TempDir elsewhere;
        const std::string unrelated = elsewhere.file("NOTES.TXT");
        if (!dangling)
            std::ofstream(unrelated) << "a player's notes";
        fs::create_symlink(unrelated, dir.file("TEMP.DAT"));
        const std::string name = dir.file("FLEET.ZR2");
        makeFile(name, 3);
        RecordFile file;
        file.openExisting(name, R);
        deleteEntry(file, 1);
        EXPECT_EQ(entriesOf(file), (std::vector<int> {2, 3})) << "dangling " << dangling;
        EXPECT_FALSE(fs::is_symlink(name)) << "dangling " << dangling;
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("TEMP.DAT")))) << "dangling " << dangling;
        if (dangling) {
            EXPECT_FALSE(fs::exists(unrelated));
        } else {
            EXPECT_EQ(contentsOf(unrelated), "a player's notes");
        }
    }
}
#endif
