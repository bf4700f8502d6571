// Kills a program in the middle of deletes and saves and checks what it leaves: a child process deletes
// or saves one class of a large ship file, as the editors do, and is killed (SIGKILL) at a random moment,
// mostly while the operation runs. Meanwhile a second child, which is never killed, makes one write in the
// same folder as the editors do: a save in the same ship file, or a save or a delete in a vehicle file
// beside it. It waits for the folder's lock while the first holds it, and gets it when the kill gives it
// back. Each file must then hold exactly its old or its new content, with the write of each child that
// was done in it (and that of the second whenever it reported it done), and the next delete must work.
//
//   crash_consistency [KILLS [SEED]]     default 200 kills, seed from the clock; a failure prints its seed
#include "records/FileSystem.h"
#include "ships/ShipFile.h"
#include "vehicles/VehicleFile.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

using namespace zenthar;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::size_t R = ships::kShipRecordSize;
constexpr std::size_t V = vehicles::kVehicleRecordSize;
constexpr std::uint32_t kClasses = 40000; // about 3.8 MB: a delete takes long enough to be hit in the middle
constexpr std::uint32_t kVehicles = 200; // about 270 KB beside it

Bytes readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

template <typename Record>
Bytes bytesOf(const Record& record)
{
    if constexpr (std::is_same_v<Record, ships::ShipRecord>) {
        const ships::ShipRecordBytes bytes = ships::encodeShipRecord(record);
        return {bytes.begin(), bytes.end()};
    } else {
        const vehicles::VehicleRecordBytes bytes = vehicles::encodeVehicleRecord(record);
        return {bytes.begin(), bytes.end()};
    }
}

ships::ShipRecord shipNamed(const std::string& name, std::uint32_t cost)
{
    ships::ShipRecord ship;
    ship.Name = name;
    ship.Cost = static_cast<std::uint16_t>(cost);
    return ship;
}

vehicles::VehicleRecord vehicleNamed(const std::string& name, std::uint32_t size)
{
    vehicles::VehicleRecord vehicle;
    vehicle.Name = name;
    vehicle.Size = std::to_string(size);
    return vehicle;
}

// A header and `count` records made by `make` from their number, so that every record differs.
template <typename Make>
Bytes makeFile(std::size_t recordSize, std::uint32_t count, Make make)
{
    Bytes bytes(recordSize, 0);
    for (std::uint32_t i = 1; i <= count; ++i) {
        const Bytes record = bytesOf(make(i));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

std::uint32_t countOf(const Bytes& file, std::size_t recordSize)
{
    return static_cast<std::uint32_t>(file.size() / recordSize) - 1;
}

// One write as the editors make it: a Delete, or a Save of a position checked against the record the writer
// read there at its start; a Save one past the last is a new entry.
struct Operation
{
    bool remove = false;
    std::uint32_t position = 0; // 0: a new entry one past the last of the file as the writer finds it
    Bytes record; // what a save writes
};

// The file after a write, as the rules of the file say it must be.
Bytes applied(const Bytes& before, std::size_t recordSize, bool remove, std::uint32_t position, const Bytes& record)
{
    const std::uint32_t count = countOf(before, recordSize);
    if (remove) {
        Bytes after(recordSize, 0); // the rebuilt file's header is zeros
        for (std::uint32_t i = 1; i <= count; ++i) {
            if (i != position)
                after.insert(after.end(), before.begin() + i * recordSize, before.begin() + (i + 1) * recordSize);
        }
        return after;
    }
    Bytes after = before;
    after.resize(std::max<std::size_t>(after.size(), (position + 1) * recordSize));
    std::copy(record.begin(), record.end(), after.begin() + position * recordSize);
    return after;
}

// What a write reports: "saved P N" or "deleted P N" (the position written or deleted, and the number of
// entries the file had then), or "refused: <message>"; after "waited " when another held the folder's lock
// as it came to write.
struct Report
{
    bool waited = false;
    bool done = false;
    std::uint32_t position = 0;
    std::uint32_t count = 0;
    std::string text;
};

template <typename File>
std::string perform(const std::string& path, const Operation& op, const typename File::Record& record)
{
    File file;
    file.open(path);
    const std::uint32_t position = op.position == 0 ? file.count() + 1 : op.position;
    // What the editor showed when the entry was picked; nothing for a new one.
    std::optional<typename File::Record> loaded;
    if (position <= file.count())
        loaded = file.read(position);
    std::string what;
    if (op.remove) {
        file.remove(position, *loaded);
        what = "deleted ";
    } else {
        file.save(position, record, loaded);
        what = "saved ";
    }
    const std::uint32_t count = file.count();
    file.close();
    return what + std::to_string(position) + " " + std::to_string(count);
}

Report parseReport(const std::string& text)
{
    Report report;
    report.waited = text.rfind("waited ", 0) == 0;
    report.text = report.waited ? text.substr(7) : text;
    unsigned position = 0;
    unsigned count = 0;
    if (std::sscanf(report.text.c_str(), "saved %u %u", &position, &count) == 2
        || std::sscanf(report.text.c_str(), "deleted %u %u", &position, &count) == 2) {
        report.done = true;
        report.position = position;
        report.count = count;
    }
    return report;
}

void sleepFor(std::chrono::nanoseconds delay)
{
    timespec time {};
    time.tv_sec = static_cast<time_t>(delay.count() / 1000000000);
    time.tv_nsec = static_cast<long>(delay.count() % 1000000000);
    nanosleep(&time, nullptr);
}

// The second writer of a round: where it writes and what.
struct SecondWrite
{
    bool inFleet = false; // a save in the ship file the first child writes; otherwise in the vehicle file
    Operation op;
    std::chrono::nanoseconds delay {0}; // before it opens its file
};

// Runs `second` in a child of its own, which waits for a byte from `go`, then for its delay, writes what came
// of it into `report` and ends.
pid_t startSecond(const SecondWrite& second, const std::string& fleet, const std::string& army, const int go[2],
    const int report[2], const ships::ShipRecord& ship, const vehicles::VehicleRecord& vehicle)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    close(go[1]);
    close(report[0]);
    char start = 0;
    (void)!read(go[0], &start, 1);
    sleepFor(second.delay);
    std::string text;
    // Whether the first holds the folder's lock as the second comes to write, for the count at the end.
    try {
        records::lockFolderNatively(std::filesystem::path(fleet).parent_path().string(), std::chrono::milliseconds(0));
    } catch (const records::FolderBusy&) {
        text = "waited ";
    }
    try {
        text += second.inFleet ? perform<ships::ShipFile>(fleet, second.op, ship)
                               : perform<vehicles::VehicleFile>(army, second.op, vehicle);
    } catch (const Error& error) {
        text += "refused: " + error.message();
    }
    text += "\n";
    (void)!write(report[1], text.data(), text.size());
    _exit(0);
}

std::string readReport(int from)
{
    std::string text;
    char c = 0;
    while (read(from, &c, 1) == 1 && c != '\n')
        text += c;
    return text;
}

bool isOneOf(const Bytes& file, const std::vector<Bytes>& allowed)
{
    return std::find(allowed.begin(), allowed.end(), file) != allowed.end();
}

} // namespace

int main(int argc, char* argv[])
{
    const long kills = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                   : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::printf("crash_consistency: %ld kills, seed %u\n", kills, seed);
    std::fflush(stdout);
    std::mt19937 random(seed);

    const std::filesystem::path dir
        = std::filesystem::temp_directory_path() / ("zenthar-crash-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "FLEET.ZR2").string();
    const std::string army = (dir / "ARMY.TK2").string();
    writeAll(path, makeFile(R, kClasses, [](std::uint32_t i) { return shipNamed("Class " + std::to_string(i), i); }));
    writeAll(army, makeFile(V, kVehicles, [](std::uint32_t i) {
        return vehicleNamed("Vehicle " + std::to_string(i), i % 5 + 1);
    }));

    // How long a delete takes here: the kills fall within it, and a little past it.
    const auto started = std::chrono::steady_clock::now();
    ships::ShipFile probe;
    probe.open(path);
    probe.remove(kClasses);
    probe.close();
    const auto deleteTime = std::chrono::steady_clock::now() - started;
    const auto window = std::chrono::duration_cast<std::chrono::nanoseconds>(deleteTime * 5 / 4);
    const auto randomDelay = [&] {
        return std::chrono::nanoseconds(std::uniform_int_distribution<std::int64_t>(0, window.count())(random));
    };

    long midway = 0; // kills that struck before the operation was done
    long sameFile = 0; // second writes in the ship file the killed child writes
    long refused = 0; // of those, the ones refused because the file changed under them
    long beside = 0; // second writes in the vehicle file beside it
    long waited = 0; // second writes that found the first's lock held and waited for it
    for (long k = 1; k <= kills; ++k) {
        const Bytes before = readAll(path);
        const Bytes armyBefore = readAll(army);
        const auto count = countOf(before, R);
        const auto vehicles = countOf(armyBefore, V);

        // The child that is killed: mostly a delete, the long operation.
        Operation op;
        op.remove = random() % 4 != 0;
        op.position = 1 + static_cast<std::uint32_t>(random() % (op.remove ? count : count + 1));
        const ships::ShipRecord saved = shipNamed("Saved " + std::to_string(k), static_cast<std::uint32_t>(k));
        op.record = bytesOf(saved);
        const Bytes killedDone = applied(before, R, op.remove, op.position, op.record);

        // The second writer. In the ship file it saves a class the first does not touch, or a new one unless
        // the first adds one too (one of the two would be refused, as it must), so that what it reports saved
        // must be in the file whatever order they wrote in.
        SecondWrite second;
        second.inFleet = random() % 2 == 0;
        second.delay = randomDelay();
        const ships::ShipRecord secondShip = shipNamed("Second " + std::to_string(k), static_cast<std::uint32_t>(k));
        const vehicles::VehicleRecord secondVehicle
            = vehicleNamed("Second " + std::to_string(k), static_cast<std::uint32_t>(k) % 5 + 1);
        if (second.inFleet) {
            ++sameFile;
            const bool firstAdds = !op.remove && op.position == count + 1;
            if (!firstAdds && random() % 4 == 0) {
                second.op.position = 0;
            } else {
                // Below the last class, so that it is still there after the first's delete.
                do
                    second.op.position = 1 + static_cast<std::uint32_t>(random() % (count - 1));
                while (second.op.position == op.position);
            }
            second.op.record = bytesOf(secondShip);
        } else {
            ++beside;
            const unsigned what = static_cast<unsigned>(random() % 3);
            second.op.remove = what == 0 && vehicles > 2;
            second.op.position = what == 2 ? 0 : 1 + static_cast<std::uint32_t>(random() % vehicles);
            second.op.record = bytesOf(secondVehicle);
        }

        // The second is started first and let go once the first runs: a fork takes long in a process this size
        // under the sanitizers, and would otherwise eat into the first's time before its kill.
        int go[2];
        int report[2];
        int done[2];
        if (pipe(go) != 0 || pipe(report) != 0 || pipe(done) != 0)
            return 2;
        const pid_t secondChild = startSecond(second, path, army, go, report, secondShip, secondVehicle);
        if (secondChild < 0)
            return 2;
        close(go[0]);
        close(report[1]);
        const pid_t child = fork();
        if (child < 0)
            return 2;
        if (child == 0) {
            close(done[0]);
            close(go[1]);
            close(report[0]);
            char mark = 1;
            try {
                perform<ships::ShipFile>(path, op, saved);
            } catch (const Error&) {
                mark = 2; // refused
            }
            (void)!write(done[1], &mark, 1);
            pause(); // waits for the kill
            _exit(0);
        }
        close(done[1]);
        (void)!write(go[1], "g", 1);
        close(go[1]);
        sleepFor(randomDelay());
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        fcntl(done[0], F_SETFL, O_NONBLOCK);
        char mark = 0;
        const bool finished = read(done[0], &mark, 1) == 1;
        close(done[0]);
        if (!finished)
            ++midway;
        if (finished && mark != 1) {
            std::printf("kill %ld (seed %u): the first child's %s of position %u was refused, though nothing it "
                        "checked changed\n",
                k, seed, op.remove ? "delete" : "save", op.position);
            return 1;
        }
        // The second is never killed: it reports and ends once it had the lock.
        const Report got = parseReport(readReport(report[0]));
        close(report[0]);
        waitpid(secondChild, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("kill %ld (seed %u): the second child ended abnormally\n", k, seed);
            return 1;
        }

        // The ship file: old or new for the first child, and the second's save in it wherever it reported one.
        std::vector<Bytes> withFirst; // states with the first child's write in them
        std::vector<Bytes> withoutFirst;
        std::string problem;
        if (second.inFleet) {
            if (!got.done && (got.text != "refused: The file was changed by another program" || !op.remove))
                problem = "the second's save ended \"" + got.text + "\""; // only a rebuild changes what it checks
            if (got.done) {
                // The second's save made on `file`, if it can have been made there: a new entry one past the last,
                // or a class in place, leaving the file with the count it reported.
                const bool appends = second.op.position == 0;
                const auto secondOn = [&](const Bytes& file) -> std::optional<Bytes> {
                    const std::uint32_t entries = countOf(file, R);
                    if (appends ? got.position != entries + 1 : got.position > entries)
                        return std::nullopt;
                    Bytes after = applied(file, R, false, got.position, second.op.record);
                    if (countOf(after, R) != got.count)
                        return std::nullopt;
                    return after;
                };
                if (const auto secondFirst = secondOn(before)) {
                    withoutFirst.push_back(*secondFirst);
                    withFirst.push_back(applied(*secondFirst, R, op.remove, op.position, op.record));
                }
                if (const auto firstFirst = secondOn(killedDone))
                    withFirst.push_back(*firstFirst);
            } else {
                // Refused: the first's delete had replaced the file the second loaded its class from, and stands.
                withFirst.push_back(killedDone);
            }
        } else {
            withFirst.push_back(killedDone);
            withoutFirst.push_back(before);
        }
        const Bytes left = readAll(path);
        if (problem.empty() && !isOneOf(left, withFirst) && (finished || !isOneOf(left, withoutFirst))) {
            problem = std::string(finished ? "the first child's write finished but is not in the file"
                                           : "the file is neither its old nor its new content")
                + (second.inFleet && got.done ? ", with the second's save" : "");
        }
        // The vehicle file: written by the second alone, which reports it done.
        if (problem.empty()) {
            Bytes armyAfter = armyBefore;
            if (!second.inFleet) {
                if (!got.done)
                    problem = "the second's write in ARMY.TK2, which nothing else writes, ended \"" + got.text + "\"";
                else
                    armyAfter = applied(armyBefore, V, second.op.remove, got.position, second.op.record);
                if (got.done && countOf(armyAfter, V) != got.count)
                    problem = "the second reported another count of vehicles: " + got.text;
            }
            if (problem.empty() && readAll(army) != armyAfter)
                problem = "ARMY.TK2 is not what the second's write left";
        }
        if (second.inFleet && !got.done)
            ++refused;
        if (got.waited)
            ++waited;
        if (!problem.empty()) {
            std::printf("kill %ld (seed %u): %s; first child: %s of position %u%s; second child: %s of position %u "
                        "in %s, reported \"%s\" (%zu bytes; old %zu, new %zu)\n",
                k, seed, problem.c_str(), op.remove ? "delete" : "save", op.position, finished ? ", finished" : "",
                second.op.remove ? "delete" : "save", second.op.position, second.inFleet ? "FLEET.ZR2" : "ARMY.TK2",
                got.text.c_str(), left.size(), before.size(), killedDone.size());
            return 1;
        }

        // The next delete works on whatever the kill left, a stale scratch file beside it included.
        try {
            ships::ShipFile file;
            file.open(path);
            const std::uint32_t classes = file.count();
            file.remove(classes);
            if (file.count() + 1 != classes)
                throw std::runtime_error("the class count did not go down by one");
            file.close();
        } catch (const std::exception& e) {
            std::printf("kill %ld (seed %u): the next delete failed: %s\n", k, seed, e.what());
            return 1;
        }
    }
    std::filesystem::remove_all(dir);
    std::printf("%ld kills, %ld of them in the middle of an operation; a second writer made %ld saves in the same "
                "file (%ld refused: the file had changed) and %ld writes in a file beside it, and waited for the "
                "first's lock %ld times; every file was its old or its new content, with every write reported done\n",
        kills, midway, sameFile, refused, beside, waited);
    return 0;
}
