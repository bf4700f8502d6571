/*
 * Checks the vehicle file class against real files in temporary directories: counting, listing,
 * reading, writing and deleting designs by position, and the state left behind when an operation
 * is refused or fails. The starting files are written with plain streams, not through the class; a
 * test then opens one, acts, and compares the object's answers and in places the bytes on disk.
 * Position 0 is the header, so designs run from 1 and a file without stray bytes is one record
 * longer than its design count.
 */
#include "vehicles/VehicleFile.h"

#include "records/Error.h"
#include "support/FailingFileSystem.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace zenthar::vehicles;
using zenthar::records::FileError;
using zenthar::records::FileErrorCause;
using zenthar::testing::contentsOf;
using zenthar::testing::FailingFileSystem;
using zenthar::testing::FileStep;
using zenthar::testing::TempDir;

namespace {

using Names = std::vector<std::string>;

// A vehicle file of a header record plus one design per name, and `tail` stray bytes after them.
std::string makeVehicleFile(const TempDir& dir, const Names& names, std::size_t tail = 0)
{
    const std::string path = dir.file("ARMOR.TK2");
    std::ofstream out(path, std::ios::binary);
    const VehicleRecordBytes header {};
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    for (const std::string& name : names) {
        VehicleRecord vehicle;
        vehicle.Name = name;
        // The size is the length of the name, so a record read back can be matched to its design:
        // "Mastiff" gives "7".
        vehicle.Size = std::to_string(name.size());
        const VehicleRecordBytes bytes = encodeVehicleRecord(vehicle);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    out << std::string(tail, 'x');
    return path;
}

// Turns the outcome into text, so a call that does not throw shows up as "no error" in the
// comparison. Only FileError is caught; another exception type goes on to the test.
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

TEST(VehicleFile, HeaderOnlyFileListsNothingAndTheFirstSaveIsRecordOne)
{
    TempDir dir;
    const std::string path = makeVehicleFile(dir, {});
    VehicleFile file;
    file.open(path);
    EXPECT_EQ(file.vehicleCount(), 0u);
    EXPECT_TRUE(file.listNames().empty());

    VehicleRecord vehicle;
    vehicle.Name = "Scout";
    vehicle.Reserved = {7, 9};
    file.write(1, vehicle);
    EXPECT_EQ(file.vehicleCount(), 1u);
    // Measured while the file is still open, so the write must already have reached it: header
    // plus one design is two records.
    EXPECT_EQ(std::filesystem::file_size(path), 2 * kVehicleRecordSize);
    EXPECT_EQ(file.read(1), vehicle);
}

TEST(VehicleFile, OverwritesInPlaceAndAppendsAtTheEnd)
{
    TempDir dir;
    VehicleFile file;
    file.open(makeVehicleFile(dir, {"Alpha", "Beta"}));
    VehicleRecord vehicle;
    vehicle.Name = "Bravo";
    file.write(2, vehicle);
    vehicle.Name = "Gamma";
    // With two designs, 3 is the count plus one, the one position past the end that a write
    // accepts.
    file.write(3, vehicle);
    EXPECT_EQ(file.vehicleCount(), 3u);
    EXPECT_EQ(file.listNames(), (Names {"Alpha", "Bravo", "Gamma"}));
}

TEST(VehicleFile, AWriteOutsideTheDesignsAndTheOneAfterThemIsRefusedAndWritesNothing)
{
    struct Case
    {
        Names names;
        std::uint32_t position;
    };
    const Case cases[] = {
        {{"Alpha", "Beta"}, 0}, // the header
        {{"Alpha", "Beta"}, 4}, // would leave record 3 unwritten
        {{}, 0},
        {{}, 2},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = makeVehicleFile(dir, c.names);
        const std::string before = contentsOf(path);
        VehicleFile file;
        file.open(path);
        VehicleRecord vehicle;
        vehicle.Name = "Intruder";
        try {
            file.write(c.position, vehicle);
            ADD_FAILURE() << "wrote position " << c.position;
        } catch (const zenthar::Error& e) {
            EXPECT_EQ(e.message(), "No vehicle selected") << c.position;
        }
        EXPECT_EQ(file.vehicleCount(), c.names.size()) << c.position;
        EXPECT_EQ(file.listNames(), c.names) << c.position;
        // Closing first lets anything still buffered reach the disk before the bytes are compared
        // with the copy taken earlier.
        file.close();
        EXPECT_EQ(std::filesystem::file_size(path), before.size()) << c.position;
        EXPECT_TRUE(contentsOf(path) == before) << "the file changed writing position " << c.position;
    }
}

TEST(VehicleFile, TrailingPartialRecordIsIgnored)
{
    TempDir dir;
    VehicleFile file;
    file.open(makeVehicleFile(dir, {"Hound", "Mastiff"}, 100));
    EXPECT_EQ(file.vehicleCount(), 2u);
    EXPECT_EQ(file.listNames(), (Names {"Hound", "Mastiff"}));
    EXPECT_EQ(file.read(2).Size, "7");
    // Position 3 would start at the 100 stray bytes, which do not fill a record, so the read runs
    // out of file.
    EXPECT_EQ(messageOf([&] { file.read(3); }), "Read beyond end of file");
}

TEST(VehicleFile, FileTooShortForItsHeaderCountsNoDesignsAndSavesAtPositionOne)
{
    TempDir dir;
    const std::string path = dir.file("SHORT.TK2");
    // Four bytes hold no whole record, not even the header, so the count must stop at 0 instead of
    // going below it. The temporary stream closes at the end of the statement, before the file is
    // opened.
    std::ofstream(path, std::ios::binary) << "tiny";
    VehicleFile file;
    file.open(path);
    EXPECT_EQ(file.vehicleCount(), 0u);
    EXPECT_TRUE(file.listNames().empty());
    VehicleRecord vehicle;
    vehicle.Name = "First";
    file.write(1, vehicle);
    EXPECT_EQ(file.listNames(), (Names {"First"}));
}

TEST(VehicleFile, DeletingMovesLaterDesignsDown)
{
    struct Case
    {
        Names before;
        std::uint32_t position;
        Names after;
    };
    const Case cases[] = {
        {{"One", "Two", "Three", "Four"}, 2, {"One", "Three", "Four"}},
        {{"One", "Two", "Three"}, 3, {"One", "Two"}},
        {{"One", "Two"}, 0, {"One", "Two"}}, // nothing current: every design is copied
        {{"One", "Two"}, 3, {"One", "Two"}}, // a new design not yet saved
        {{"Solo"}, 1, {}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = makeVehicleFile(dir, c.before);
        VehicleFile file;
        file.open(path);
        // Taking 2 out of four moves Three from 3 to 2 and Four from 4 to 3. A position that
        // matches no design, such as 0 or 3 in a file of two, removes nothing and is no error.
        file.remove(c.position);
        EXPECT_TRUE(file.isOpen());
        EXPECT_EQ(file.vehicleCount(), c.after.size()) << c.position;
        EXPECT_EQ(file.listNames(), c.after) << c.position;
        file.close();
        EXPECT_EQ(std::filesystem::file_size(path), (c.after.size() + 1) * kVehicleRecordSize);
    }
}

TEST(VehicleFile, FailedDeleteKeepsTheCountOfTheFileItLeaves)
{
    // A failure while copying leaves the file whole and open: its designs still count.
    {
        TempDir dir;
        FailingFileSystem fs;
        VehicleFile file(fs);
        file.open(makeVehicleFile(dir, {"One", "Two", "Three"}));
        // Steps are counted from the start, so the current count plus 2 picks the second write
        // made from here on, inside remove.
        fs.failAt(FileStep::Write, fs.count(FileStep::Write) + 2, FileError(FileErrorCause::DiskFull));
        EXPECT_EQ(messageOf([&] { file.remove(2); }), "Disk full");
        EXPECT_EQ(file.vehicleCount(), 3u);
        EXPECT_EQ(file.listNames(), (Names {"One", "Two", "Three"}));
    }
    // The rebuilt file failing to reopen leaves the handle closed: nothing is left to count.
    {
        TempDir dir;
        FailingFileSystem fs;
        VehicleFile file(fs);
        file.open(makeVehicleFile(dir, {"One", "Two", "Three"}));
        // The first open from here succeeds; the second, the reopening of the rebuilt file, fails.
        fs.failAt(FileStep::Open, fs.count(FileStep::Open) + 2, FileError(FileErrorCause::TooManyOpenFiles));
        EXPECT_EQ(messageOf([&] { file.remove(2); }), "Too many open files");
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.vehicleCount(), 0u);
    }
}

TEST(VehicleFile, MissingFileIsFileNotFound)
{
    TempDir dir;
    VehicleFile file;
    EXPECT_EQ(messageOf([&] { file.open(dir.file("GONE.TK2")); }), "File not found");
    EXPECT_FALSE(file.isOpen());
    // Asking a closed file for its count gives 0 and does not throw.
    EXPECT_EQ(file.vehicleCount(), 0u);
}
