// Listing a file and importing the listing gives back the file: the import saves each design by the
// editor's rule, and the listing's save-check column says which designs that rule refuses, so a second
// round changes nothing.
#include "support/RecordFiles.h"
#include "support/TempDir.h"
#include "ToolRun.h"
#include "vehicles/VehicleFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace zenthar;
using zenthar::testing::contentsOf;
using zenthar::testing::runTool;
using zenthar::testing::TempDir;
using zenthar::testing::ToolRun;

namespace {

// Lists `file` as JSON and imports the listing into `target`, with `flags`.
ToolRun listAndImport(
    const TempDir& dir, const std::string& file, const std::string& target, const std::vector<std::string>& flags = {})
{
    const ToolRun listed = runTool({"vehicles", file, "--json"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    const std::string document = dir.file("listing.json");
    std::ofstream(document, std::ios::binary) << listed.out;
    std::vector<std::string> args {"import", document, target};
    args.insert(args.end(), flags.begin(), flags.end());
    return runTool(args);
}

} // namespace

TEST(ListingRoundTrip, ARandomVehicleFileListedAndImportedTwiceGivesTheSameBytes)
{
    // Every list and tick at random, small numbers, APSW counts of 0 among them (Save makes them 1, which
    // takes capacity): many of these designs are refused, and some only once the APSW count is raised.
    TempDir dir;
    std::mt19937 random(2027);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<vehicles::VehicleRecord> designs;
    for (int i = 0; i < 2500; ++i) {
        vehicles::VehicleRecord v;
        v.Name = "Design " + std::to_string(i + 1);
        v.Size = std::to_string(2 + below(8));
        v.Armor = std::to_string(below(4));
        v.APSW = std::to_string(below(3));
        v.DFOPods = std::to_string(below(2));
        v.Stealth = std::to_string(below(3));
        v.SpecialArmor = static_cast<std::uint8_t>(below(3));
        v.PowerPlant = static_cast<std::uint8_t>(below(4));
        v.Mobility = static_cast<std::uint8_t>(below(15));
        v.FireControl = static_cast<std::uint8_t>(below(3));
        v.Artillery = static_cast<std::uint8_t>(below(4) == 0 ? below(4) : 0);
        v.Radar = static_cast<std::uint8_t>(below(4));
        v.ADS = static_cast<std::uint8_t>(below(4) == 0 ? below(4) : 0);
        v.PDS = static_cast<std::uint8_t>(below(4) == 0 ? below(4) : 0);
        v.ECM = static_cast<std::uint8_t>(below(4));
        v.LAD = below(4) == 0;
        v.Command = below(4) == 0;
        v.CargoSmall = below(4) == 0;
        v.Weapons[0] = {static_cast<std::uint8_t>(below(27)), static_cast<std::uint8_t>(below(2))};
        v.Weapons[1] = {static_cast<std::uint8_t>(below(3) == 0 ? below(27) : 0), static_cast<std::uint8_t>(below(2))};
        v.Missiles[0] = {static_cast<std::uint8_t>(below(3)), static_cast<std::uint8_t>(below(3))};
        designs.push_back(v);
    }
    const std::string army
        = zenthar::testing::writeRecordFile<vehicles::VehicleRecordKind>(dir.file("RANDOM.TK2"), designs);

    const std::string once = dir.file("ONCE.TK2");
    const ToolRun first = listAndImport(dir, army, once, {"--skip-invalid"});
    ASSERT_EQ(first.status, 0) << first.err;
    vehicles::VehicleFile imported;
    imported.open(once);
    // Some are kept and some refused, so that both kinds of design are tried.
    ASSERT_GT(imported.count(), 100u);
    ASSERT_LT(imported.count(), designs.size());
    imported.close();

    // What the import kept, it keeps again, whole and unchanged: no design is refused the second time.
    const std::string twice = dir.file("TWICE.TK2");
    const ToolRun second = listAndImport(dir, once, twice);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err, "");
    EXPECT_TRUE(contentsOf(twice) == contentsOf(once)) << "the second import differs";
}
