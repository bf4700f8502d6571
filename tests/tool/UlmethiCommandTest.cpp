#include "ToolRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

using zenthar::testing::runTool;
using zenthar::testing::ToolRun;

namespace {

// getline drops the newline but keeps a carriage return, which is why the CSV rows below end in
// \r. Blank lines stay as empty strings, and a final newline adds no extra line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ZrtoolUlmethi, TextTablesPageByPage)
{
    const ToolRun run = runTool({"ulmethi"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = linesOf(run.out);
    // Each page: its name, a blank line, the header, the rule and its rows; a blank line between pages.
    ASSERT_EQ(lines.size(), 3 * 4 + 9 + 9 + 31 + 2u);
    EXPECT_EQ(lines[0], "Escorts");
    EXPECT_EQ(lines[2], "Mass  Power  Damage  Cost");
    EXPECT_EQ(lines[3], "-------------------------");
    EXPECT_EQ(lines[4], "   2      0       1    50");
    EXPECT_EQ(lines[6], "   6      1       3    50");
    EXPECT_EQ(lines[12], "  18      2       9    86");
    EXPECT_EQ(lines[13], "");
    EXPECT_EQ(lines[14], "Cruisers");
    EXPECT_EQ(lines[18], "  20      2      10   130");
    EXPECT_EQ(lines[28], "Capital Ships");
    EXPECT_EQ(lines[32], "  38      4      19   268");
    EXPECT_EQ(lines.back(), "  98     10      49  1764");
}

TEST(ZrtoolUlmethi, JsonAndCsv)
{
    const ToolRun json = runTool({"ulmethi", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(json.out.starts_with(
        "{\"format\": 2, \"kind\": \"ulmethi\", \"pages\": [\n  {\"name\": \"Escorts\", \"rows\": [\n"
        "    {\"mass\": 2, \"power\": 0, \"damage\": 1, \"cost\": 50},\n"))
        << json.out;
    EXPECT_NE(json.out.find("    {\"mass\": 18, \"power\": 2, \"damage\": 9, \"cost\": 86}\n  ]},\n"
                            "  {\"name\": \"Cruisers\", \"rows\": [\n"
                            "    {\"mass\": 20, \"power\": 2, \"damage\": 10, \"cost\": 130},\n"),
        std::string::npos);
    EXPECT_NE(json.out.find("{\"name\": \"Capital Ships\""), std::string::npos);
    EXPECT_TRUE(json.out.ends_with("    {\"mass\": 98, \"power\": 10, \"damage\": 49, \"cost\": 1764}\n  ]}\n]}\n"));
    std::size_t rows = 0;
    for (std::size_t at = json.out.find("\"mass\""); at != std::string::npos; at = json.out.find("\"mass\"", at + 1))
        ++rows;
    EXPECT_EQ(rows, 49u);

    const ToolRun csv = runTool({"ulmethi", "--csv", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> lines = linesOf(csv.out);
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[0], "page,mass,power,damage,cost\r");
    EXPECT_EQ(lines[1], "Escorts,2,0,1,50\r");
    EXPECT_EQ(lines[10], "Cruisers,20,2,10,130\r");
    EXPECT_EQ(lines[29], "Capital Ships,58,6,29,610\r");
    EXPECT_EQ(lines[30], "Capital Ships,60,6,30,720\r");
    EXPECT_EQ(lines[49], "Capital Ships,98,10,49,1764\r");
}

TEST(ZrtoolUlmethi, BadArgumentsPrintTheUsage)
{
    // In turn: two formats at once, an unknown option, and a file name, which this command does
    // not take.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             {"ulmethi", "--json", "--csv"}, {"ulmethi", "--xml"}, {"ulmethi", "FLEET.ZR2"}}) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_TRUE(run.err.starts_with("zrtool ulmethi: ")) << run.err;
        EXPECT_NE(run.err.find("Try 'zrtool ulmethi --help'"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
