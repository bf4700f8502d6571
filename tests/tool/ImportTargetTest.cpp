// Where the import writes: its scratch file, what killed imports leave behind, long names and linked targets.
#include "ImportFixtures.h"
#include "records/FileSystem.h"
#include "ships/ShipRecord.h"
#include "ships/ShipRules.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"
#include "tool/ScratchFile.h"
#include "ToolRun.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <optional>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

using namespace zenthar;
using zenthar::testing::contentsOf;
using zenthar::testing::namesIn;
using zenthar::testing::runTool;
using zenthar::testing::TempDir;
using zenthar::testing::ToolRun;
using zenthar::testing::writeText;

namespace {

// A fleet of one escort in FLEET.ZR2 and its listing in fleet.json.
class ZrtoolImportTarget : public ::testing::Test
{
protected:
    ZrtoolImportTarget()
    {
        ships::ShipRecord escort;
        escort.Name = "Lancer";
        escort.DamageControl = escort.FireControl = 1;
        escort.FTL = true;
        escort.Thrust = 4;
        escort.Weapons[0] = {2, 3, 2};
        zenthar::testing::writeShipRecords(fleet, {zenthar::testing::asSaved(escort, ships::kHumanRules)});
        listing = runTool({"ships", fleet, "--json"}).out;
        writeText(document, listing);
    }

    TempDir dir;
    const std::string fleet = dir.file("FLEET.ZR2");
    const std::string document = dir.file("fleet.json");
    std::string listing;
};

#ifndef _WIN32
// An import of standard input started and fed `text`, its input still open: it waits for the rest.
struct PendingImport
{
    pid_t pid = -1;
    int input = -1;
};

PendingImport startImport(const std::string& target, const std::string& text)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    ::fcntl(pipeEnds[1], F_SETFD, FD_CLOEXEC);
    std::string program = ZENTHAR_ZRTOOL;
    std::string word = "import";
    std::string from = "-";
    std::string to = target;
    char* argv[] = {program.data(), word.data(), from.data(), to.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    PendingImport pending;
    if (posix_spawn(&pending.pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
        ADD_FAILURE() << "cannot start " << program;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
    pending.input = pipeEnds[1];
    EXPECT_EQ(::write(pending.input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    return pending;
}

TEST_F(ZrtoolImportTarget, TheScratchFilesOfKilledImportsNeverBlockTheNext)
{
    // Each import is killed once its scratch file is there, the first entry read and the rest to come.
    const std::string target = dir.file("COPY.ZR2");
    const std::string firstEntry = listing.substr(0, listing.rfind("\n]")) + ",";
    std::size_t names = namesIn(dir.path()).size();
    for (int kill = 0; kill < 100; ++kill) {
        const PendingImport pending = startImport(target, firstEntry);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (namesIn(dir.path()).size() == names && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::kill(pending.pid, SIGKILL);
        ::waitpid(pending.pid, nullptr, 0);
        ::close(pending.input);
        ASSERT_EQ(namesIn(dir.path()).size(), ++names) << "import " << kill + 1 << " made no scratch file";
    }
    ASSERT_FALSE(std::filesystem::exists(target));
    const ToolRun run = runTool({"import", document, target});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(contentsOf(target), contentsOf(fleet));
    EXPECT_EQ(namesIn(dir.path()).size(), names + 1); // the file, and no scratch file of its own
}

TEST_F(ZrtoolImportTarget, ALongNameTheFileSystemTakesIsWritten)
{
    const long longest = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    if (longest < 250)
        GTEST_SKIP() << "names of at most " << longest << " bytes";
    const std::string target = dir.file(std::string(246, 'N') + ".ZR2"); // 250 characters
    const ToolRun run = runTool({"import", document, target});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contentsOf(target), contentsOf(fleet));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string> {"FLEET.ZR2", "fleet.json", std::string(246, 'N') + ".ZR2"}));
}

// A folder of its own on a file system other than that of the temporary folder, removed with what it holds.
class FolderElsewhere
{
public:
    explicit FolderElsewhere(const std::filesystem::path& notOn)
    {
        struct stat here
        { };
        if (::stat(notOn.c_str(), &here) != 0)
            return;
        for (const char* candidate : {"/dev/shm", "/run/shm", "/var/tmp", "/run/user"}) {
            struct stat there
            { };
            if (::stat(candidate, &there) != 0 || there.st_dev == here.st_dev || ::access(candidate, W_OK) != 0)
                continue;
            std::string pattern = std::string(candidate) + "/zenthar-test-XXXXXX";
            if (::mkdtemp(pattern.data())) {
                m_path = pattern;
                return;
            }
        }
    }
    ~FolderElsewhere()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    FolderElsewhere(const FolderElsewhere&) = delete;
    FolderElsewhere& operator=(const FolderElsewhere&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

TEST_F(ZrtoolImportTarget, ALinkToAFileOnAnotherFileSystemReplacesThatFile)
{
    const FolderElsewhere elsewhere(dir.path());
    if (elsewhere.path().empty())
        GTEST_SKIP() << "no second file system to write on";
    const std::string real = (elsewhere.path() / "REAL.ZR2").string();
    writeText(real, "old");
    const std::string link = dir.file("LINK.ZR2");
    std::filesystem::create_symlink(real, link);

    const ToolRun run = runTool({"import", document, link, "--force"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(contentsOf(real), contentsOf(fleet));
    EXPECT_EQ(namesIn(elsewhere.path()), (std::set<std::string> {"REAL.ZR2"}));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string> {"FLEET.ZR2", "fleet.json", "LINK.ZR2"}));
}
#endif

TEST(ZrtoolScratchFile, PassesOverNamesTakenAndLeavesNothingUnlessCommitted)
{
    TempDir dir;
    const std::string target = dir.file("OUT.ZR2");
    // Names another import left behind: a file, a folder, a link that leads nowhere.
    writeText(dir.file("a.tmp"), "stale");
    std::filesystem::create_directory(dir.file("b.tmp"));
#ifndef _WIN32
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("c.tmp"));
#else
    writeText(dir.file("c.tmp"), "stale");
#endif
    const std::set<std::string> before = namesIn(dir.path());
    std::vector<std::string> names {"a.tmp", "b.tmp", "c.tmp", "d.tmp"};
    std::size_t next = 0;
    {
        tool::ScratchFile scratch(target, ships::kShipRecordSize, [&] { return names[next++]; });
        EXPECT_EQ(scratch.name(), dir.file("d.tmp"));
        EXPECT_TRUE(std::filesystem::exists(dir.file("d.tmp")));
    }
    EXPECT_EQ(namesIn(dir.path()), before); // discarded; the others untouched
    EXPECT_EQ(contentsOf(dir.file("a.tmp")), "stale");

    // A name that is always taken: the scratch file cannot be made, and says why in words.
    try {
        tool::ScratchFile scratch(target, ships::kShipRecordSize, [] { return std::string("a.tmp"); });
        ADD_FAILURE() << "made " << scratch.name();
    } catch (const records::FileError& error) {
        EXPECT_EQ(error.cause(), records::FileErrorCause::AlreadyExists);
        EXPECT_EQ(tool::errorText(error), std::strerror(EEXIST));
    }
    EXPECT_EQ(namesIn(dir.path()), before);
}

TEST(ZrtoolScratchFile, WritesWholeRecordsOfItsOwnSizeAndCommitsOnlyAsAllowed)
{
    TempDir dir;
    const std::string target = dir.file("OUT.ZR2");
    std::array<std::uint8_t, ships::kShipRecordSize> record {};
    record[1] = 'A';
    const std::vector<std::uint8_t> vehicleRecord(1345, 'V');
    {
        tool::ScratchFile scratch(target, ships::kShipRecordSize);
        scratch.append(record);
        EXPECT_THROW(scratch.append(vehicleRecord), std::invalid_argument);
        EXPECT_THROW(scratch.append(std::span(record).first(95)), std::invalid_argument);
        scratch.append(record);
        scratch.finish();
        writeText(target, "old"); // made meanwhile
        EXPECT_FALSE(scratch.commit(false));
        EXPECT_EQ(contentsOf(target), "old");
        EXPECT_TRUE(scratch.commit(true));
    }
    // The header record (zeros) and the two records of the right size, nothing of the others.
    const std::string ship(reinterpret_cast<const char*>(record.data()), record.size());
    EXPECT_EQ(contentsOf(target), std::string(ships::kShipRecordSize, '\0') + ship + ship);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string> {"OUT.ZR2"}));
}

} // namespace

TEST_F(ZrtoolImportTarget, TheLastStepWaitsForTheFolderLockThatAnotherProgramHolds)
{
    // An editor of another program holds the folder's lock (its Save, its Delete's rebuild): the import
    // reads the whole document meanwhile but puts nothing in OUT's place until the lock is given back.
    const std::string target = dir.file("COPY.ZR2");
    auto held = std::make_optional<records::WriteLock>(records::nativeFileSystem(), fleet);
    ASSERT_TRUE(held->held());
    ToolRun run {};
    std::thread import([&] { run = runTool({"import", document, target}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(std::filesystem::exists(target)) << "the import wrote while the lock was held";
    held.reset();
    import.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(contentsOf(target) == contentsOf(fleet));
}

