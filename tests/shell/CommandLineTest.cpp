#include "shell/CommandLine.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace zenthar::shell;

namespace {

struct CommandRun
{
    std::optional<int> status;
    std::string out;
};

// Output goes to a string stream, so a test can compare the text exactly and can also tell that
// nothing was written.
CommandRun run(const std::vector<std::string>& args)
{
    std::ostringstream out;
    const std::optional<int> status = runCommandLine(args, out);
    return {status, out.str()};
}

TEST(CommandLine, HelpAndVersionPrintAndEndTheProgram)
{
    const CommandRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zenthar 4.40\n"); // the version of the main window's title

    for (const char* help : {"--help", "-h"}) {
        const CommandRun r = run({help});
        EXPECT_EQ(r.status, 0) << help;
        EXPECT_TRUE(r.out.starts_with("Usage: zenthar [--help | --version] [FILE]\n")) << r.out;
        EXPECT_NE(r.out.find("TK_WPNS.DAT"), std::string::npos) << "the help tells where the game data is read";
    }
    // The first of the two among ignored arguments decides.
    EXPECT_EQ(run({"FLEET.ZR2", "--version", "--help"}).out, "zenthar 4.40\n");
}

TEST(CommandLine, TheFirstFileNamedIsOpenedOnceTheWindowIsUp)
{
    struct Case
    {
        std::vector<std::string> args;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"PATROL.ZRF"}, "PATROL.ZRF"},
        {{"--unknown", "/home/me/ARMY.TKF", "FLEET.ZR2"}, "/home/me/ARMY.TKF"},
        {{"--", "-odd name.ZRF"}, "-odd name.ZRF"},
        {{"--"}, std::nullopt},
        {{"-x", ""}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(documentToOpen(c.args), c.file) << ::testing::PrintToString(c.args);
}

TEST(CommandLine, AnyOtherArgumentIsIgnoredAndTheWindowOpens)
{
    // "--versions" and "-help" are near misses: they show that an option has to match in full, not
    // by its beginning or with a missing dash.
    const std::vector<std::vector<std::string>> starts {{}, {"FLEET.ZR2"}, {"--versions"}, {"-help"}, {"--"}};
    for (const auto& args : starts) {
        const CommandRun r = run(args);
        EXPECT_FALSE(r.status.has_value()) << ::testing::PrintToString(args);
        EXPECT_EQ(r.out, "");
    }
}

} // namespace
