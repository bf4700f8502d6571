#include "tool/VehiclesCommand.h"

#include "support/FailingFileSystem.h"
#include "support/TempDir.h"
#include "ToolRun.h"
#include "vehicles/GroundWeapons.h"
#include "vehicles/VehicleFixtures.h"
#include "vehicles/VehicleRecord.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

using namespace zenthar;
using zenthar::testing::bareHull;
using zenthar::testing::runTool;
using zenthar::testing::TempDir;
using zenthar::testing::ToolRun;

namespace {

// The file name is fixed, so a second call with the same directory names the same file. The
// returned path also goes into the expected output, since the listings and error messages repeat
// it.
std::string writeVehicleFile(const TempDir& dir, const std::vector<vehicles::VehicleRecord>& designs)
{
    const std::string path = dir.file("ARMY.TK2");
    zenthar::testing::writeVehicleRecords(path, designs);
    return path;
}

// A gun and a missile on a size-1 hull without APSWs: with the APSWs counted as 1 for the check, two
// weapons are too many.
vehicles::VehicleRecord noAPSW()
{
    vehicles::VehicleRecord v = bareHull("Popgun");
    v.APSW = "0";
    // The first number is the weapon or missile code, the second the mount or the guidance. Code 0
    // reads "Turret" for a mount and "Basic" for guidance, so these zeros are real choices and not
    // gaps.
    v.Weapons[0] = {1, 0};
    v.Missiles[0] = {1, 0};
    return v;
}

// Codes that name no entry, and a size box left empty.
vehicles::VehicleRecord broken()
{
    vehicles::VehicleRecord v = bareHull("Broken");
    // The size is stored as text, which is how it can be empty. The evaluation then has no number
    // to work with and gives an error in place of the figures.
    v.Size = "";
    v.PowerPlant = 255;
    v.Mobility = 15;
    // Both numbers are out of range here, while the missile below keeps a valid guidance of 0. The
    // listing must therefore judge the two codes of a slot separately: -1 and -1 here, but -1 and
    // "Basic" there.
    v.Weapons[4] = {27, 2};
    v.Missiles[2] = {3, 0};
    return v;
}

TEST(ZrtoolVehicles, JsonListsEachDesignAsChosenAndEvaluated)
{
    TempDir dir;
    const std::string file = writeVehicleFile(dir, {zenthar::testing::raider("Raider \"Mk 2\""), noAPSW(), broken()});
    const ToolRun run = runTool({"vehicles", file, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Each list code is followed by the text of the entry it names in the editor's list.
    const std::string expected = "{\"format\": 2, \"kind\": \"vehicles\", \"file\": \""
        + zenthar::testing::jsonPath(file)
        + "\", \"count\": 3, \"entries\": [\n  "
          R"({"position": 1, "name": "Raider \"Mk 2\"", "size": "4", "armor": "3", "apsw": "2", "dfo_pods": "1", )"
          R"("stealth": "1", "special_armor": 1, "special_armor_name": "Ablative", "power_plant": 2, )"
          R"("power_plant_name": "Hydro Magnetic Turbine", "mobility": 5, "mobility_name": "GEV, Slow", )"
          R"("fire_control": 2, "fire_control_name": "Superior", "artillery": 1, "artillery_name": "Light", )"
          R"("radar": 0, "radar_name": "None", "ads": 0, "ads_name": "None", "pds": 1, "pds_name": "Basic", )"
          R"("ecm": 2, "ecm_name": "Enhanced", "apfc": true, "lad": false, )"
          R"("artillery_observer": false, "general_engineering": false, "repair_recovery": false, )"
          R"("cargo_small": false, "cargo_large": false, "command": false, "amphibious": true, "medevac": false, )"
          R"("minelayer": false, "bridge": false, "backups": true, )"
          R"("weapons": [{"weapon": 11, "weapon_name": "MDC/3", "mount": 1, "mount_name": "Fixed"}, )"
          R"({"weapon": 2, "weapon_name": "RFAC/2", "mount": 0, "mount_name": "Turret"}, )"
          R"({"weapon": 0, "weapon_name": "None", "mount": 0, "mount_name": "Turret"}, )"
          R"({"weapon": 0, "weapon_name": "None", "mount": 0, "mount_name": "Turret"}, )"
          R"({"weapon": 0, "weapon_name": "None", "mount": 0, "mount_name": "Turret"}], )"
          R"("missiles": [{"missile": 2, "missile_name": "GMS/H", "guidance": 1, "guidance_name": "Enhanced"}, )"
          R"({"missile": 0, "missile_name": "None", "guidance": 0, "guidance_name": "Basic"}, )"
          R"({"missile": 0, "missile_name": "None", "guidance": 0, "guidance_name": "Basic"}, )"
          R"({"missile": 0, "missile_name": "None", "guidance": 0, "guidance_name": "Basic"}, )"
          R"({"missile": 0, "missile_name": "None", "guidance": 0, "guidance_name": "Basic"}], )"
          R"("size_points": 20, "basic_points": 38.00, "total_points": 489.90, "speed": "12\"", )"
          R"("unused_capacity": -10, "target_signature": 4, "effective_signature": 3, "attacking_die": "D12", )"
          R"("defending_die": "D8", )"
          R"("save_check": "Vehicle is carrying too many weapons and too much equipment.", "error": null})";
    EXPECT_EQ(run.out.substr(0, expected.size()), expected);

    // The APSWs below 1 count as 1 for the check only: the figures are those of no APSW.
    EXPECT_NE(
        run.out.find(R"("position": 2, "name": "Popgun", "size": "1", "armor": "1", "apsw": "0")"), std::string::npos);
    EXPECT_NE(run.out.find(R"("size_points": 5, "basic_points": 6.00, "total_points": 29.00, "speed": "0\"", )"
                           R"("unused_capacity": 1, "target_signature": 1, "effective_signature": 1, )"
                           R"("attacking_die": "D8", "defending_die": "D12", )"
                           R"("save_check": "Vehicle is carrying too many weapons.", "error": null})"),
        std::string::npos)
        << run.out;

    // Codes that name no entry are -1; an empty size has no figures and no check.
    EXPECT_NE(run.out.find(R"("position": 3, "name": "Broken", "size": "", )"), std::string::npos);
    EXPECT_NE(run.out.find(R"("special_armor": 0, "special_armor_name": "None", "power_plant": -1, )"
                           R"("power_plant_name": null, "mobility": -1, "mobility_name": null, )"),
        std::string::npos);
    EXPECT_NE(
        run.out.find(R"({"weapon": -1, "weapon_name": null, "mount": -1, "mount_name": null}], )"
                     R"("missiles": [{"missile": 0, "missile_name": "None", "guidance": 0, "guidance_name": "Basic"}, )"
                     R"({"missile": 0, "missile_name": "None", "guidance": 0, "guidance_name": "Basic"}, )"
                     R"({"missile": -1, "missile_name": null, "guidance": 0, "guidance_name": "Basic"}, )"),
        std::string::npos);
    EXPECT_TRUE(run.out.ends_with(R"("size_points": null, "basic_points": null, "total_points": null, )"
                                  R"("speed": null, "unused_capacity": null, "target_signature": null, )"
                                  R"("effective_signature": null, "attacking_die": null, "defending_die": null, )"
                                  R"("save_check": null, "error": "'' is not a valid integer value"})"
                                  "\n]}\n"))
        << run.out;
}

// The second design has a comma in its name and no weapons, which brings out CSV quoting and, in
// the text format, the mark for an empty weapons column.
TEST(ZrtoolVehicles, CsvAndTextFormats)
{
    TempDir dir;
    const std::string file
        = writeVehicleFile(dir, {zenthar::testing::raider("Raider \"Mk 2\""), bareHull("Cart, towed"), broken()});

    const ToolRun csv = runTool({"vehicles", file, "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // getline splits at the newline and leaves the carriage return of the CSV line ending in the
    // row. That is why the expected row ends below carry "\r".
    std::istringstream lines(csv.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    // One header row and three designs. The later checks index into rows, so a wrong count has to
    // stop the test here.
    ASSERT_EQ(rows.size(), 4u);
    const std::string& header = rows[0];
    // 29 stored values, 10 values of each kind of slot, the names of 9 list choices and of 20 slot values,
    // 11 figures.
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), 29 + 20 + 9 + 20 + 11 - 1);
    EXPECT_TRUE(header.starts_with("position,name,size,armor,apsw,dfo_pods,stealth,special_armor,")) << header;
    EXPECT_NE(header.find(",backups,weapon1_weapon,weapon1_mount,weapon2_weapon,"), std::string::npos);
    EXPECT_NE(header.find(",weapon5_mount,missile1_missile,missile1_guidance,"), std::string::npos);
    // Unlike JSON, where a name follows its code, CSV puts the names after all the stored values.
    EXPECT_NE(header.find(",missile5_guidance,special_armor_name,power_plant_name,mobility_name,"), std::string::npos);
    EXPECT_NE(header.find(",ecm_name,weapon1_weapon_name,weapon1_mount_name,"), std::string::npos);
    EXPECT_TRUE(header.ends_with(",missile5_guidance_name,size_points,basic_points,total_points,speed,unused_capacity,"
                                 "target_signature,effective_signature,attacking_die,defending_die,save_check,error\r"))
        << header;
    // The names of the raider's choices, "GEV, Slow" quoted for its comma; none for a code naming nothing.
    EXPECT_NE(rows[1].find(",Ablative,Hydro Magnetic Turbine,\"GEV, Slow\",Superior,Light,None,None,Basic,Enhanced,"
                           "MDC/3,Fixed,RFAC/2,Turret,None,Turret,"),
        std::string::npos)
        << rows[1];
    // The special armour is "None", a valid choice, and the two empty fields after it are the
    // power plant and mobility codes that name nothing.
    EXPECT_NE(rows[3].find(",None,,,"), std::string::npos) << rows[3];
    // A value containing quotes is wrapped in quotes and its own are doubled. Switches are written
    // as 1 and 0: the final "1,0" here is apfc set and lad not set.
    EXPECT_TRUE(rows[1].starts_with("1,\"Raider \"\"Mk 2\"\"\",4,3,2,1,1,1,2,5,2,1,0,0,1,2,1,0,")) << rows[1];
    // The speed 12" needs the same quoting, so it appears as 12 followed by three quotes. The
    // empty field at the end is the error column.
    EXPECT_TRUE(rows[1].ends_with(",20,38.00,489.90,\"12\"\"\",-10,4,3,D12,D8,"
                                  "Vehicle is carrying too many weapons and too much equipment.,\r"))
        << rows[1];
    EXPECT_TRUE(rows[2].starts_with("2,\"Cart, towed\",1,1,1,0,0,0,0,0,0,")) << rows[2];
    EXPECT_TRUE(rows[2].ends_with(",5,6.00,6.00,\"0\"\"\",5,1,1,D8,D12,,\r")) << rows[2];
    // The figures and the save check stay as empty fields, so the error still falls in the last
    // column and the row lines up with the header.
    EXPECT_TRUE(rows[3].ends_with(",,,,,,,,,,'' is not a valid integer value\r")) << rows[3];

    const ToolRun text = runTool({"vehicles", file});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(text.out.starts_with(file + ": 3 vehicles\n\n")) << text.out;
    // Columns as wide as the values the editor takes, so that each row is written as it comes; the weapons
    // last.
    EXPECT_NE(text.out.find("\n  Pos  Name                  Size  Armor  Mobility                       Points  Speed  "
                            "Capacity  Signature  Dice     Save check"
                  + std::string(52, ' ') + "Weapons\n"),
        std::string::npos)
        << text.out;
    // Signature is target/effective and Dice is attacking/defending. Slots holding "None" are left
    // out of the weapons, and a missile is written without its guidance.
    EXPECT_NE(
        text.out.find("\n    1  Raider \"Mk 2\"            4      3  GEV, Slow                      489.90    12\"  "
                      "     -10        4/3  D12/D8   "
                      "Vehicle is carrying too many weapons and too much equipment.  "
                      "MDC/3 (Fixed), RFAC/2 (Turret), GMS/H\n"),
        std::string::npos)
        << text.out;
    // A design with nothing against it shows "ok" here, where CSV leaves the field empty and JSON
    // has null.
    EXPECT_NE(
        text.out.find("\n    2  Cart, towed              1      1  Towed                            6.00     0\"  "
                      "       5        1/1  D8/D12   ok"
            + std::string(58, ' ') + "  -\n"),
        std::string::npos)
        << text.out;
    // Codes that name nothing become "?", while figures that could not be worked out become "-".
    // The slot with two bad codes gives "? (?)" and the missile gives the last "?".
    EXPECT_NE(text.out.find("\n    3  Broken                          1  ?                                   -      -  "
                            "       -          -  -        error: '' is not a valid integer value"
                  + std::string(22, ' ') + "  ? (?), ?\n"),
        std::string::npos)
        << text.out;
}

// The three outcomes are kept apart by exit status, and nothing reaches the standard output when a
// run fails, so a script reading it does not mistake an error for data.
TEST(ZrtoolVehicles, FileErrorsAndBadArguments)
{
    TempDir dir;
    const ToolRun missing = runTool({"vehicles", dir.file("NONE.TK2")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "zrtool: " + dir.file("NONE.TK2") + ": File not found.\n");
    EXPECT_EQ(missing.out, "");

    // A file without designs is a valid file and gives an empty list, not an error.
    const ToolRun empty = runTool({"vehicles", writeVehicleFile(dir, {}), "--json"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_TRUE(empty.out.ends_with(R"("count": 0, "entries": []})"
                                    "\n"))
        << empty.out;

    // The test creates none of these files, so status 2 in place of 1 shows that the arguments are
    // judged before a file is looked for. The weapons command has no JSON format, hence its last
    // case.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {{"vehicles"},
             {"vehicles", "A.TK2", "B.TK2"}, {"vehicles", "A.TK2", "--json", "--csv"}, {"vehicles", "A.TK2", "--xml"},
             {"weapons"}, {"weapons", "A.DAT", "B.DAT"}, {"weapons", "--json"}}) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 2) << args.size();
        EXPECT_TRUE(run.err.starts_with("zrtool " + args[0] + ": ")) << run.err;
        EXPECT_TRUE(run.err.ends_with("\nTry 'zrtool " + args[0] + " --help' for more information.\n")) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(ZrtoolVehicles, AWriteProtectedFileIsListedAndLeftAsItWas)
{
    // The file system refuses to open anything for writing, as a write-protected file or medium does for
    // every user (chmod alone would not stop root).
    TempDir dir;
    const std::string path = writeVehicleFile(dir, {bareHull("Scout"), noAPSW()});
    // Read before the listing, so that the comparison at the end would catch a change made by it.
    const std::string before = zenthar::testing::contentsOf(path);
    zenthar::testing::FailingFileSystem readOnly;
    readOnly.denyWriting();
    // The file system is passed in, so the refusal takes effect inside listVehicles. If the
    // listing opened the file for reading and writing, it would fail here.
    const std::vector<tool::VehicleListing> listing = tool::listVehicles(path, readOnly);
    ASSERT_EQ(listing.size(), 2u);
    EXPECT_EQ(listing[0].Name, "Scout");
    EXPECT_EQ(listing[1].Name, "Popgun");
    EXPECT_EQ(listing[1].SaveCheck, "Vehicle is carrying too many weapons.");
    EXPECT_EQ(zenthar::testing::contentsOf(path), before);
}

TEST(ZrtoolVehicles, ADesignWhoseFiguresWrappedIsOneTheEditorWouldNotSave)
{
    TempDir dir;
    vehicles::VehicleRecord pods = bareHull("Pods");
    pods.DFOPods = "16384"; // 5 - 4 x 16384 is -65531, which the 16-bit capacity holds as 5
    vehicles::VehicleRecord heavy = bareHull("Heavy");
    // 5 - 4 x 2 is -3, a shortage that needs no wrapping.
    heavy.DFOPods = "2"; // short of capacity: the save check speaks first
    const std::vector<tool::VehicleListing> listing
        = tool::listVehicles(writeVehicleFile(dir, {bareHull("Scout"), pods, heavy}));
    ASSERT_EQ(listing.size(), 3u);
    // No value means that nothing stands in the way of saving.
    EXPECT_EQ(listing[0].SaveCheck, std::nullopt);
    ASSERT_TRUE(listing[1].Stats);
    // This is the same 5 that a bare hull has, so the figure alone looks harmless. The save check
    // has to notice the wrap by other means than a negative capacity.
    EXPECT_EQ(listing[1].Stats->UnusedCapacity, 5);
    EXPECT_EQ(listing[1].SaveCheck, "Values this large cannot be saved.");
    EXPECT_EQ(listing[2].SaveCheck, "Vehicle is carrying too much equipment.");
}

// A ground weapons file of `records` records: record i has the range texts "i", "2i" (even entries only)
// and the chits "C i", "M i", "L i".
std::string writeWeaponsFile(const TempDir& dir, std::uint32_t records)
{
    const std::string path = dir.file("TK_WPNS.DAT");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::uint32_t i = 0; i < records; ++i) {
        vehicles::GroundWeaponEntry entry;
        const std::string n = std::to_string(i);
        entry.CloseRange = n;
        // The empty text on odd records shows that a missing range leaves a blank in its column
        // and does not shift the chits after it.
        entry.MediumRange = i % 2 == 0 ? std::to_string(2 * i) : "";
        entry.CloseChits = "C " + n;
        entry.MediumChits = "M " + n;
        entry.LongChits = "L " + n;
        const vehicles::GroundWeaponRecordBytes bytes = vehicles::encodeGroundWeaponEntry(entry);
        // The encoded records have a fixed size and follow one another without separators. Binary
        // mode matters, since a translated newline byte would move all the records after it.
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return path;
}

TEST(ZrtoolWeapons, JsonAndCsvGiveEachEntryWithTheCodeOfItsSlot)
{
    TempDir dir;
    const std::string file = writeWeaponsFile(dir, 29);
    const ToolRun json = runTool({"weapons", "--json", file});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(json.out.starts_with("{\"format\": 2, \"kind\": \"weapons\", \"file\": \""
        + zenthar::testing::jsonPath(file)
        + "\", \"count\": 28, \"entries\": [\n"
          R"(  {"entry": 1, "type": "weapon", "code": 1, "name": "RFAC/1", "close_range": "1", "close_chits": "C 1", )"
          R"("medium_range": "", "medium_chits": "M 1", "long_range": "", "long_chits": "L 1"},)"
          "\n"))
        << json.out;
    const nlohmann::json parsed = nlohmann::json::parse(json.out);
    ASSERT_EQ(parsed["entries"].size(), 28u);
    // The missiles follow the direct-fire weapons, by their own codes.
    EXPECT_EQ(parsed["entries"][26]["type"], "missile");
    EXPECT_EQ(parsed["entries"][26]["code"], 1);
    EXPECT_EQ(parsed["entries"][27]["name"], "GMS/H");
    EXPECT_EQ(parsed["entries"][27]["medium_range"], "56");

    const ToolRun csv = runTool({"weapons", file, "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::istringstream lines(csv.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 29u);
    EXPECT_EQ(
        rows[0], "entry,type,code,name,close_range,close_chits,medium_range,medium_chits,long_range,long_chits\r");
    EXPECT_EQ(rows[2], "2,weapon,2,RFAC/2,2,C 2,4,M 2,,L 2\r");
    EXPECT_EQ(rows[28], "28,missile,2,GMS/H,28,C 28,56,M 28,,L 28\r");
}

TEST(ZrtoolWeapons, TheTwentyEightEntriesByName)
{
    TempDir dir;
    // 29 records give 28 entries because record 0 is not listed: entry 1 shows "C 1", the text of
    // record 1.
    const std::string file = writeWeaponsFile(dir, 29);
    const ToolRun run = runTool({"weapons", file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::istringstream lines(run.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    // Four lines come before the entries, so entry n stands in rows[n + 3]; entry 26 is rows[29],
    // with the medium range 2 x 26 = 52.
    ASSERT_EQ(rows.size(), 2u + 2u + 28u);
    EXPECT_EQ(rows[0], file + ": 28 weapons");
    EXPECT_EQ(rows[2], "Entry  Weapon  Close  Chits  Medium  Chits  Long  Chits");
    EXPECT_EQ(rows[4], "    1  RFAC/1      1  C 1            M 1          L 1");
    EXPECT_EQ(rows[5], "    2  RFAC/2      2  C 2         4  M 2          L 2");
    EXPECT_EQ(rows[29], "   26  SLAM/5     26  C 26       52  M 26         L 26");
    EXPECT_EQ(rows[30], "   27  GMS/L      27  C 27           M 27         L 27");
    EXPECT_EQ(rows[31], "   28  GMS/H      28  C 28       56  M 28         L 28");

    // A file too short for the missiles, or none at all.
    const ToolRun truncated = runTool({"weapons", writeWeaponsFile(dir, 28)});
    // 28 records end at record 27, and entry 28 needs record 28. The 27 entries that could be read
    // are not printed either.
    EXPECT_EQ(truncated.status, 1);
    EXPECT_EQ(truncated.err, "zrtool: " + dir.file("TK_WPNS.DAT") + ": Read beyond end of file.\n");
    EXPECT_EQ(truncated.out, "");
    const ToolRun missing = runTool({"weapons", dir.file("NONE.DAT")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "zrtool: " + dir.file("NONE.DAT") + ": File not found.\n");
}

} // namespace
