#include "forces/GroundForce.h"
#include "ships/FleetDocument.h"
#include "ships/ShipRecord.h"
#include "support/SchemaCheck.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"
#include "ToolRun.h"
#include "vehicles/VehicleFixtures.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace zenthar;
using zenthar::testing::expectTextMatchesSchema;
using zenthar::testing::runTool;
using zenthar::testing::TempDir;
using zenthar::testing::ToolRun;
using zenthar::testing::writeFleetFile;

namespace fs = std::filesystem;

namespace {

// A roster in rosters/ over ships/FLEET.ZR2: 2 Lancers (123), 3 Wardens (350), 1 Dreadnought (999).
struct KeptRoster
{
    TempDir dir;
    std::string roster;
    std::string ships;

    KeptRoster()
    {
        fs::create_directories(dir.path() / "rosters");
        fs::create_directories(dir.path() / "ships");
        ships = dir.file("ships/FLEET.ZR2");
        writeShips({{"Lancer", 123}, {"Warden", 350}, {"Dreadnought", 999}});
        ships::FleetDocument document;
        document.Title = "Patrol";
        document.ShipFile = records::linkFrom(dir.file("rosters/PATROL.ZRF"), ships);
        document.Limit = 2000;
        document.Lines[0] = {1, "Lancer", 123, 2};
        document.Lines[1] = {2, "Warden", 350, 3};
        document.Lines[5] = {3, "Dreadnought", 999, 1};
        roster = dir.file("rosters/PATROL.ZRF");
        ships::saveFleetDocument(roster, document);
    }
    ~KeptRoster() { zenthar::testing::expectDocumentsMatchSchemas(dir.path().string()); }

    void writeShips(const std::vector<std::pair<std::string, std::uint16_t>>& classes)
    {
        const std::string written = writeFleetFile(dir, classes);
        fs::rename(written, ships);
    }
};

TEST(ZrtoolRoster, TheTotalsOfAKeptRosterInEveryFormat)
{
    KeptRoster kept;
    // 2 x 123 + 3 x 350 + 999 = 2,295: over the limit of 2,000 by 295.
    const ToolRun text = runTool({"fleet", kept.roster, "--text"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out,
        "Patrol (Human fleet) 2,295 of 2,000 points, over by 295\n"
        "2 x Lancer, Escort, mass 0, 123 each = 246\n"
        "3 x Warden, Escort, mass 0, 350 each = 1,050\n"
        "1 x Dreadnought, Escort, mass 0, 999 each = 999\n");

    const ToolRun table = runTool({"fleet", kept.roster});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("\nFleet total: 2295\nLimit: 2000, over by 295\n"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("   6    3  Dreadnought"), std::string::npos) << table.out;

    const ToolRun json = runTool({"fleet", kept.roster, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    expectTextMatchesSchema(json.out, "fleet");
    const auto document = nlohmann::json::parse(json.out);
    EXPECT_EQ(document["total"], 2295);
    EXPECT_EQ(document["remaining"], -295);
    EXPECT_EQ(document["lines"][1]["line_cost"], 1050);
    EXPECT_EQ(document["lines"][1]["match"], "same");
    EXPECT_EQ(document["lines"][2]["match"], "none");
    // The report is a roster too.
    EXPECT_EQ(ships::parseFleetDocument(json.out).Lines[5].Name, "Dreadnought");

    const ToolRun csv = runTool({"fleet", kept.roster, "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_TRUE(csv.out.starts_with("line,position,name,class,mass,cost,count,line_cost\r\n"
                                    "1,1,Lancer,Escort,0,123,2,246\r\n"
                                    "2,2,Warden,Escort,0,350,3,1050\r\n"
                                    "3,0,,,,0,0,0\r\n"))
        << csv.out;
    EXPECT_TRUE(csv.out.ends_with("total,,,,,,,2295\r\nlimit,,,,,,,2000\r\nremaining,,,,,,,-295\r\n")) << csv.out;
}

TEST(ZrtoolRoster, AChangedShipFileCountsTodaysCostsAndSaysWhatChanged)
{
    KeptRoster kept;
    // Since: the Warden deleted, so the Dreadnought moved up, and made dearer.
    kept.writeShips({{"Lancer", 123}, {"Dreadnought", 1200}});
    const ToolRun run = runTool({"fleet", kept.roster, "--text"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
        "Patrol (Human fleet) 1,446 of 2,000 points\n"
        "2 x Lancer, Escort, mass 0, 123 each = 246\n"
        "1 x Dreadnought, Escort, mass 0, 1,200 each = 1,200\n");
    EXPECT_EQ(run.err,
        "zrtool: " + kept.roster
            + ": warning: Not found in FLEET.ZR2, so its line shows None: Warden (line 2).\n"
              "zrtool: "
            + kept.roster
            + ": warning: Changed in FLEET.ZR2 since the roster was saved: line 2, Warden, was not found; line 6, "
              "Dreadnought, is now at position 2; line 6 costs 1,200 (was 999).\n");
    const auto document = nlohmann::json::parse(runTool({"fleet", kept.roster, "--json"}).out);
    EXPECT_EQ(document["lines"][5]["match"], "moved");
    EXPECT_EQ(document["lines"][5]["position"], 2);
    EXPECT_EQ(document["lines"][5]["saved_position"], 3);
    EXPECT_EQ(document["lines"][5]["saved_cost"], 999);
    EXPECT_EQ(document["lines"][1]["match"], "not found");
    expectTextMatchesSchema(runTool({"fleet", kept.roster, "--json"}).out, "fleet");
}

TEST(ZrtoolRoster, AMovedRosterFindsItsShipFileBesideItOrSaysItIsMissing)
{
    KeptRoster kept;
    fs::create_directories(kept.dir.path() / "mail" / "inbox");
    const std::string moved = kept.dir.file("mail/inbox/PATROL.ZRF");
    fs::copy_file(kept.roster, moved);
    const ToolRun missing = runTool({"fleet", moved});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
        "zrtool: " + moved + ": its ship file FLEET.ZR2 was not found (at ../ships/FLEET.ZR2, nor beside it).\n");
    EXPECT_EQ(missing.out, "");
    fs::copy_file(kept.ships, kept.dir.file("mail/inbox/FLEET.ZR2"));
    const ToolRun beside = runTool({"fleet", moved, "--text"});
    ASSERT_EQ(beside.status, 0) << beside.err;
    EXPECT_TRUE(beside.out.starts_with("Patrol (Human fleet) 2,295 of 2,000 points")) << beside.out;
}

TEST(ZrtoolRoster, BadArgumentsAndFilesThatAreNoRoster)
{
    KeptRoster kept;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             {"fleet", kept.roster, "--json", "--csv"}, {"fleet", kept.roster, "--xml"},
             {"fleet", kept.roster, "other.ZRF"}, {"forces"}, {"forces", "A.TKF", "--text", "--json"}}) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(run.err.find("Try 'zrtool " + args[0] + " --help'"), std::string::npos) << run.err;
    }
    // POS:COUNT over a ship file still works beside it.
    EXPECT_EQ(runTool({"fleet", kept.ships, "2:1"}).status, 0);
    std::ofstream(kept.dir.file("BAD.ZRF")) << "{\"format\": 1, \"kind\": \"ground-force\"}";
    const ToolRun bad = runTool({"fleet", kept.dir.file("BAD.ZRF")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err,
        "zrtool: " + kept.dir.file("BAD.ZRF") + ": not a fleet roster: its kind is \"ground-force\", not \"fleet\".\n");
    fs::remove(kept.dir.file("BAD.ZRF")); // planted as no roster: the schema would refuse it, as it should
    const ToolRun none = runTool({"fleet", kept.dir.file("NONE.ZRF")});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "zrtool: " + kept.dir.file("NONE.ZRF") + ": File not found.\n");
}

// A force over ARMY.TK2 beside it: 2 Raiders of 489.90, a Warhound of 133, 4 line rifles (80).
struct KeptForce
{
    TempDir dir;
    std::string force;
    forces::GroundForce document;

    KeptForce()
    {
        zenthar::testing::writeVehicleRecords(
            dir.file("ARMY.TK2"), {zenthar::testing::warhound(), zenthar::testing::raider()});
        document.Title = "Company";
        document.VehicleFile = {"ARMY.TK2", "ARMY.TK2"};
        document.Vehicles[0] = {2, "Raider", 48990, 2};
        document.Vehicles[1] = {1, "Warhound", 13300, 1};
        document.Boxes[*forces::boxNamed("tbLA2")] = "4";
        force = dir.file("COMPANY.TKF");
        forces::saveGroundForce(force, document);
    }
    ~KeptForce() { zenthar::testing::expectDocumentsMatchSchemas(dir.path().string()); }
};

TEST(ZrtoolForces, TheCategoriesAndTotalsOfAKeptForceInEveryFormat)
{
    KeptForce kept;
    // 2 x 489.90 + 133 = 1,112.80 vehicle points, 4 x 20 infantry: 1,192.80, allowing 5 leader points.
    const ToolRun csv = runTool({"forces", kept.force, "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.err, "");
    EXPECT_EQ(csv.out,
        "category,points\r\nvehicles,1112.80\r\ninfantry,80\r\nammo,0\r\nleaders,0\r\ntotal,1192.80\r\n"
        "maximum_points,5\r\nlimit,0\r\nremaining,\r\n");
    const ToolRun json = runTool({"forces", kept.force, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    expectTextMatchesSchema(json.out, "ground-force");
    const auto document = nlohmann::json::parse(json.out);
    EXPECT_EQ(document["totals"]["vehicles"].dump(), "1112.8");
    EXPECT_NE(json.out.find("\"total\": 1192.80"), std::string::npos) << json.out;
    EXPECT_EQ(document["vehicles"][0]["line_points"].dump(), "979.8");
    EXPECT_EQ(forces::parseGroundForce(json.out), kept.document);
    const ToolRun text = runTool({"forces", kept.force, "--text"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(text.out.starts_with("Company (ground force) 1,192.80 points\nVehicles 1,112.80\n"
                                     "  2 x Raider (size 4, GEV, Slow), 489.90 each = 979.80\n"))
        << text.out;
    const ToolRun table = runTool({"forces", kept.force});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("\nTotal           1192.80\n"), std::string::npos) << table.out;
}

TEST(ZrtoolForces, AChangedVehicleFileAndABoxThatIsNoNumber)
{
    KeptForce kept;
    // The Raider saved over the Warhound, the Warhound gone.
    zenthar::testing::writeVehicleRecords(kept.dir.file("ARMY.TK2"), {zenthar::testing::raider()});
    const ToolRun changed = runTool({"forces", kept.force, "--csv"});
    ASSERT_EQ(changed.status, 0) << changed.err;
    EXPECT_NE(changed.err.find("warning: Not found in ARMY.TK2, so its line shows None: Warhound (line 2).\n"),
        std::string::npos)
        << changed.err;
    EXPECT_NE(changed.out.find("vehicles,979.80\r\n"), std::string::npos) << changed.out;

    kept.document.Boxes[*forces::boxNamed("tbHASG")] = "x";
    forces::saveGroundForce(kept.force, kept.document);
    const ToolRun bad = runTool({"forces", kept.force});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.ends_with("zrtool: " + kept.force + ": 'x' is not a valid integer value.\n")) << bad.err;
    EXPECT_EQ(bad.out, "");
}

} // namespace
