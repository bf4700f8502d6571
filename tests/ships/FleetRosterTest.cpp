/*
 * Exercises loading ship classes from a file into a roster, and summing cost times amount in a
 * tally. The roster tests write a list of classes to a ship file in a temporary folder and load it
 * back, so the input list doubles as the expected result. The tally tests need no file: they feed
 * lines to one tally and check each result against 64-bit arithmetic.
 */
#include "ships/FleetRoster.h"

#include "ships/ShipRecord.h"
#include "support/FailingFileSystem.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace zenthar::ships;
using zenthar::records::FileError;
using zenthar::records::FileErrorCause;
using zenthar::testing::FailingFileSystem;
using zenthar::testing::FileStep;
using zenthar::testing::TempDir;

namespace {

// A ship file of record 0 plus one class per entry.
std::string makeShipFile(const TempDir& dir, const std::vector<RosterClass>& classes)
{
    std::vector<ShipRecord> ships;
    for (const RosterClass& entry : classes) {
        ShipRecord ship;
        ship.Name = entry.Name;
        ship.Cost = entry.Cost;
        ship.Mass = 18;
        ships.push_back(ship);
    }
    return zenthar::testing::writeShipFile(dir, ships);
}

// Name and cost both follow a number counted from 1, so a lost or swapped class shows up in a
// comparison: the third is "Class 3" at cost 30. The cast keeps the cost intact up to 6553
// entries.
std::vector<RosterClass> numberedClasses(int count)
{
    std::vector<RosterClass> classes;
    for (int i = 1; i <= count; ++i)
        classes.push_back({"Class " + std::to_string(i), static_cast<std::uint16_t>(i * 10)});
    return classes;
}

TEST(FleetRoster, LoadsNamesAndUnsignedCostsInFileOrder)
{
    TempDir dir;
    // The top cost bit set: the file holds 65535, which is no negative number.
    const std::vector<RosterClass> classes {{"Lancer", 123}, {"Dreadnought", 65535}, {"Lancer", 0}};
    const std::vector<RosterClass> loaded = loadRosterClasses(makeShipFile(dir, classes));
    EXPECT_EQ(loaded, classes);
    // Choice 0 costs 0 although the first entry costs 123: choice n takes entry n - 1. Choice 3 is
    // the second Lancer, so its 0 shows a lookup by position, not by name.
    EXPECT_EQ(costOfChoice(loaded, 0), 0);
    EXPECT_EQ(costOfChoice(loaded, 2), 65535);
    EXPECT_EQ(costOfChoice(loaded, 3), 0);
}

TEST(FleetRoster, OffersAtMostTheFirstHundredClasses)
{
    TempDir dir;
    const std::vector<RosterClass> all = numberedClasses(120);
    const RosterOffer offer = loadRoster(makeShipFile(dir, all));
    EXPECT_EQ(offer.classes, std::vector<RosterClass>(all.begin(), all.begin() + 100));
    EXPECT_TRUE(offer.moreInFile);
    // Exactly 100 classes leave nothing over; the 101 tested below set the flag.
    for (int entries : {0, 99, 100}) {
        const RosterOffer whole = loadRoster(makeShipFile(dir, numberedClasses(entries)));
        EXPECT_EQ(whole.classes.size(), static_cast<std::size_t>(entries));
        EXPECT_FALSE(whole.moreInFile) << entries;
    }
    EXPECT_TRUE(loadRoster(makeShipFile(dir, numberedClasses(101))).moreInFile);
}

TEST(FleetRoster, EmptyAndTooShortFilesOfferNothing)
{
    TempDir dir;
    EXPECT_TRUE(loadRosterClasses(makeShipFile(dir, {})).empty());

    // Shorter than its header record: no error, no class.
    const std::string shortFile = dir.file("SHORT.ZR2");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(shortFile, std::ios::binary) << std::string(50, 'x');
    EXPECT_TRUE(loadRosterClasses(shortFile).empty());

    // A partial record after the last whole one is not a class.
    const std::string path = makeShipFile(dir, numberedClasses(2));
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(95, 'x');
    EXPECT_EQ(loadRosterClasses(path).size(), 2u);
}

TEST(FleetRoster, FileErrorsThrowAndLeaveNoFileOpen)
{
    TempDir dir;
    try {
        loadRosterClasses(dir.file("NONE.ZR2"));
        ADD_FAILURE() << "a missing file loaded";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), "File not found");
    }

    const std::string path = makeShipFile(dir, numberedClasses(5));
    FailingFileSystem files;
    files.failAt(FileStep::Read, 3, FileError(FileErrorCause::Other, 5));
    try {
        loadRosterClasses(path, files);
        ADD_FAILURE() << "a failing read loaded";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), "I/O error 5");
    }
    // The failed load must still close what it opened, so the two counts have to match.
    EXPECT_EQ(files.count(FileStep::Open), 1);
    EXPECT_EQ(files.count(FileStep::Close), 1);
}

TEST(FleetTally, LinesAndTotalsAreNotCutToSixteenBits)
{
    struct Line
    {
        std::uint16_t cost;
        std::int32_t amount;
        std::int64_t expected;
    };
    const Line lines[] = {
        {123, 2, 246}, {123, 3, 369}, {0, 40, 0}, {35000, 2, 70000}, // one line over 65535
        {65535, 0, 0}, {65535, std::numeric_limits<std::int32_t>::max(), std::int64_t {65535} * 2147483647},
        {65535, -1, -65535}, // a pasted minus sign
    };
    // One tally takes all the lines, so the total runs 246, 615, 615, 70615 and on. Cut to 16
    // bits, the 70000 line would give 4464.
    FleetTally tally;
    std::int64_t sum = 0;
    for (const Line& line : lines) {
        EXPECT_EQ(tally.addLine(line.cost, line.amount), line.expected) << line.cost << " x " << line.amount;
        sum += line.expected;
        EXPECT_EQ(tally.total(), sum);
    }
}

TEST(FleetTally, ATotalBeyondSixtyFourBitsIsRefused)
{
    // Each line adds almost 2^47; 2^16 of them reach the end of the 64-bit range.
    FleetTally tally;
    const std::int64_t line = std::int64_t {65535} * std::numeric_limits<std::int32_t>::max();
    // Rounded down this is 65537, which leaves 6442450942 below the limit, far less than one more
    // line. The loop therefore stays in range and the next line must overflow.
    const std::int64_t fits = std::numeric_limits<std::int64_t>::max() / line;
    for (std::int64_t i = 0; i < fits; ++i)
        tally.addLine(65535, std::numeric_limits<std::int32_t>::max());
    const std::int64_t before = tally.total();
    EXPECT_THROW(tally.addLine(65535, std::numeric_limits<std::int32_t>::max()), std::overflow_error);
    EXPECT_EQ(tally.total(), before);
    // A refused line leaves the tally usable, and a negative amount still lowers the total.
    EXPECT_EQ(tally.addLine(1, -1), -1);
    EXPECT_EQ(tally.total(), before - 1);
}

} // namespace
