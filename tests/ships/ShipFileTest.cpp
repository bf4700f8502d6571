/*
 * Runs ShipFile against real files in temporary directories and checks class counts, names and
 * file sizes after writes, deletions and refused calls. A ship file is a row of 96-byte records:
 * record 0 is the header and classes start at position 1, so a class at position p begins at byte
 * 96 * p. Starting files are laid down with plain streams, and where classes are needed
 * makeShipFile encodes them, so ShipFile reads bytes it did not write itself. Several tests close
 * the ShipFile before they look at the bytes or the size on disk.
 */
#include "ships/ShipFile.h"

#include "records/Error.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace zenthar::ships;
using zenthar::records::FileError;
using zenthar::testing::contentsOf;
using zenthar::testing::TempDir;

namespace {

// A ship file of record 0 plus one class per name.
std::string makeShipFile(const TempDir& dir, const std::vector<std::string>& names)
{
    // The name is fixed and the stream truncates, so a second call with the same directory
    // replaces the first file.
    const std::string path = dir.file("FLEET.ZR2");
    std::ofstream out(path, std::ios::binary);
    const ShipRecordBytes header {};
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    for (const std::string& name : names) {
        ShipRecord ship;
        ship.Name = name;
        const ShipRecordBytes bytes = encodeShipRecord(ship);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // The stream is destroyed on return, which flushes it, so callers open a complete file.
    return path;
}

} // namespace

TEST(ShipFile, FreshFileListsNothingAndTheFirstSaveMakesItTwoRecords)
{
    TempDir dir;
    const std::string path = makeShipFile(dir, {});
    ShipFile file;
    file.open(path);
    EXPECT_EQ(file.shipCount(), 0);
    EXPECT_TRUE(file.listNames().empty());

    ShipRecord ship;
    ship.Name = "Lancer";
    ship.Weapons[2].Amount = static_cast<std::uint8_t>(300); // the low 8 bits of 300 are 44
    // With no classes yet, position 1 is the one just past the end, so this write appends. The
    // file grows from 96 to 2 * 96 = 192 bytes.
    file.write(1, ship);
    EXPECT_EQ(file.shipCount(), 1);
    EXPECT_EQ(std::filesystem::file_size(path), 192u);
    EXPECT_EQ(file.read(1).Weapons[2].Amount, 44);
}

TEST(ShipFile, OverwritesInPlaceAndAppendsAtTheEnd)
{
    TempDir dir;
    ShipFile file;
    file.open(makeShipFile(dir, {"Alpha", "Beta"}));
    ShipRecord ship;
    ship.Name = "Bravo";
    // Position 2 already holds Beta and is replaced in place; position 3, one past the two
    // classes, is the only place where the file may grow.
    file.write(2, ship);
    ship.Name = "Gamma";
    file.write(3, ship);
    EXPECT_EQ(file.shipCount(), 3);
    EXPECT_EQ(file.listNames(), (std::vector<std::string> {"Alpha", "Bravo", "Gamma"}));
}

TEST(ShipFile, AWriteOutsideTheClassesAndTheOneAfterThemIsRefusedAndWritesNothing)
{
    struct Case
    {
        std::vector<std::string> names;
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
        const std::string path = makeShipFile(dir, c.names);
        const std::string before = contentsOf(path);
        ShipFile file;
        file.open(path);
        ShipRecord ship;
        ship.Name = "Intruder";
        try {
            file.write(c.position, ship);
            // Records the failure without leaving the loop, so the count and byte comparisons
            // below still run for this case.
            ADD_FAILURE() << "wrote position " << c.position;
        } catch (const zenthar::Error& e) {
            EXPECT_EQ(e.message(), "No ship selected") << c.position;
        }
        EXPECT_EQ(file.shipCount(), static_cast<int>(c.names.size())) << c.position;
        // Closing first means that anything the object still held back would be on disk before the
        // bytes are compared.
        file.close();
        EXPECT_EQ(contentsOf(path), before) << c.position;
    }
}

TEST(ShipFile, AFileTooShortForItsHeaderTakesItsFirstClassAtPositionOne)
{
    TempDir dir;
    const std::string path = dir.file("SHORT.ZR2");
    // The temporary stream closes at the end of this statement, so the four bytes are on disk
    // before the open.
    std::ofstream(path, std::ios::binary) << "tiny";
    ShipFile file;
    file.open(path);
    ShipRecord ship;
    ship.Name = "Lancer";
    // Four bytes hold no whole record, yet position 1 stays the append position, as if the header
    // were there. Position 2 is refused and must not pad the file.
    EXPECT_THROW(file.write(2, ship), zenthar::Error);
    EXPECT_EQ(std::filesystem::file_size(path), 4u);
    file.write(1, ship);
    EXPECT_EQ(file.shipCount(), 1);
    EXPECT_EQ(file.read(1).Name, "Lancer");
}

TEST(ShipFile, DeletingMovesLaterClassesDown)
{
    TempDir dir;
    ShipFile file;
    file.open(makeShipFile(dir, {"One", "Two", "Three", "Four"}));
    // Three moves from position 3 to 2 and Four from 4 to 3, so positions stay without gaps and
    // any position a caller kept past the deleted one now names another class.
    file.remove(2);
    EXPECT_EQ(file.shipCount(), 3);
    EXPECT_EQ(file.listNames(), (std::vector<std::string> {"One", "Three", "Four"}));
}

TEST(ShipFile, DeletingTheOnlyShipLeavesTheHeaderAlone)
{
    TempDir dir;
    const std::string path = makeShipFile(dir, {"Solo"});
    ShipFile file;
    file.open(path);
    file.remove(1);
    EXPECT_EQ(file.shipCount(), 0);
    EXPECT_TRUE(file.listNames().empty());
    file.close();
    // Nothing follows the deleted class, so the file just shrinks from 192 bytes to the 96 of its
    // header.
    EXPECT_EQ(std::filesystem::file_size(path), 96u);
}

TEST(ShipFile, FileShorterThanOneRecordFailsAtTheFirstPosition)
{
    TempDir dir;
    const std::string path = dir.file("SHORT.ZR2");
    std::ofstream(path, std::ios::binary) << "tiny";
    ShipFile file;
    file.open(path);
    // The count is whole records less the header: 4 / 96 gives 0, and 0 - 1 is -1. A file with
    // just a header gives 0 and lists nothing, whereas this one makes listing throw.
    EXPECT_EQ(file.shipCount(), -1);
    try {
        file.listNames();
        ADD_FAILURE() << "listed a file without a header record";
    } catch (const FileError& e) {
        EXPECT_EQ(e.message(), "Read beyond end of file");
    }
}

TEST(ShipFile, MissingFileIsFileNotFound)
{
    TempDir dir;
    ShipFile file;
    try {
        file.open(dir.file("GONE.ZR2"));
        ADD_FAILURE();
    } catch (const FileError& e) {
        EXPECT_EQ(e.message(), "File not found");
    }
    // A failed open must leave the object closed, not half open.
    EXPECT_FALSE(file.isOpen());
}

TEST(ShipFile, ListsEveryClassOfAFileOfManyBlocksAndOnlyWholeRecords)
{
    // Two blocks and one class more, and then part of another record, which is no class.
    const std::size_t count = 2 * zenthar::records::recordsPerBlock(kShipRecordSize) + 1;
    std::vector<std::string> names;
    for (std::size_t i = 1; i <= count; ++i)
        names.push_back("Class " + std::to_string(i));
    TempDir dir;
    const std::string path = makeShipFile(dir, names);
    // 50 bytes are less than a record, so the division by 96 drops them and the count stays the
    // same.
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(50, '\x07');
    ShipFile file;
    file.open(path);
    EXPECT_EQ(file.shipCount(), static_cast<int>(count));
    EXPECT_EQ(file.listNames(), names);
}

TEST(ShipFile, ListedNamesReadAsTheWholeRecordReadsThem)
{
    struct Case
    {
        std::vector<std::uint8_t> field; // the name's short string as stored
        std::string name;
    };
    // The first byte is the stored length and the characters follow it. Bytes from 0x80 up are
    // Windows-1252 and come out as Unicode: 0x80 is the euro sign, while 0x8D, which has no
    // character there, becomes the control U+008D.
    const Case cases[] = {
        {{6, 'A', 0x80, 'b', 0xE9, 0x8D, 'c'}, "A\u20ACb\u00E9\u008Dc"}, // Windows-1252 among plain letters
        {{200, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't'},
            "abcdefghijklmnopqrst"}, // a length past the field: its 20 characters
        {{0, 'z', 'z'}, ""},
    };
    TempDir dir;
    const std::string path = dir.file("ODD.ZR2");
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(kShipRecordSize, '\0');
        for (const Case& c : cases) {
            ShipRecordBytes bytes {};
            // The longest field is 1 + 20 = 21 bytes and fills offsets 0 to 20 exactly, so it
            // stops short of the type byte at 21.
            std::copy(c.field.begin(), c.field.end(), bytes.begin());
            bytes[21] = 2; // a Merchant, so the record is more than a name
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    }
    ShipFile file;
    file.open(path);
    const std::vector<std::string> listed = file.listNames();
    // This has to stop the test on a mismatch, because the loop indexes cases by the size of the
    // list.
    ASSERT_EQ(listed.size(), std::size(cases));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i], cases[i].name) << i;
        // List index 0 is the class at position 1, hence the + 1.
        EXPECT_EQ(listed[i], file.read(static_cast<std::uint32_t>(i + 1)).Name) << i;
    }
}

TEST(ShipFile, AFileOfMoreClassesThanTheCountHoldsListsItsFirst65535)
{
    // The format counts classes in 16 bits: 65,536 classes taken in 16 bits would list none, 65,537 one.
    std::vector<std::string> names;
    for (int i = 1; i <= 65537; ++i)
        names.push_back("C" + std::to_string(i));
    TempDir dir;
    const std::string path = makeShipFile(dir, names);
    for (const int classes : {65535, 65536, 65537}) {
        // The extra 1 is the header record. The first pass cuts the file to 65,535 classes and the
        // later ones grow it again with zero bytes, so classes 65,536 and 65,537 lose their names;
        // the listing stops before them.
        std::filesystem::resize_file(path, (classes + 1u) * kShipRecordSize);
        ShipFile file;
        file.open(path, zenthar::records::Access::ReadOnly);
        EXPECT_EQ(file.shipCount(), classes);
        // shipCount follows the file size without a cap, while listedCount stops at 65,535, the
        // largest 16-bit number.
        EXPECT_EQ(file.listedCount(), 65535u);
        const std::vector<std::string> listed = file.listNames();
        ASSERT_EQ(listed.size(), 65535u) << classes << " classes";
        EXPECT_EQ(listed.front(), "C1");
        EXPECT_EQ(listed.back(), "C65535");
    }
}
