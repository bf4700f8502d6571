#include "ships/ShipFile.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace zenthar::ships;
using zenthar::records::FileError;
using zenthar::testing::TempDir;

namespace {

// A ship file of record 0 plus one class per name.
std::string makeShipFile(const TempDir& dir, const std::vector<std::string>& names)
{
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
    file.write(2, ship);
    ship.Name = "Gamma";
    file.write(3, ship);
    EXPECT_EQ(file.shipCount(), 3);
    EXPECT_EQ(file.listNames(), (std::vector<std::string> {"Alpha", "Bravo", "Gamma"}));
}

TEST(ShipFile, DeletingMovesLaterClassesDown)
{
    TempDir dir;
    ShipFile file;
    file.open(makeShipFile(dir, {"One", "Two", "Three", "Four"}));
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
    EXPECT_EQ(std::filesystem::file_size(path), 96u);
}

TEST(ShipFile, FileShorterThanOneRecordFailsAtTheFirstPosition)
{
    TempDir dir;
    const std::string path = dir.file("SHORT.ZR2");
    std::ofstream(path, std::ios::binary) << "tiny";
    ShipFile file;
    file.open(path);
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
    EXPECT_FALSE(file.isOpen());
}
