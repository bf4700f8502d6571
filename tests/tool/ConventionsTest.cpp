// zrtool as other programs call it: every document in the same format, "--" and "-" as Unix tools take
// them, --help and --version wherever they stand, and a file of the other kind refused by its name.
#include "ImportFixtures.h"
#include "ships/ShipRecord.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"
#include "tool/Output.h"
#include "tool/TextOutput.h"
#include "ToolRun.h"
#include "vehicles/GroundWeapons.h"
#include "vehicles/VehicleFixtures.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

using namespace zenthar;
using zenthar::testing::contentsOf;
using zenthar::testing::runTool;
using zenthar::testing::TempDir;
using zenthar::testing::ToolRun;
using zenthar::testing::writeText;

namespace {

// A ship file, a vehicle file and a ground weapons file in one folder.
class ZrtoolConventions : public ::testing::Test
{
protected:
    ZrtoolConventions()
    {
        ships::ShipRecord lancer;
        lancer.Name = "Lancer";
        lancer.DamageControl = lancer.FireControl = 1;
        lancer.FTL = true;
        lancer.Weapons[0] = {2, 3, 2};
        ships::ShipRecord shade = lancer;
        shade.Name = "Shade";
        shade.Thrust = 4;
        zenthar::testing::writeShipRecords(fleet,
            {zenthar::testing::asSaved(lancer, ships::kHumanRules),
                zenthar::testing::asSaved(shade, ships::kHumanRules)});
        zenthar::testing::writeVehicleRecords(army,
            {zenthar::testing::raider("Raider"), zenthar::testing::bareHull("Hull"), zenthar::testing::warhound()});
        std::ofstream out(weapons, std::ios::binary);
        out << std::string(vehicles::kGroundWeaponRecordSize, '\0');
        for (std::uint32_t i = 1; i <= vehicles::kGroundWeaponEntries; ++i) {
            vehicles::GroundWeaponEntry entry;
            entry.CloseRange = std::to_string(i) + "\"";
            entry.CloseChits = "RED";
            const vehicles::GroundWeaponRecordBytes bytes = vehicles::encodeGroundWeaponEntry(entry);
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    }

    TempDir dir;
    const std::string fleet = dir.file("FLEET.ZR2");
    const std::string army = dir.file("ARMY.TK2");
    const std::string weapons = dir.file("TK_WPNS.DAT");
};

TEST_F(ZrtoolConventions, EveryDocumentSaysItsFormatAndKind)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string kind;
    };
    const Case cases[] = {
        {{"ships", fleet, "--json"}, "ships"},
        {{"vehicles", army, "--json"}, "vehicles"},
        {{"fleet", fleet, "1:2", "--json"}, "fleet-total"},
        {{"weapons", weapons, "--json"}, "weapons"},
        {{"ulmethi", "--json"}, "ulmethi"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json document = nlohmann::json::parse(run.out);
        EXPECT_EQ(document["format"], 2) << c.kind;
        EXPECT_EQ(document["kind"], c.kind);
    }
}

TEST_F(ZrtoolConventions, VehiclePointsAreNumbersWrittenWithTheirTwoDecimals)
{
    const ToolRun run = runTool({"vehicles", army, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // As a reader adds them up (jq '[.entries[].total_points] | add'), and exact in the text.
    const nlohmann::json document = nlohmann::json::parse(run.out);
    double sum = 0;
    for (const nlohmann::json& entry : document["entries"]) {
        ASSERT_TRUE(entry["total_points"].is_number_float()) << entry["total_points"];
        ASSERT_TRUE(entry["basic_points"].is_number_float());
        sum += entry["total_points"].get<double>();
    }
    EXPECT_NEAR(sum, 489.90 + 6.00 + 133.00, 1e-9);
    // Each value as the text writes it: a number with exactly two decimals.
    std::vector<std::string> totals;
    std::string first = run.out; // the same document in the first format, whose points were texts
    for (const std::string key : {"\"basic_points\": ", "\"total_points\": "}) {
        for (std::size_t at = first.find(key); at != std::string::npos; at = first.find(key, at + 1)) {
            const std::size_t from = at + key.size();
            const std::string value = first.substr(from, first.find_first_of(",}", from) - from);
            const std::size_t point = value.find('.');
            const bool digits = point != std::string::npos && point + 3 == value.size() && point > 0
                && std::all_of(value.begin() + (value[0] == '-' ? 1 : 0), value.end(),
                    [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
            EXPECT_TRUE(digits) << key << value;
            if (key == "\"total_points\": ")
                totals.push_back(value);
            first.replace(from, value.size(), "\"" + value + "\"");
        }
    }
    EXPECT_EQ(totals, (std::vector<std::string> {"489.90", "6.00", "133.00"}));

    // A document of the first format, whose points were texts, is still imported.
    first.replace(first.find("\"format\": 2"), 11, "\"format\": 1");
    ASSERT_NE(first.find(R"("total_points": "489.90")"), std::string::npos);
    writeText(dir.file("first.json"), first);
    writeText(dir.file("second.json"), run.out);
    const ToolRun older = runTool({"import", dir.file("first.json"), dir.file("A.TK2"), "--skip-invalid"});
    EXPECT_EQ(older.status, 0) << older.err;
    const ToolRun newer = runTool({"import", dir.file("second.json"), dir.file("B.TK2"), "--skip-invalid"});
    EXPECT_EQ(newer.status, 0) << newer.err;
    EXPECT_EQ(contentsOf(dir.file("A.TK2")), contentsOf(dir.file("B.TK2")));
}

TEST_F(ZrtoolConventions, DoubleDashEndsTheOptionsOfEveryCommand)
{
    // After "--" an option's word is a file name, in every command.
    const std::string missing = ": File not found.\n";
    struct Case
    {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"ships", "--", "--help"}, "zrtool: --help" + missing},
        {{"ships", "--json", "--", "--xantor"}, "zrtool: --xantor" + missing},
        {{"vehicles", "--", "--json"}, "zrtool: --json" + missing},
        {{"weapons", "--", "-h"}, "zrtool: -h" + missing},
        {{"fleet", "--", "--csv", "1:1"}, "zrtool: --csv" + missing},
        {{"fleet", "--json", "--", "--x.ZRF"}, "zrtool: --x.ZRF" + missing},
        {{"forces", "--", "--text"}, "zrtool: --text" + missing},
        {{"--", "ships", "--version"}, "zrtool: --version" + missing},
        {{"import", "--force", "--", "--help", dir.file("A.ZR2")}, "zrtool: --help" + missing},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 1) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    // A file named so is listed, and "--" given twice is a file name the second time.
    std::filesystem::copy_file(fleet, dir.file("--help"));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const ToolRun listed = runTool({"ships", "--csv", "--", "--help"});
    const ToolRun twice = runTool({"ships", "--", "--"});
    const ToolRun ulmethi = runTool({"ulmethi", "--", "--json"});
    std::filesystem::current_path(before);
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, runTool({"ships", fleet, "--csv"}).out);
    EXPECT_EQ(twice.err, "zrtool: --" + missing);
    EXPECT_EQ(ulmethi.status, 2);
    EXPECT_TRUE(ulmethi.err.starts_with("zrtool ulmethi: no FILE is read: '--json' is not wanted\n")) << ulmethi.err;
}

TEST_F(ZrtoolConventions, HelpAndVersionAreAnsweredWhereverTheyStand)
{
    const std::string shipsHelp = runTool({"ships", "--help"}).out;
    ASSERT_TRUE(shipsHelp.starts_with("usage: zrtool ships ")) << shipsHelp;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             {"ships", "--json", "--csv", "--help"}, {"ships", "--xml", "-h"}, {"ships", "--opt", "warp", "--help"}}) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 0) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, shipsHelp);
        EXPECT_EQ(run.err, "");
    }
    // The whole usage where no command is known; a LIST that looks like an option is the LIST.
    const ToolRun unknown = runTool({"launch", "--help"});
    EXPECT_EQ(unknown.status, 0);
    EXPECT_EQ(unknown.out, runTool({"--help"}).out);
    const ToolRun list = runTool({"ships", fleet, "--opt", "--help"});
    EXPECT_EQ(list.status, 2);
    EXPECT_TRUE(list.err.starts_with("zrtool ships: unknown optional rule '--help' in --opt")) << list.err;
    EXPECT_EQ(runTool({"vehicles", "--help", "--version"}).out, runTool({"vehicles", "-h"}).out);
    EXPECT_EQ(runTool({"fleet", fleet, "1:1", "--version", "--help"}).out, "zrtool 4.40\n");
}

TEST_F(ZrtoolConventions, AFileOfTheOtherKindIsRefusedByItsName)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    };
    // The files as they are, under names that say what they are; in any letter case (and apart from the
    // names they have even where letter case does not tell names apart).
    const std::string vehicleAsShips = dir.file("copy.tk2");
    const std::string shipsAsVehicles = dir.file("Copy.Zr2");
    const std::string xantorAsVehicles = dir.file("XANTOR.ZR1");
    std::filesystem::copy_file(army, vehicleAsShips);
    std::filesystem::copy_file(fleet, shipsAsVehicles);
    std::filesystem::copy_file(fleet, xantorAsVehicles);
    const Case cases[] = {
        {{"ships", vehicleAsShips}, "a vehicle file (.TK2): 'zrtool vehicles' lists it"},
        {{"ships", army, "--json"}, "a vehicle file (.TK2): 'zrtool vehicles' lists it"},
        {{"fleet", army, "1:1"}, "a vehicle file (.TK2): 'zrtool vehicles' lists it"},
        {{"vehicles", shipsAsVehicles, "--csv"}, "a ship file (.ZR2): 'zrtool ships' lists it"},
        {{"vehicles", xantorAsVehicles}, "a ship file (.ZR1): 'zrtool ships' lists it"},
        {{"weapons", fleet}, "a ship file (.ZR2): 'zrtool ships' lists it"},
        {{"weapons", army}, "a vehicle file (.TK2): 'zrtool vehicles' lists it"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 1) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.err, "zrtool: " + c.args[1] + ": " + c.message + "\n");
        EXPECT_EQ(run.out, "");
    }
    // Any other name is read as it is: a Xan'Tor file lists as ships, a copy under another name too.
    EXPECT_EQ(runTool({"ships", xantorAsVehicles, "--xantor"}).status, 0);
    std::filesystem::copy_file(army, dir.file("ARMY.BAK"));
    EXPECT_EQ(runTool({"vehicles", dir.file("ARMY.BAK"), "--csv"}).out, runTool({"vehicles", army, "--csv"}).out);
}

#ifndef _WIN32 // standard input given to a process
TEST_F(ZrtoolConventions, StandardInputIsReadWhereverAFileIsRead)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string input;
    };
    const std::string output = dir.file("output.txt");
    const Case cases[] = {
        {{"ships", "-", "--csv"}, fleet},
        {{"ships", "--xantor", "-", "--json"}, fleet},
        {{"ships", "-"}, fleet},
        {{"vehicles", "-", "--json"}, army},
        {{"vehicles", "-"}, army},
        {{"fleet", "-", "1:2", "2:1"}, fleet},
        {{"fleet", "--json", "-", "1:2"}, fleet},
        {{"weapons", "-", "--csv"}, weapons},
        {{"weapons", "-"}, weapons},
    };
    for (const Case& c : cases) {
        const zenthar::testing::ProcessRun run = zenthar::testing::runZrtoolProcess(c.args, c.input, output);
        EXPECT_EQ(run.status, 0) << contentsOf(output);
        // The same listing as of the file, which it names "standard input" in a table's head and "-" in JSON.
        std::vector<std::string> named = c.args;
        *std::find(named.begin(), named.end(), "-") = c.input;
        std::string expected = runTool(named).out;
        const std::string json = "\"file\": \"" + zenthar::testing::jsonPath(c.input) + "\"";
        if (const std::size_t at = expected.find(json); at != std::string::npos)
            expected.replace(at, json.size(), "\"file\": \"-\"");
        else if (expected.starts_with(c.input + ": "))
            expected.replace(0, c.input.size(), "standard input");
        EXPECT_EQ(contentsOf(output), expected) << ::testing::PrintToString(c.args);
    }

    // A closed standard input, or one that holds too little, is an error of standard input.
    const zenthar::testing::ProcessRun closed = zenthar::testing::runZrtoolProcess({"vehicles", "-"}, "", output);
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(contentsOf(output), "zrtool: standard input: Bad file descriptor.\n");
    writeText(dir.file("short.bin"), std::string(40, 'x'));
    const zenthar::testing::ProcessRun cut
        = zenthar::testing::runZrtoolProcess({"weapons", "-"}, dir.file("short.bin"), output);
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(contentsOf(output), "zrtool: standard input: Read beyond end of file.\n");
}
#endif

} // namespace

namespace {

TEST(ZrtoolTables, ColumnsAreMeasuredInTheColumnsATerminalShows)
{
    struct Case
    {
        std::string value;
        std::size_t width;
    };
    // A combining accent takes no column, a wide character two, an invalid byte the one of U+FFFD.
    const Case cases[] = {
        {"D\xC3\xA9vastateur", 11},
        {"De\xCC\x81vastateur", 11},
        {"\xE6\x88\xA6\xE8\x89\xA6", 4},
        {"Zero\xE2\x80\x8Bwidth", 9},
        {"Odd\xFF", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tool::displayWidth(c.value), c.width) << c.value;
        std::ostringstream out;
        {
            tool::Output o(out);
            o.cell(c.value, 14).put('|');
            o.cell(c.value, 14, true).put('|');
            o.finish();
        }
        EXPECT_EQ(
            out.str(), c.value + std::string(14 - c.width, ' ') + "|" + std::string(14 - c.width, ' ') + c.value + "|");
    }
    std::ostringstream table;
    tool::writeTable(table, {"Name", "Cost"}, {{"De\xCC\x81vastateur", "123"}, {"Shade", "45"}}, {false, true});
    EXPECT_EQ(table.str(), "Name         Cost\n-----------------\nDe\xCC\x81vastateur   123\nShade          45\n");
}

#ifndef _WIN32 // names with a line feed
TEST(ZrtoolTables, AFileNameReachesTheTerminalEscapedAsNamesAre)
{
    TempDir dir;
    ships::ShipRecord lancer;
    lancer.Name = "Lancer";
    const std::string name = dir.file("Odd\nName\x1b[31m.ZR2");
    zenthar::testing::writeShipRecords(name, {lancer});
    const std::string shown = dir.file("Odd\\x0aName\\x1b[31m.ZR2");
    const ToolRun table = runTool({"ships", name});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_TRUE(table.out.starts_with(shown + ": 1 ship class\n")) << table.out;
    EXPECT_EQ(runTool({"fleet", name, "1:1"}).out.substr(0, shown.size() + 9), shown + ": 1 line\n");
    // JSON and CSV hold it as it is, escaped as JSON escapes it.
    EXPECT_NE(runTool({"ships", name, "--json"}).out.find("Odd\\nName\\u001b[31m.ZR2"), std::string::npos);

    // Messages: a file error, a bad argument, a refused file and an import's report.
    const std::string missing = dir.file("No\nSuch\x1b[2J.ZR2");
    EXPECT_EQ(
        runTool({"ships", missing}).err, "zrtool: " + dir.file("No\\x0aSuch\\x1b[2J.ZR2") + ": File not found.\n");
    EXPECT_EQ(runTool({"vehicles", "--json\x1b[2J"}).err,
        "zrtool vehicles: unknown option '--json\\x1b[2J'\nTry 'zrtool vehicles --help' for more information.\n");
    const ToolRun listed = runTool({"ships", name, "--json"});
    const std::string document = dir.file("doc\x07.json");
    writeText(document, listed.out);
    const std::string target = dir.file("Out\n.ZR2");
    const ToolRun imported = runTool({"import", document, target});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, dir.file("Out\\x0a.ZR2") + ": 1 ship class written\n");
    writeText(document, "{");
    EXPECT_TRUE(runTool({"import", document, dir.file("B.ZR2")})
                    .err.starts_with("zrtool: " + dir.file("doc\\x07.json") + ": not valid JSON: "));
}
#endif

} // namespace
