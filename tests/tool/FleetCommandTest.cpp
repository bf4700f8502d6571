#include "ships/ShipRecord.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"
#include "ToolRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <tuple>
#include <utility>

using namespace zenthar;
using zenthar::testing::runTool;
using zenthar::testing::TempDir;
using zenthar::testing::ToolRun;
using zenthar::testing::writeFleetFile;

namespace {

// 65535 is the largest cost 16 bits can hold, and two of the 35000 class already make 70000, so a
// line cost or total kept in 16 bits would fail the first test.
const std::vector<std::pair<std::string, std::uint16_t>> kFleet {
    {"Lancer", 123}, {"Warden", 35000}, {"Dreadnought", 65535}};

TEST(ZrtoolFleet, LinesAndTheUnwrappedTotal)
{
    TempDir dir;
    const std::string file = writeFleetFile(dir, kFleet);
    // Position 1 is given twice and keeps two rows instead of being merged, and a count of 0 still
    // prints its row. The total is 246 + 369 + 70000 + 0 = 70615; cut to 16 bits it would read
    // 5079.
    const ToolRun run = runTool({"fleet", file, "1:2", "1:3", "2:2", "3:0"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
        file
            + ": 4 lines\n"
              "\n"
              "Pos  Class         Cost  Count  Line cost\n"
              "-----------------------------------------\n"
              "  1  Lancer         123      2        246\n"
              "  1  Lancer         123      3        369\n"
              "  2  Warden       35000      2      70000\n"
              "  3  Dreadnought  65535      0          0\n"
              "\n"
              "Fleet total: 70615\n");

    // Large counts stay whole too: 65535 x 2147483647.
    const ToolRun big = runTool({"fleet", file, "3:2147483647"});
    ASSERT_EQ(big.status, 0) << big.err;
    EXPECT_TRUE(big.out.starts_with(file + ": 1 line\n")) << big.out;
    EXPECT_TRUE(big.out.ends_with("\nFleet total: 140735340806145\n")) << big.out;
}

TEST(ZrtoolFleet, JsonAndCsvGiveTheSameLinesAsNumbers)
{
    TempDir dir;
    const std::string file = writeFleetFile(dir, kFleet);
    // The format may stand anywhere among the lines.
    const ToolRun json = runTool({"fleet", file, "1:2", "--json", "2:2", "3:2147483647"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out,
        "{\"format\": 2, \"kind\": \"fleet-total\", \"file\": \"" + zenthar::testing::jsonPath(file)
            + "\", \"lines\": [\n"
              "  {\"position\": 1, \"name\": \"Lancer\", \"cost\": 123, \"count\": 2, \"line_cost\": 246},\n"
              "  {\"position\": 2, \"name\": \"Warden\", \"cost\": 35000, \"count\": 2, \"line_cost\": 70000},\n"
              "  {\"position\": 3, \"name\": \"Dreadnought\", \"cost\": 65535, \"count\": 2147483647, "
              "\"line_cost\": 140735340806145}\n"
              "], \"total\": 140735340876391}\n");
    const nlohmann::json parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed["total"].get<std::int64_t>(), 140735340876391);

    // CSV: the lines alone, whose costs add up to the total.
    const ToolRun csv = runTool({"fleet", "--csv", file, "1:2", "2:2"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, "position,name,cost,count,line_cost\r\n1,Lancer,123,2,246\r\n2,Warden,35000,2,70000\r\n");
    const ToolRun both = runTool({"fleet", file, "1:2", "--json", "--csv"});
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(both.err.starts_with("zrtool fleet: --json and --csv cannot be given together\n")) << both.err;
}

TEST(ZrtoolFleet, PositionsReachTheFirstHundredClassesOnly)
{
    TempDir dir;
    std::vector<std::pair<std::string, std::uint16_t>> classes;
    for (int i = 1; i <= 120; ++i)
        classes.emplace_back("Class " + std::to_string(i), static_cast<std::uint16_t>(i));
    const std::string file = writeFleetFile(dir, classes);
    const ToolRun last = runTool({"fleet", file, "100:1"});
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_NE(last.out.find("100  Class 100   100      1        100\n"), std::string::npos) << last.out;

    // A position past the hundred, though the file holds it; a position past the file's classes.
    const std::string small = dir.file("SMALL.ZR2");
    std::filesystem::rename(writeFleetFile(dir, kFleet), small);
    // The first tuple fixes the element type, so the second entry can be plain braces. 101 is
    // refused as a malformed argument, while 4 is refused against the number of classes in the
    // file.
    for (const auto& [path, line, problem] : {std::tuple {file, "101:1", "'101:1' is not POS:COUNT"},
             {small, "4:1", "position 4 is past the 3 classes offered"}}) {
        // The valid 1:1 comes first, yet nothing may be printed for it: one bad line refuses the
        // whole run.
        const ToolRun run = runTool({"fleet", path, "1:1", line});
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_TRUE(run.err.starts_with(std::string("zrtool fleet: ") + problem)) << run.err;
        EXPECT_TRUE(run.err.ends_with("\nTry 'zrtool fleet --help' for more information.\n")) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(ZrtoolFleet, MalformedLinesAndFileErrors)
{
    TempDir dir;
    const std::string file = writeFleetFile(dir, kFleet);
    const std::vector<std::vector<std::string>> bad {
        {"fleet"}, {"fleet", file}, {"fleet", file, "0:1"}, {"fleet", file, "1"}, {"fleet", file, "1:"},
        {"fleet", file, ":2"}, {"fleet", file, "1:-2"}, {"fleet", file, "+1:2"}, {"fleet", file, "1:2:3"},
        {"fleet", file, "1:x"}, {"fleet", file, "1:2147483648"}, {"fleet", "--json", "1:2"},
        {"fleet", dir.file("NONE.ZR2"), "1:0x10"}, // the arguments are checked before the file is read
    };
    for (const auto& args : bad) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_TRUE(run.err.starts_with("zrtool fleet: ")) << run.err;
        EXPECT_NE(run.err.find("Try 'zrtool fleet --help'"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }

    // The message names the part that is wrong.
    const struct
    {
        const char* line;
        const char* problem;
    } named[] = {{"1", "'1' is not POS:COUNT\n"}, {"0:1", "'0:1' is not POS:COUNT (POS from 1 to 100)\n"},
        {"+1:2", "'+1:2' is not POS:COUNT (POS from 1 to 100)\n"},
        {"1:99999999999", "'1:99999999999' is not POS:COUNT (COUNT from 0 to 2147483647)\n"},
        {"1:2:3", "'1:2:3' is not POS:COUNT (COUNT from 0 to 2147483647)\n"}};
    for (const auto& c : named) {
        const ToolRun run = runTool({"fleet", file, c.line});
        EXPECT_TRUE(run.err.starts_with(std::string("zrtool fleet: ") + c.problem)) << run.err;
    }

    const ToolRun missing = runTool({"fleet", dir.file("NONE.ZR2"), "1:1"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "zrtool: " + dir.file("NONE.ZR2") + ": File not found.\n");
    EXPECT_EQ(missing.out, "");
}

} // namespace
