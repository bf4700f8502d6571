#include "records/FileSystem.h"
#include "ships/ShipRecord.h"
#include "support/TempDir.h"
#include "tool/Usage.h"
#include "ToolRun.h"
#include "vehicles/VehicleFixtures.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#endif

using namespace zenthar;
using zenthar::testing::runTool;
using zenthar::testing::TempDir;
using zenthar::testing::ToolRun;

namespace {

// A ship file of classes named "Class 1", "Class 2", ... behind an empty header record, and `tail` bytes
// more.
std::string writeShips(const TempDir& dir, const std::string& name, int classes, std::size_t tail = 0)
{
    const std::string path = dir.file(name);
    std::ofstream out(path, std::ios::binary);
    // The header takes up one whole record, so a file of n classes is (n + 1) x 96 bytes long,
    // plus the tail.
    const ships::ShipRecordBytes header {};
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    for (int i = 1; i <= classes; ++i) {
        ships::ShipRecord ship;
        ship.Name = "Class " + std::to_string(i);
        const ships::ShipRecordBytes bytes = ships::encodeShipRecord(ship);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // A tail shorter than 96 bytes makes no further class, only a remainder: 2 classes and a tail
    // of 10 give 298 bytes, which is 3 whole records and 10 bytes.
    out << std::string(tail, '\0');
    return path;
}

const std::string kTryShips = "\nTry 'zrtool ships --help' for more information.\n";

TEST(ZrtoolDiagnostics, BadArgumentsNameTheArgumentAndPointToTheHelp)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string err;
    };
    // The named files are not created here. Status 2 instead of 1 shows that the arguments are
    // judged before a file is opened. Messages are compared whole, with the final newline.
    const Case cases[] = {
        {{}, "zrtool: no command given\nTry 'zrtool --help' for more information.\n"},
        {{"launch"}, "zrtool: unknown command 'launch'\nTry 'zrtool --help' for more information.\n"},
        {{"ships"}, "zrtool ships: no FILE given" + kTryShips},
        {{"ships", "A.ZR2", "B.ZR2"}, "zrtool ships: one FILE only: 'B.ZR2' is a second" + kTryShips},
        {{"ships", "A.ZR2", "--json", "--csv"}, "zrtool ships: --json and --csv cannot be given together" + kTryShips},
        {{"ships", "A.ZR2", "--opt"}, "zrtool ships: --opt needs a LIST" + kTryShips},
        {{"ships", "A.ZR2", "--opt", "beam,warp"},
            "zrtool ships: unknown optional rule 'warp' in --opt (beam, xantor, mass18, mass36, armor)" + kTryShips},
        {{"ships", "A.ZR2", "--xml"}, "zrtool ships: unknown option '--xml'" + kTryShips},
        {{"vehicles", "--csv"}, "zrtool vehicles: no FILE given\nTry 'zrtool vehicles --help' for more information.\n"},
        {{"import", "A.json"}, "zrtool import: no OUT given\nTry 'zrtool import --help' for more information.\n"},
        {{"import", "A.json", "B.ZR2", "--opt", "warp"},
            "zrtool import: unknown optional rule 'warp' in --opt (beam, xantor, mass18, mass36, armor)\n"
            "Try 'zrtool import --help' for more information.\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

TEST(ZrtoolDiagnostics, EachCommandHasItsHelp)
{
    for (const char* command : {"ships", "ulmethi", "fleet", "vehicles", "weapons", "import"}) {
        for (const char* flag : {"--help", "-h"}) {
            const ToolRun run = runTool({command, "FILE", flag});
            EXPECT_EQ(run.status, 0) << command;
            EXPECT_EQ(run.err, "");
            EXPECT_TRUE(run.out.starts_with(std::string("usage: zrtool ") + command)) << run.out;
            EXPECT_TRUE(run.out.ends_with("Exit status: 0 done, 1 a file error, a refused import or a failed write, "
                                          "2 bad arguments.\n"))
                << run.out;
            // The whole usage holds each line of each command's help: its paragraph and its options.
            const ToolRun all = runTool({flag});
            std::istringstream lines(run.out);
            for (std::string line; std::getline(lines, line);) {
                if (!line.starts_with("usage: ")) {
                    EXPECT_NE(all.out.find(line + "\n"), std::string::npos) << command << ": " << line;
                }
            }
        }
    }
}

TEST(ZrtoolDiagnostics, FileErrorsNameTheProgramAndTheFile)
{
    TempDir dir;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {{"ships", dir.file("FLEET.ZR2")},
             {"vehicles", dir.file("ARMY.TK2"), "--json"}, {"fleet", dir.file("FLEET.ZR2"), "1:1"},
             {"weapons", dir.file("TK_WPNS.DAT")}}) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_EQ(run.err, "zrtool: " + args[1] + ": File not found.\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST(ZrtoolDiagnostics, ASizeThatIsNoWholeNumberOfRecordsOrTooManyEntriesIsWarnedAbout)
{
    TempDir dir;
    // A vehicle file of 5 designs holds 6 x 1345 = 8070 bytes: 84 ship records of 96 bytes (8064) and 6
    // bytes, so under a name that does not say what it is, as a ship file it lists 83 blank classes.
    const std::string army = dir.file("ARMY.DAT");
    std::vector<vehicles::VehicleRecord> designs(5, zenthar::testing::raider("Raider"));
    zenthar::testing::writeVehicleRecords(army, designs);
    ASSERT_EQ(std::filesystem::file_size(army), 8070u);
    // 65,537 classes (zeros: blank classes) are more than the 16-bit count holds.
    const std::string large = dir.file("LARGE.ZR2");
    std::ofstream(large, std::ios::binary).close();
    std::filesystem::resize_file(large, 96u * (65537 + 1));
    struct Case
    {
        std::vector<std::string> args;
        std::string warning;
        std::string listed;
    };
    const Case cases[] = {
        {{"ships", army}, "6 bytes after the last whole ship record (96 bytes each) are ignored: is this a ship file?",
            army + ": 83 ship classes\n"},
        {{"ships", writeShips(dir, "TAIL.ZR2", 2, 10)},
            "10 bytes after the last whole ship record (96 bytes each) are ignored: is this a ship file?",
            dir.file("TAIL.ZR2") + ": 2 ship classes\n"},
        {{"vehicles", writeShips(dir, "FLEET.BAK", 3)}, // 4 x 96 = 384 bytes: no whole vehicle record
            "384 bytes after the last whole vehicle record (1345 bytes each) are ignored: is this a vehicle file?",
            dir.file("FLEET.BAK") + ": 0 vehicles\n"},
        {{"ships", large, "--csv"},
            "the file holds 65537 entries, more than the 65535 a file can count: the first 65535 are listed", ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 0) << c.args[1];
        EXPECT_EQ(run.err, "zrtool: " + c.args[1] + ": warning: " + c.warning + "\n");
        EXPECT_TRUE(run.out.starts_with(c.listed)) << run.out.substr(0, 200);
    }
    // The first 65,535 of the large file: a header row and a row each.
    const ToolRun csv = runTool({"ships", large, "--csv"});
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1 + 65535);
    EXPECT_NE(csv.out.find("\n65535,"), std::string::npos);
    EXPECT_EQ(csv.out.find("\n65536,"), std::string::npos);
}

TEST(ZrtoolDiagnostics, JsonOfAwkwardNamesAndPathsIsValidUtf8)
{
    TempDir dir;
    // A path byte that is no UTF-8 (0xFF: a name of bytes, as POSIX file names are; Windows names are
    // UTF-16, so they always are valid), and names with quotes, backslashes, control characters, letters of
    // the code page and one of its undefined bytes (0x81, kept as U+0081).
#ifdef _WIN32
    const std::string path = dir.file("FLEET.ZR2");
    const std::string shown = path;
#else
    const std::string path = dir.file("FLEET\xff.ZR2");
    const std::string shown = dir.file("FLEET\xef\xbf\xbd.ZR2");
#endif
    const std::vector<std::string> names {
        "Say \"hi\"\\", "Bell\x07 Esc\x1b[31m", "Line\nBreak", "Caf\xc3\xa9 \xe2\x82\xac", "Odd\xc2\x81"};
    {
        std::ofstream out(path, std::ios::binary);
        const ships::ShipRecordBytes header {};
        out.write(reinterpret_cast<const char*>(header.data()), header.size());
        for (const std::string& name : names) {
            ships::ShipRecord ship;
            ship.Name = name;
            const ships::ShipRecordBytes bytes = ships::encodeShipRecord(ship);
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    }
    const ToolRun run = runTool({"ships", path, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json document = nlohmann::json::parse(run.out); // throws on invalid UTF-8
    EXPECT_EQ(document["file"], shown);
    ASSERT_EQ(document["entries"].size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(document["entries"][i]["name"], names[i]);

    // The table shows the control characters escaped; CSV keeps them exact.
    const ToolRun text = runTool({"ships", path});
    EXPECT_TRUE(text.out.starts_with(shown + ": 5 ship classes\n")) << text.out;
    EXPECT_NE(text.out.find("    2  Bell\\x07 Esc\\x1b[31m  Warship"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("    3  Line\\x0aBreak"), std::string::npos);
    EXPECT_NE(text.out.find("    5  Odd\\u0081"), std::string::npos);
    // Padded by characters, not bytes: 6 characters in 9 bytes, then 14 spaces and the column gap.
    EXPECT_NE(text.out.find("    4  Caf\xc3\xa9 \xe2\x82\xac" + std::string(16, ' ') + "Warship"), std::string::npos);
    EXPECT_EQ(text.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.out.find('\x07'), std::string::npos);
    const ToolRun csv = runTool({"ships", path, "--csv"});
    EXPECT_NE(csv.out.find("\r\n2,Bell\x07 Esc\x1b[31m,"), std::string::npos);
    EXPECT_NE(csv.out.find("\r\n3,\"Line\nBreak\","), std::string::npos);
}

TEST(ZrtoolDiagnostics, AnOperatingSystemErrorIsSaidInWordsNotByItsNumber)
{
    struct Case
    {
        records::FileError error;
        std::string text;
    };
    const Case cases[] = {
        // The record files' fixed messages stay as they are.
        {records::FileError(records::FileErrorCause::FileNotFound), "File not found"},
        {records::FileError(records::FileErrorCause::DiskFull), "Disk full"},
        {records::fileErrorFromErrno(EACCES, "F"), "File access denied"},
        // Errors without one are said as the system says them.
        {records::fileErrorFromErrno(EXDEV, "F"), std::strerror(EXDEV)},
        {records::fileErrorFromErrno(EEXIST, "F"), std::strerror(EEXIST)},
        {records::fileErrorFromErrno(EBADF, "F"), std::strerror(EBADF)},
        {records::fileErrorFromErrno(EIO, "F"), std::strerror(EIO)},
        {records::FileError(records::FileErrorCause::Other), "Unknown error"}, // no reason given
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tool::errorText(c.error), c.text);
        EXPECT_FALSE(tool::errorText(c.error).starts_with("I/O error")) << c.text;
        std::ostringstream err;
        EXPECT_EQ(tool::fileError(err, "F.ZR2", c.error), 1);
        EXPECT_EQ(err.str(), "zrtool: F.ZR2: " + c.text + ".\n");
    }
}

#ifndef _WIN32
// Runs a shell command line; its exit status, or 128 + the signal that ended it.
int shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

TEST(ZrtoolDiagnostics, AFailedWriteIsReportedAndAClosedPipeEndsQuietly)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    const std::string file = writeShips(dir, "FLEET.ZR2", 2000);
    const std::string errors = dir.file("errors.txt");
    const std::string program = std::string("'") + ZENTHAR_ZRTOOL + "'";
    EXPECT_EQ(shell(program + " ships '" + file + "' --json >/dev/full 2>'" + errors + "'"), 1);
    EXPECT_EQ(zenthar::testing::contentsOf(errors), "zrtool: standard output: Disk full.\n");
    // Open for reading only: an error without a message of the record files, said as the system says it.
    EXPECT_EQ(shell(program + " ships '" + file + "' --json 1</dev/null 2>'" + errors + "'"), 1);
    EXPECT_EQ(zenthar::testing::contentsOf(errors), "zrtool: standard output: Bad file descriptor.\n");

    // `| head`: the reader takes a few bytes and goes; the listing ends without a word, by SIGPIPE.
    FILE* pipe = ::popen((program + " ships '" + file + "' --json 2>'" + errors + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char head[100];
    EXPECT_EQ(std::fread(head, 1, sizeof head, pipe), sizeof head);
    const int status = ::pclose(pipe);
    EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE)
        || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGPIPE))
        << status;
    EXPECT_EQ(zenthar::testing::contentsOf(errors), "");
}
#endif

} // namespace
