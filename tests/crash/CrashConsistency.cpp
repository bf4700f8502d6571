// Kills a program in the middle of deletes and saves and checks what it leaves: a child process deletes
// or saves one class of a large ship file, as the editors do, and is killed (SIGKILL) at a random moment,
// mostly while the operation runs. The file must then hold exactly its old or its new content, and the
// next delete must work on it.
//
//   crash_consistency [KILLS [SEED]]     default 200 kills, seed from the clock; a failure prints its seed
#include "records/Rebuild.h"
#include "ships/ShipFile.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace zenthar;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::size_t R = ships::kShipRecordSize;
constexpr std::uint32_t kClasses = 40000; // about 3.8 MB: a delete takes long enough to be hit in the middle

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

// A header and `count` classes, each named after its number, so that every record differs.
Bytes makeFile(std::uint32_t count)
{
    Bytes bytes(R, 0);
    for (std::uint32_t i = 1; i <= count; ++i) {
        ships::ShipRecord ship;
        ship.Name = "Class " + std::to_string(i);
        ship.Cost = static_cast<std::uint16_t>(i);
        const ships::ShipRecordBytes record = ships::encodeShipRecord(ship);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

struct Operation
{
    bool remove; // a delete; otherwise a save
    std::uint32_t position;
    ships::ShipRecord ship; // what a save writes
};

// The file after the operation, as the rules of the file say it must be.
Bytes expectedAfter(const Bytes& before, const Operation& op)
{
    const std::uint32_t count = static_cast<std::uint32_t>(before.size() / R) - 1;
    if (op.remove) {
        Bytes after(R, 0); // the rebuilt file's header is zeros
        for (std::uint32_t i = 1; i <= count; ++i) {
            if (i != op.position)
                after.insert(after.end(), before.begin() + i * R, before.begin() + (i + 1) * R);
        }
        return after;
    }
    Bytes after = before;
    const ships::ShipRecordBytes record = ships::encodeShipRecord(op.ship);
    after.resize(std::max<std::size_t>(after.size(), (op.position + 1) * R));
    std::copy(record.begin(), record.end(), after.begin() + op.position * R);
    return after;
}

void run(const std::string& path, const Operation& op)
{
    ships::ShipFile file;
    file.open(path);
    if (op.remove)
        file.remove(op.position);
    else
        file.write(op.position, op.ship);
    file.close();
}

void sleepFor(std::chrono::nanoseconds delay)
{
    timespec time {};
    time.tv_sec = static_cast<time_t>(delay.count() / 1000000000);
    time.tv_nsec = static_cast<long>(delay.count() % 1000000000);
    nanosleep(&time, nullptr);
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
    writeAll(path, makeFile(kClasses));

    // How long a delete takes here: the kills fall within it, and a little past it.
    const auto started = std::chrono::steady_clock::now();
    ships::ShipFile probe;
    probe.open(path);
    probe.remove(kClasses);
    probe.close();
    const auto deleteTime = std::chrono::steady_clock::now() - started;
    const auto window = std::chrono::duration_cast<std::chrono::nanoseconds>(deleteTime * 5 / 4);

    long midway = 0; // kills that struck before the operation was done
    for (long k = 1; k <= kills; ++k) {
        const Bytes before = readAll(path);
        const auto count = static_cast<std::uint32_t>(before.size() / R) - 1;
        Operation op;
        op.remove = random() % 4 != 0; // mostly deletes, the long operation
        op.position = 1 + static_cast<std::uint32_t>(random() % (op.remove ? count : count + 1));
        op.ship.Name = "Saved " + std::to_string(k);
        op.ship.Cost = static_cast<std::uint16_t>(k);
        const Bytes after = expectedAfter(before, op);

        int done[2];
        if (pipe(done) != 0)
            return 2;
        const pid_t child = fork();
        if (child < 0)
            return 2;
        if (child == 0) {
            close(done[0]);
            run(path, op);
            const char mark = 1;
            (void)!write(done[1], &mark, 1);
            pause(); // waits for the kill
            _exit(0);
        }
        close(done[1]);
        const std::chrono::nanoseconds delay(std::uniform_int_distribution<std::int64_t>(0, window.count())(random));
        sleepFor(delay);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        fcntl(done[0], F_SETFL, O_NONBLOCK);
        char mark = 0;
        const bool finished = read(done[0], &mark, 1) == 1;
        close(done[0]);
        if (!finished)
            ++midway;

        const Bytes left = readAll(path);
        if (left != before && left != after) {
            std::printf("kill %ld (seed %u): the file is neither its old nor its new content after a %s of "
                        "position %u (%zu bytes; old %zu, new %zu)\n",
                k, seed, op.remove ? "delete" : "save", op.position, left.size(), before.size(), after.size());
            return 1;
        }
        if (finished && left != after) {
            std::printf("kill %ld (seed %u): the operation finished but the file holds its old content\n", k, seed);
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
    std::printf("%ld kills, %ld of them in the middle of an operation; every file was its old or its new content\n",
        kills, midway);
    return 0;
}
