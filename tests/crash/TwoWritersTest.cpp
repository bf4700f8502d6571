// Two programs writing the record files of one data folder at once, as two editors, or an editor and
// zrtool, would: real processes of record_writer on a real folder. Each case stops the first at a step
// where it holds the folder's lock (or just before it takes it) and lets it go on only once the second
// has come to the lock and said whether it found it held, so that the two meet at the same point on every
// run however the machine schedules them. Then every design of both files is checked byte for byte against
// what the two programs reported: a design reported saved is in its file, where that design now is; one
// reported deleted is gone; nothing else changed.
#include "crash/RecordWriter.h"
#include "records/FileSystem.h"
#include "ships/ShipFile.h"
#include "support/RecordFiles.h"
#include "support/TempDir.h"
#include "vehicles/VehicleFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace zenthar::testing {

void PrintTo(WriterExit ended, std::ostream* out)
{
    switch (ended) {
    case WriterExit::Saved:
        *out << "saved";
        return;
    case WriterExit::Deleted:
        *out << "deleted";
        return;
    case WriterExit::Changed:
        *out << "refused, the file changed";
        return;
    case WriterExit::Busy:
        *out << "refused, the folder busy";
        return;
    case WriterExit::OtherFileError:
        *out << "refused, another file error";
        return;
    case WriterExit::OtherError:
        *out << "refused, another error";
        return;
    case WriterExit::Usage:
        break;
    }
    *out << "exit code " << static_cast<int>(ended);
}

} // namespace zenthar::testing

using namespace zenthar;
using zenthar::testing::TempDir;
using zenthar::testing::WriterExit;

namespace {

constexpr std::chrono::milliseconds kPatience {10000}; // for a line of a writer that runs unhindered

// A record_writer process, its input and its output in pipes. Destroying it kills a writer still running.
class WriterProcess
{
public:
    explicit WriterProcess(std::vector<std::string> arguments)
    {
        int input[2];
        int output[2];
        if (::pipe(input) != 0)
            throw std::runtime_error("no pipe");
        if (::pipe(output) != 0) {
            closeBoth(input);
            throw std::runtime_error("no pipe");
        }
        // The ends this process keeps are not handed to a writer started later.
        ::fcntl(input[1], F_SETFD, FD_CLOEXEC);
        ::fcntl(output[0], F_SETFD, FD_CLOEXEC);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, input[0]);
        posix_spawn_file_actions_addclose(&actions, output[1]);
        std::string program = ZENTHAR_RECORD_WRITER;
        std::vector<char*> argv {program.data()};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int error = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        m_input = input[1];
        m_output = output[0];
        if (error != 0) {
            m_pid = -1;
            throw std::runtime_error("cannot start " + program);
        }
    }
    ~WriterProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_input);
        ::close(m_output);
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    /// The next line it prints; none when it ended its output or said nothing for `patience`.
    std::optional<std::string> nextLine(std::chrono::milliseconds patience = kPatience)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            const std::size_t end = m_pending.find('\n');
            if (end != std::string::npos) {
                m_lines.push_back(m_pending.substr(0, end));
                m_pending.erase(0, end + 1);
                return m_lines.back();
            }
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd ready {m_output, POLLIN, 0};
            const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled <= 0)
                return std::nullopt;
            char buffer[512];
            const ssize_t got = ::read(m_output, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return std::nullopt;
            m_pending.append(buffer, static_cast<std::size_t>(got));
        }
    }

    /// Lets it go on from its pause.
    void goOn()
    {
        // A writer that ended already reads nothing: the test is told by what it printed, not by a signal.
        const auto ignored = std::signal(SIGPIPE, SIG_IGN);
        (void)!::write(m_input, "\n", 1);
        std::signal(SIGPIPE, ignored);
    }

    /// Lets it go on from any pause it comes to from now on (and from one it printed already), reads what it
    /// still prints and waits for its end: its exit code (-1 for a writer killed by a signal or silent too
    /// long, which is then killed). Once ended, the same code again.
    int finish()
    {
        if (m_pid <= 0)
            return m_exitCode;
        if (lastLine() == "paused")
            goOn();
        while (const auto line = nextLine()) {
            if (*line == "paused")
                goOn();
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            ::usleep(1000);
        }
        m_pid = -1;
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_exitCode;
    }

    /// Every line it printed so far, for failure messages.
    std::string transcript() const
    {
        std::string text;
        for (const std::string& line : m_lines)
            text += (text.empty() ? "" : " / ") + line;
        return text;
    }
    /// The last of them ("" for none).
    std::string lastLine() const { return m_lines.empty() ? "" : m_lines.back(); }

private:
    static void closeBoth(int fds[2])
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }

    pid_t m_pid = -1;
    int m_exitCode = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_pending; // output not yet a whole line
    std::vector<std::string> m_lines;
};

// ---- The folder at the start, and what each write does to it.

constexpr std::uint32_t kClasses = 3000; // 288 KB: more than one block of the rebuild's copy (2730 classes)
constexpr std::uint32_t kVehicles = 12;
constexpr std::uint16_t kSavedCost = 999; // a class saved gets this cost, nothing else changes
constexpr const char* kSavedVehicleName = "Rebuilt Mk II"; // a vehicle saved gets this name
constexpr const char* kNewName = "Newcomer"; // a new entry, of cost kNewCost in a ship file
constexpr std::uint16_t kNewCost = 777;
constexpr const char* kFleet = "FLEET.ZR2";
constexpr const char* kArmy = "ARMY.TK2";
constexpr const char* kChanged = "refused: The file was changed by another program";
constexpr const char* kBusy = "refused: Another program is writing to the files of this folder, so nothing was "
                              "written. Try again in a moment";

ships::ShipRecord shipClass(std::uint32_t n)
{
    ships::ShipRecord ship;
    ship.Name = "Class " + std::to_string(n);
    ship.Thrust = static_cast<std::uint8_t>(n % 8 + 1);
    ship.Mass = static_cast<std::int16_t>(n % 1000);
    ship.Cost = static_cast<std::uint16_t>(n);
    return ship;
}

vehicles::VehicleRecord vehicleDesign(std::uint32_t n)
{
    vehicles::VehicleRecord vehicle;
    vehicle.Name = "Vehicle " + std::to_string(n);
    vehicle.Size = std::to_string(n % 5 + 1);
    vehicle.Armor = std::to_string(n * 2);
    vehicle.Mobility = static_cast<std::uint8_t>(n % 3);
    return vehicle;
}

// The designs of one file, each known by the position it had at the start (0 for one added since).
template <typename Record>
struct Design
{
    std::uint32_t start;
    Record record;
};

template <typename Record>
using Designs = std::vector<Design<Record>>;

enum class Action
{
    Save, // the design at `position` as loaded at the writer's start, changed (kSavedCost, kSavedVehicleName)
    New, // a new entry one past the last (kNewName)
    Delete, // the design at `position` as loaded at the writer's start
};

struct Writing
{
    const char* file; // kFleet or kArmy
    Action action;
    std::uint32_t position; // at the start (none for New)
    // The step to wait at, lock, write or rename: the first writer waits there until the second has come to
    // the lock, the second until it is let go on as soon as it gets there.
    const char* pauseAt = nullptr;
};

std::vector<std::string> argumentsOf(const TempDir& dir, const Writing& w)
{
    const bool fleet = std::string(w.file) == kFleet;
    std::vector<std::string> arguments {dir.file(w.file)};
    switch (w.action) {
    case Action::Save:
        arguments.insert(arguments.end(), {"save", std::to_string(w.position)});
        if (fleet)
            arguments.insert(arguments.end(), {"--cost", std::to_string(kSavedCost)});
        else
            arguments.insert(arguments.end(), {"--name", kSavedVehicleName});
        break;
    case Action::New:
        arguments.insert(arguments.end(), {"new", "--name", kNewName});
        if (fleet)
            arguments.insert(arguments.end(), {"--cost", std::to_string(kNewCost)});
        break;
    case Action::Delete:
        arguments.insert(arguments.end(), {"delete", std::to_string(w.position)});
        break;
    }
    if (w.pauseAt)
        arguments.insert(arguments.end(), {"--pause-at", w.pauseAt});
    return arguments;
}

void changeForSave(ships::ShipRecord& ship)
{
    ship.Cost = kSavedCost;
}

void changeForSave(vehicles::VehicleRecord& vehicle)
{
    vehicle.Name = kSavedVehicleName;
}

template <typename Record>
Record newEntry()
{
    Record record {};
    record.Name = kNewName;
    if constexpr (std::is_same_v<Record, ships::ShipRecord>)
        record.Cost = kNewCost;
    return record;
}

// What a write reported done does to the designs: a save changes the design that was at its position at the
// start, wherever that design is now.
template <typename Record>
void apply(Designs<Record>& designs, const Writing& w)
{
    const auto design
        = std::find_if(designs.begin(), designs.end(), [&](const Design<Record>& d) { return d.start == w.position; });
    switch (w.action) {
    case Action::Save:
        ASSERT_NE(design, designs.end()) << "a save of a design deleted before";
        changeForSave(design->record);
        break;
    case Action::New:
        designs.push_back({0, newEntry<Record>()});
        break;
    case Action::Delete:
        ASSERT_NE(design, designs.end()) << "a delete of a design deleted before";
        designs.erase(design);
        break;
    }
}

// The file of these designs, byte for byte: a header record of zeros (the start's, and a rebuilt file's),
// then each design as its record lays it out.
template <typename Kind>
std::vector<std::uint8_t> fileOf(const Designs<typename Kind::Record>& designs)
{
    std::vector<std::uint8_t> bytes(Kind::kRecordSize, 0);
    for (const auto& design : designs) {
        const auto record = Kind::encode(design.record);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

// "" when the file holds exactly `expected`; otherwise where it first differs, in records.
std::string differenceOf(
    const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual, std::size_t recordSize)
{
    if (actual == expected)
        return "";
    const auto first = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    return "holds " + std::to_string(actual.size() / recordSize) + " records for "
        + std::to_string(expected.size() / recordSize) + ", first differing in record "
        + std::to_string((first.first - expected.begin()) / static_cast<std::ptrdiff_t>(recordSize));
}

// ---- The cases.

enum class Meeting
{
    BWaitsForA, // B finds the lock A holds and waits; A goes on and B follows
    BGivesUp, // B finds the lock A holds and waits too long for it; then A goes on
    BGoesFirst, // A waits just before its lock; B finds it free and is done before A goes on
};

struct Case
{
    const char* what;
    Writing a; // the first, paused
    Writing b; // the second, whose lock wait is 300 ms where it gives up
    Meeting meeting;
    WriterExit aEnds;
    WriterExit bEnds;
};

// Runs one case on a folder of its own.
void meet(const Case& c)
{
    SCOPED_TRACE(c.what);
    TempDir dir;
    Designs<ships::ShipRecord> fleet;
    for (std::uint32_t n = 1; n <= kClasses; ++n)
        fleet.push_back({n, shipClass(n)});
    Designs<vehicles::VehicleRecord> army;
    for (std::uint32_t n = 1; n <= kVehicles; ++n)
        army.push_back({n, vehicleDesign(n)});
    const auto writeFile = [&](const char* name, const auto& designs, auto kind) {
        using Kind = decltype(kind);
        std::vector<typename Kind::Record> records;
        for (const auto& design : designs)
            records.push_back(design.record);
        zenthar::testing::writeRecordFile<Kind>(dir.file(name), records);
    };
    writeFile(kFleet, fleet, ships::ShipRecordKind {});
    writeFile(kArmy, army, vehicles::VehicleRecordKind {});

    WriterProcess a(argumentsOf(dir, c.a));
    ASSERT_EQ(a.nextLine().value_or("(nothing)"), "paused") << a.transcript();
    std::vector<std::string> bArguments = argumentsOf(dir, c.b);
    bArguments.push_back("--announce-lock");
    if (c.meeting == Meeting::BGivesUp)
        bArguments.insert(bArguments.end(), {"--lock-wait-ms", "300"});
    WriterProcess b(bArguments);
    ASSERT_EQ(b.nextLine().value_or("(nothing)"), "locking") << b.transcript();
    if (c.meeting != Meeting::BGoesFirst) {
        // A holds the lock until it is let go on: B, at the lock, finds it held.
        EXPECT_EQ(b.nextLine().value_or("(nothing)"), "waiting")
            << "B went ahead while A held the lock: " << b.transcript();
    }
    if (c.meeting != Meeting::BWaitsForA)
        b.finish(); // done, or given up, while A is paused
    const auto aEnded = static_cast<WriterExit>(a.finish());
    const auto bEnded = static_cast<WriterExit>(b.finish());
    EXPECT_EQ(aEnded, c.aEnds) << "A: " << a.transcript();
    EXPECT_EQ(bEnded, c.bEnds) << "B: " << b.transcript();
    for (const auto& [ended, writer] : {std::pair {aEnded, &a}, std::pair {bEnded, &b}}) {
        if (ended == WriterExit::Changed) {
            EXPECT_EQ(writer->lastLine(), kChanged);
        } else if (ended == WriterExit::Busy) {
            EXPECT_EQ(writer->lastLine(), kBusy);
        }
    }

    // What the two reported, in the order they wrote: B first only where it was done before A went on.
    using Reported = std::pair<const Writing*, WriterExit>;
    const std::array<Reported, 2> order = c.meeting == Meeting::BGoesFirst
        ? std::array {Reported {&c.b, bEnded}, Reported {&c.a, aEnded}}
        : std::array {Reported {&c.a, aEnded}, Reported {&c.b, bEnded}};
    for (const auto& [writing, ended] : order) {
        if (ended != WriterExit::Saved && ended != WriterExit::Deleted)
            continue;
        if (std::string(writing->file) == kFleet)
            apply(fleet, *writing);
        else
            apply(army, *writing);
    }
    const std::string fleetDifference = differenceOf(
        fileOf<ships::ShipRecordKind>(fleet), zenthar::testing::fileBytes(dir.file(kFleet)), ships::kShipRecordSize);
    EXPECT_EQ(fleetDifference, "") << kFleet;
    const std::string armyDifference = differenceOf(fileOf<vehicles::VehicleRecordKind>(army),
        zenthar::testing::fileBytes(dir.file(kArmy)), vehicles::kVehicleRecordSize);
    EXPECT_EQ(armyDifference, "") << kArmy;

    // No scratch file is left behind by either, nor anything else.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string> {records::kLockFileName, kArmy, kFleet}));
}

} // namespace

// Two deletes in two files of one folder: each rebuilds its file through a scratch file beside it, and the
// second must not take the first's scratch file while the first is about to rename it into place. (Without
// the lock the third case moved the vehicles into FLEET.ZR2: B removed A's scratch file and wrote its own
// of that name, A renamed that one, and B's rename found nothing.)
TEST(TwoProcesses, DeletesInTwoFilesOfOneFolderLeaveEachOthersFileAlone)
{
    const Case cases[] = {
        {"A deletes class 1500, B vehicle 1", {kFleet, Action::Delete, 1500, "rename"}, {kArmy, Action::Delete, 1},
            Meeting::BWaitsForA, WriterExit::Deleted, WriterExit::Deleted},
        {"A deletes vehicle 1, B the last class", {kArmy, Action::Delete, 1, "rename"},
            {kFleet, Action::Delete, kClasses}, Meeting::BWaitsForA, WriterExit::Deleted, WriterExit::Deleted},
        {"the same, B stopping before its rename too", {kFleet, Action::Delete, 1500, "rename"},
            {kArmy, Action::Delete, 1, "rename"}, Meeting::BWaitsForA, WriterExit::Deleted, WriterExit::Deleted},
        {"A deletes class 1, B saves vehicle 2", {kFleet, Action::Delete, 1, "rename"}, {kArmy, Action::Save, 2},
            Meeting::BWaitsForA, WriterExit::Deleted, WriterExit::Saved},
    };
    for (const Case& c : cases)
        meet(c);
}

// A save and a delete of one file. A save that waited while a delete rebuilt the file is refused: the file
// it loaded its design from is gone, and writing the rebuilt one at the old position would overwrite
// another design. A delete that waited while a save wrote copies what the save wrote.
TEST(TwoProcesses, ASaveAndADeleteOfOneFileNeitherLoseTheSaveNorWriteOverAnotherDesign)
{
    const Case cases[] = {
        {"A deletes class 1, B saves class 2", {kFleet, Action::Delete, 1, "rename"}, {kFleet, Action::Save, 2},
            Meeting::BWaitsForA, WriterExit::Deleted, WriterExit::Changed},
        {"A deletes class 1, B adds a class", {kFleet, Action::Delete, 1, "rename"}, {kFleet, Action::New, 0},
            Meeting::BWaitsForA, WriterExit::Deleted, WriterExit::Changed},
        {"A saves class 2, B deletes class 1", {kFleet, Action::Save, 2, "write"}, {kFleet, Action::Delete, 1},
            Meeting::BWaitsForA, WriterExit::Saved, WriterExit::Deleted},
        {"A saves class 2, B deletes class 2", {kFleet, Action::Save, 2, "write"}, {kFleet, Action::Delete, 2},
            Meeting::BWaitsForA, WriterExit::Saved, WriterExit::Changed},
        {"A loads class 2, B deletes class 1, A saves", {kFleet, Action::Save, 2, "lock"}, {kFleet, Action::Delete, 1},
            Meeting::BGoesFirst, WriterExit::Changed, WriterExit::Deleted},
    };
    for (const Case& c : cases)
        meet(c);
}

// A lock held longer than the second waits: it is refused with the folder's reason and writes nothing.
TEST(TwoProcesses, AWriteThatWaitedTooLongForTheLockWritesNothing)
{
    const Case cases[] = {
        {"A deletes class 1, B saves class 2", {kFleet, Action::Delete, 1, "rename"}, {kFleet, Action::Save, 2},
            Meeting::BGivesUp, WriterExit::Deleted, WriterExit::Busy},
        {"A deletes class 1, B vehicle 1", {kFleet, Action::Delete, 1, "rename"}, {kArmy, Action::Delete, 1},
            Meeting::BGivesUp, WriterExit::Deleted, WriterExit::Busy},
        {"A saves class 5, B adds a vehicle", {kFleet, Action::Save, 5, "write"}, {kArmy, Action::New, 0},
            Meeting::BGivesUp, WriterExit::Saved, WriterExit::Busy},
    };
    for (const Case& c : cases)
        meet(c);
}

// Two copies of the program saving one roster, each over the roster it opened. The one that writes second
// must find the first one's roster there and write nothing, whether it came to the lock while the first
// still held it (without the lock both would find the file as opened, and the second would replace the
// first's roster) or after the first was done.
TEST(TwoProcesses, TheSecondSaveOfOneRosterWritesNothingOverTheFirst)
{
    const struct
    {
        const char* what;
        const char* aPausesAt;
        Meeting meeting;
    } cases[] = {
        {"B comes to the lock while A renames", "rename", Meeting::BWaitsForA},
        {"B saves while A waits before its lock", "lock", Meeting::BGoesFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string roster = dir.file("PATROL.ZRF");
        std::ofstream(roster, std::ios::binary) << "the roster as both opened it\n";
        WriterProcess a({roster, "keep", "--name", "A's roster\n", "--pause-at", c.aPausesAt});
        ASSERT_EQ(a.nextLine().value_or("(nothing)"), "paused") << a.transcript();
        WriterProcess b({roster, "keep", "--name", "B's roster\n", "--announce-lock"});
        ASSERT_EQ(b.nextLine().value_or("(nothing)"), "locking") << b.transcript();
        if (c.meeting == Meeting::BWaitsForA)
            EXPECT_EQ(b.nextLine().value_or("(nothing)"), "waiting") << b.transcript();
        else
            b.finish();
        const auto aEnded = static_cast<WriterExit>(a.finish());
        const auto bEnded = static_cast<WriterExit>(b.finish());
        const bool aFirst = c.meeting == Meeting::BWaitsForA;
        EXPECT_EQ(aEnded, aFirst ? WriterExit::Saved : WriterExit::Changed) << "A: " << a.transcript();
        EXPECT_EQ(bEnded, aFirst ? WriterExit::Changed : WriterExit::Saved) << "B: " << b.transcript();
        EXPECT_EQ((aFirst ? b : a).lastLine(), kChanged);
        EXPECT_EQ(zenthar::testing::contentsOf(roster), aFirst ? "A's roster\n" : "B's roster\n");
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string> {records::kLockFileName, "PATROL.ZRF"}));
    }
}
