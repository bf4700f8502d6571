#include "ships/ShipRecord.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"
#include "tool/Usage.h"
#include "ToolRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace zenthar;

namespace {

// An escort of two A Batteries over three arcs, one screen and thrust 4, stored with stale figures:
// it loads as mass 18 and 123 points.
ships::ShipRecord escort()
{
    ships::ShipRecord ship;
    ship.Name = "Lancer, \"Mk II\"";
    ship.DamageControl = 1;
    ship.FireControl = 1;
    ship.Screens = 1;
    ship.Thrust = 4;
    // Counts only under the "armor" option. Without it the listing shows armor 0 although 2 is
    // stored.
    ship.Armor = 2;
    ship.FTL = true;
    // Weapon code, number of arcs, amount.
    ship.Weapons[0] = {2, 3, 2};
    ship.Fighters[1] = {9, true, false, false}; // a type byte that names no fighter
    // Neither figure could be the result of the evaluation, so a listing that confused the stored
    // figures with the calculated ones would show at once.
    ship.Mass = -5;
    ship.Cost = 65535;
    return ship;
}

using zenthar::testing::ToolRun;
using zenthar::testing::writeShipFile;

ToolRun zrtool(const std::vector<std::string>& args)
{
    return zenthar::testing::runTool(args);
}

TEST(Zrtool, JsonListsEachEntryAsLoaded)
{
    zenthar::testing::TempDir dir;
    const std::string file = writeShipFile(dir, {escort()});
    const ToolRun run = zrtool({"ships", file, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Each list code is followed by the text of the entry it names, null for a code that names none; the
    // document says what it lists and under which rules.
    const std::string fighter
        = R"({"type": 0, "type_name": "None", "heavy": false, "fast": false, "long_range": false})";
    const std::string none = R"({"weapon": 0, "weapon_name": "None", "arcs": 0, "amount": 0})";
    std::string expected = "{\"format\": 2, \"kind\": \"ships\", \"file\": \"" + zenthar::testing::jsonPath(file)
        + "\", \"faction\": \"human\", \"options\": [], \"count\": 1, \"entries\": [\n  "
          R"({"position": 1, "name": "Lancer, \"Mk II\"", "type": 0, "type_name": "Warship", "ecm": 0, )"
          R"("ecm_name": "None", "sensors": 0, "sensors_name": "Basic", "streamlining": 0, "streamlining_name": "None", )"
          R"("damage_control": 1, "weasel_rating": 0, "fire_control": 1, )"
          R"("thrust": 4, "screens": 1, "minelayers": 0, "armor": 0, "pdaf": 0, "adaf": 0, )"
          R"("minesweeper": false, "ftl": true, "reflex_field": false, "cloak": false, "fighters": [)";
    expected += fighter + R"(, {"type": -1, "type_name": null, "heavy": true, "fast": false, "long_range": false})";
    for (int k = 2; k < 6; ++k)
        expected += ", " + fighter;
    expected += R"(], "weapons": [{"weapon": 2, "weapon_name": "A Battery", "arcs": 3, "amount": 2})";
    for (int k = 1; k < 10; ++k)
        expected += ", " + none;
    expected += R"(], "class": "Escort", "mass": 18, "capacity": 9, "damage": 9, "boarders": 0, "cost": 123, )"
                R"("stored_mass": -5, "stored_cost": 65535, "save_check": null})"
                "\n]}\n";
    EXPECT_EQ(run.out, expected);
}

TEST(Zrtool, OptionalRulesChangeTheEvaluationAndTheCheck)
{
    zenthar::testing::TempDir dir;
    const std::string file = writeShipFile(dir, {escort()});
    // The same file is read twice with different rules, so the differences come from the options
    // and not from the record.
    const ToolRun run = zrtool({"ships", file, "--opt", "armor,mass18", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The extra armour now counts: 2 more boxes, mass 22, and mass 18 is no longer the figure checked.
    EXPECT_NE(run.out.find(R"("armor": 2)"), std::string::npos);
    // The 2 boxes raise the capacity from 9 to 11 and the mass from 18 to 22, which also moves the
    // ship from Escort to Cruiser.
    EXPECT_NE(run.out.find(R"("class": "Cruiser", "mass": 22, "capacity": 11)"), std::string::npos);
    EXPECT_NE(run.out.find(R"("save_check": null)"), std::string::npos);

    // The options come out in a fixed order, not in the order given: armor was named first on the
    // command line.
    EXPECT_NE(run.out.find(R"("faction": "human", "options": ["mass18", "armor"])"), std::string::npos) << run.out;

    // Without the armour the mass is 18 again, and the check now refuses it. The option is joined
    // with "=" here, so both ways of writing it are covered.
    const ToolRun banned = zrtool({"ships", file, "--opt=mass18", "--json"});
    EXPECT_NE(banned.out.find(R"("save_check": "Ships of this mass are not permitted.")"), std::string::npos);
}

TEST(Zrtool, AnEntryWhoseFiguresWrapCannotBeSaved)
{
    zenthar::testing::TempDir dir;
    // Seven lines of 255 Wave Guns: capacity 17850, whose double 35700 wraps to -29836 in 16 bits.
    ships::ShipRecord huge = escort();
    // With the screen gone the guns account for the whole capacity: 7 x 255 = 1785 guns at 10 each
    // are 17850.
    huge.Screens = 0;
    for (std::size_t k = 0; k < 7; ++k)
        huge.Weapons[k] = {8, 1, 255};
    const std::string file = writeShipFile(dir, {escort(), huge});
    const ToolRun run = zrtool({"ships", file, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // 35700 - 65536 = -29836. The capacity itself still fits in 16 bits, so only the mass is
    // wrong.
    EXPECT_NE(run.out.find(R"("mass": -29836, "capacity": 17850)"), std::string::npos);
    EXPECT_NE(run.out.find(R"("save_check": "Values this large cannot be saved.")"), std::string::npos);
    EXPECT_NE(run.out.find(R"("save_check": null)"), std::string::npos); // the escort still fits
}

TEST(Zrtool, XantorEntriesLoadAsTheXantorEditorShowsThem)
{
    zenthar::testing::TempDir dir;
    ships::ShipRecord raider;
    raider.Name = "Kresh";
    raider.FTL = true;
    raider.DamageControl = raider.FireControl = 1;
    raider.Armor = 7; // never shown by the Xan'Tor editor, reported as stored
    raider.Weapons[0] = {3, 1, 2}; // two Railgun 3
    raider.Weapons[1] = {5, 1, 1}; // a Human weapon number: no Xan'Tor weapon
    raider.Fighters[0].FighterType = 0;
    const std::string file = writeShipFile(dir, {raider});

    const ToolRun plain = zrtool({"ships", file, "--xantor", "--json"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // The Human listing drops armour that its rules do not use, but here the stored 7 stays
    // visible without any option.
    EXPECT_NE(plain.out.find(R"("armor": 7)"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find(R"("faction": "xantor")"), std::string::npos);
    // Weapon codes are read against the faction's own list. Code 5 is outside the Xan'Tor one, so
    // it becomes -1, while its arcs and amount are kept.
    EXPECT_NE(plain.out.find(R"("weapons": [{"weapon": 3, "weapon_name": "Railgun 3", "arcs": 1, "amount": 2}, )"
                             R"({"weapon": -1, "weapon_name": null, "arcs": 1, "amount": 1})"),
        std::string::npos);
    // The record did not set this flag; loading under the Xan'Tor rules does, even for a group of
    // type "None".
    EXPECT_NE(
        plain.out.find(R"("type": 0, "type_name": "None", "heavy": true)"), std::string::npos); // every group heavy
    EXPECT_NE(plain.out.find(R"("class": "Escort", "mass": 12, "capacity": 6, "damage": 6, "boarders": 0, "cost": 60)"),
        std::string::npos);

    // --xantor chooses the faction, and the option of the same name changes the rules: the same
    // ship goes from mass 12 and 60 points to mass 20 and 94.
    const ToolRun railguns = zrtool({"ships", file, "--xantor", "--opt", "xantor", "--json"});
    EXPECT_NE(
        railguns.out.find(R"("class": "Cruiser", "mass": 20, "capacity": 10, "damage": 10, "boarders": 0, "cost": 94)"),
        std::string::npos)
        << railguns.out;
}

TEST(Zrtool, CsvAndTextFormats)
{
    zenthar::testing::TempDir dir;
    ships::ShipRecord merchant;
    merchant.Name = "Hauler";
    merchant.ShipType = 2;
    merchant.Weapons[0] = {2, 3, 1}; // an A Battery, not allowed on a civilian hull: mass 20, 43 points
    const std::string file = writeShipFile(dir, {escort(), merchant});

    const ToolRun csv = zrtool({"ships", file, "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::istringstream lines(csv.out);
    std::string header, first, second, extra;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    // A fourth line must not exist: one header and two ships. As getline removes just the newline,
    // the lines keep the carriage return that the checks below expect.
    EXPECT_FALSE(std::getline(lines, extra));
    // 19 values, 6 fighter groups of 4, 10 weapon lines of 3, the names of 4 list choices, 6 fighter types and
    // 10 weapons, 9 figures and checks.
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), 19 + 24 + 30 + 4 + 6 + 10 + 9 - 1);
    EXPECT_NE(header.find(",weapon10_amount,type_name,ecm_name,sensors_name,streamlining_name,fighter1_type_name,"),
        std::string::npos);
    EXPECT_NE(header.find(",weapon10_weapon_name,class,"), std::string::npos);
    // The empty field between the "None" texts is the second fighter group, whose type names
    // nothing.
    EXPECT_NE(first.find(",Warship,None,Basic,None,None,,None,None,None,None,A Battery,None,"), std::string::npos)
        << first;
    EXPECT_TRUE(header.starts_with("position,name,type,ecm,"));
    EXPECT_TRUE(header.ends_with(",stored_mass,stored_cost,save_check\r"));
    EXPECT_TRUE(first.starts_with("1,\"Lancer, \"\"Mk II\"\"\",0,0,0,0,1,0,1,4,1,")) << first;
    // The last field is the save check, empty when the ship may be saved.
    EXPECT_TRUE(first.ends_with(",Escort,18,9,9,0,123,-5,65535,\r")) << first;
    // A ship that fails the check is still evaluated in full; the message comes after its figures.
    EXPECT_TRUE(second.ends_with(",Merchant,20,3,3,0,43,0,0,This ship is equipped with an invalid weapon.\r"))
        << second;

    const ToolRun text = zrtool({"ships", file});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(text.out.starts_with(file + ": 2 ship classes\n")) << text.out;
    // Every column as wide as the widest value a record can give, the weapons last.
    EXPECT_NE(text.out.find("\n  Pos  Name                  Type        Class           Mass         Cost  Fighters  "
                            "Save check                                       Weapons\n"),
        std::string::npos)
        << text.out;
    // The name is printed without the quoting CSV needs. The group with the unknown fighter type
    // is not counted, so Fighters is 0.
    EXPECT_NE(text.out.find("\n    1  Lancer, \"Mk II\"       Warship     Escort            18          123         0  "
                            "ok                                               2 A Battery (3 arcs)\n"),
        std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("\n    2  Hauler                Merchant    Merchant          20           43         0  "
                            "This ship is equipped with an invalid weapon.    1 A Battery (3 arcs)\n"),
        std::string::npos)
        << text.out;
}

TEST(Zrtool, FileErrorsExitWithOne)
{
    zenthar::testing::TempDir dir;
    const ToolRun missing = zrtool({"ships", dir.file("NONE.ZR2")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "zrtool: " + dir.file("NONE.ZR2") + ": File not found.\n");
    EXPECT_EQ(missing.out, "");

    // Shorter than its header: the count reads as 65535 and the first entry is past the end.
    const std::string shortFile = dir.file("SHORT.ZR2");
    // The stream is a temporary that closes at the end of the statement, so the 50 bytes are in
    // the file before the tool opens it.
    std::ofstream(shortFile, std::ios::binary) << std::string(50, 'x');
    const ToolRun truncated = zrtool({"ships", shortFile, "--json"});
    EXPECT_EQ(truncated.status, 1);
    EXPECT_TRUE(truncated.err.ends_with("zrtool: " + shortFile + ": Read beyond end of file.\n")) << truncated.err;
    EXPECT_EQ(truncated.out, "");

    // An empty ship file lists nothing.
    const ToolRun empty = zrtool({"ships", writeShipFile(dir, {}), "--json"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_NE(empty.out.find(R"("count": 0, "entries": []})"), std::string::npos) << empty.out;
}

TEST(Zrtool, VersionPrintsTheProgramsVersion)
{
    const ToolRun run = zrtool({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "zrtool 4.40\n"); // the version the main window's title shows
    EXPECT_EQ(run.err, "");
    // Answered wherever it stands, whatever else is given, but not after "--".
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             {"--version", "ships"}, {"ships", "NONE.ZR2", "--version"}, {"import", "--version", "--xml"}}) {
        EXPECT_EQ(zrtool(args).out, "zrtool 4.40\n") << args[0];
    }
    EXPECT_EQ(zrtool({"ships", "--", "--version"}).status, 1); // a file of that name
}

} // namespace

TEST(Zrtool, AFileOfMoreClassesThanTheCountHoldsListsTheFirst65535)
{
    // The count is the file's records less the header; 65,536 classes in 16 bits would be none at all.
    zenthar::testing::TempDir dir;
    // One class more than the larger case needs to show a wrap: in 16 bits 65,536 would read as 0
    // and 65,537 as 1. Index 65534 is the 65,535th class, the last that may be listed.
    std::vector<ships::ShipRecord> classes(65537);
    classes.front().Name = "First";
    classes[65534].Name = "Last listed";
    const std::string file = writeShipFile(dir, classes);
    for (const std::uintmax_t records : {65537u, 65538u}) {
        // The first pass cuts the file to 65,537 records and the second grows it again, so the
        // record added back is filled with zeros. That does no harm, because it lies beyond the
        // last class listed.
        std::filesystem::resize_file(file, records * ships::kShipRecordSize);
        const ToolRun run = zrtool({"ships", file, "--csv"});
        ASSERT_EQ(run.status, 0) << run.err;
        std::istringstream lines(run.out);
        std::string line;
        std::size_t rows = 0;
        std::string last;
        // The first getline drops the header, so rows counts the classes alone.
        for (std::getline(lines, line); std::getline(lines, line); ++rows)
            last = line;
        EXPECT_EQ(rows, 65535u) << records << " records";
        EXPECT_TRUE(last.starts_with("65535,Last listed,")) << last;
    }
}

#ifndef _WIN32 // FIFOs and devices
// Opening a FIFO for reading waits until someone writes to it, and /dev/zero has no end. A tool
// that simply opened and read them would hang this test, so the refusal has to come first.
TEST(Zrtool, AFifoOrADeviceIsRefusedAtOnce)
{
    zenthar::testing::TempDir dir;
    const std::string fifo = dir.file("FIFO.ZR2");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {fifo, std::string("/dev/zero")}) {
        const ToolRun run = zrtool({"ships", file});
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_EQ(run.err, "zrtool: " + file + ": File access denied.\n") << file;
        EXPECT_EQ(run.out, "") << file;
    }
}
#endif
