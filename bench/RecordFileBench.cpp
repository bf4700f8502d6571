#include "records/Rebuild.h"
#include "ships/ShipFile.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace zenthar;

namespace {

// The largest ship file the editors handle: a 16-bit count of classes.
constexpr int kFullFile = 65535;

[[noreturn]] void fail(const std::string& what, const std::string& path)
{
    throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

using bench::benchDirectory;

// The bytes of a ship file of `count` classes named "Class 1", "Class 2", ..., built once per count.
const std::vector<std::uint8_t>& shipFileBytes(int count)
{
    static std::map<int, std::vector<std::uint8_t>> files;
    std::vector<std::uint8_t>& bytes = files[count];
    if (bytes.empty()) {
        bytes.resize(ships::kShipRecordSize); // the header record: zeros
        for (int i = 1; i <= count; ++i) {
            ships::ShipRecord ship;
            ship.Name = "Class " + std::to_string(i);
            const ships::ShipRecordBytes record = ships::encodeShipRecord(ship);
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
    }
    return bytes;
}

// Writes `bytes` as the whole of the file `path` and forces it onto the disk, so that none of its writing is
// left over for a measurement that follows.
void writeSynced(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        fail("cannot create", path);
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (put <= 0)
            fail("cannot write", path);
        at += static_cast<std::size_t>(put);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        fail("cannot sync", path);
}

// A ship file of `count` classes in the benchmarks' folder (rewritten each time).
std::string makeShipFile(int count, const char* name = "BENCH.ZR2")
{
    const std::string path = (benchDirectory() / name).string();
    writeSynced(path, shipFileBytes(count));
    return path;
}

// What an editor does each time its window becomes active: open the file and list every name.
void ListShipFile(benchmark::State& state)
{
    const std::string path = makeShipFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ships::ShipFile file;
        file.open(path);
        benchmark::DoNotOptimize(file.listNames());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ListShipFile)->Arg(10)->Arg(100)->Arg(1000)->Arg(kFullFile)->Unit(benchmark::kMicrosecond);

// A delete of the middle class: the rebuild through the scratch file, forced onto the disk, the rename and
// the reopen. Each iteration first rewrites the file, untimed. Timed by the clock on the wall, as most of a
// delete is waiting for the disk.
void DeleteByRebuild(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = makeShipFile(count);
        records::RecordFile file;
        file.openExisting(path, ships::kShipRecordSize);
        state.ResumeTiming();
        records::deleteEntry(file, static_cast<std::uint32_t>(count / 2 + 1));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * std::int64_t {ships::kShipRecordSize});
}
BENCHMARK(DeleteByRebuild)->Arg(10)->Arg(1000)->Arg(kFullFile)->UseRealTime()->Unit(benchmark::kMillisecond);

// Copies the file `from` to `to` as cp does: read once and written once in 128 KiB blocks (cp's own block
// size) through plain POSIX read and write, into `to` cut to nothing first or created; then the copy's fsync.
void copyWithReadWrite(const std::string& from, const std::string& to)
{
    static std::vector<char> block(128 * 1024);
    const int in = ::open(from.c_str(), O_RDONLY);
    if (in < 0)
        fail("cannot open", from);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0)
        fail("cannot create", to);
    for (;;) {
        const ssize_t got = ::read(in, block.data(), block.size());
        if (got < 0)
            fail("cannot read", from);
        if (got == 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const ssize_t put = ::write(out, block.data() + at, static_cast<std::size_t>(got - at));
            if (put <= 0)
                fail("cannot write", to);
            at += put;
        }
    }
    if (::fsync(out) != 0 || ::close(out) != 0 || ::close(in) != 0)
        fail("cannot sync", to);
}

// The baselines: what the machine takes to copy the same ship file as cp does (above), including the fsync of
// the copy, which a delete also pays, and no rename and no opening of the result again. With overwrite 1 the
// copy goes onto the previous one, which the copy cuts to nothing first, as cp does to an existing file: a
// delete too drops the old contents of its file, which its rename replaces. With overwrite 0 the previous copy
// is removed untimed, and the copy is a new file.
void CopyFileReadWrite(benchmark::State& state)
{
    const std::string source = makeShipFile(static_cast<int>(state.range(0)), "SOURCE.ZR2");
    const std::string target = (benchDirectory() / "COPY.ZR2").string();
    writeSynced(target, shipFileBytes(static_cast<int>(state.range(0))));
    const bool overwrite = state.range(1) != 0;
    for (auto _ : state) {
        if (!overwrite) {
            state.PauseTiming();
            std::filesystem::remove(target);
            state.ResumeTiming();
        }
        copyWithReadWrite(source, target);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * std::int64_t {ships::kShipRecordSize});
}
BENCHMARK(CopyFileReadWrite)
    ->ArgNames({"entries", "overwrite"})
    ->Args({kFullFile, 1})
    ->Args({kFullFile, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The file work of a delete without its records: the same copy into a new scratch file beside the data file
// and a rename that replaces the data file (rewritten untimed each iteration, as for the delete). Not a
// baseline: it shows how much of a delete is the replacing of the file rather than the copying.
void CopyAndReplace(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string scratch = (benchDirectory() / "TEMP.DAT").string();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = makeShipFile(count);
        state.ResumeTiming();
        copyWithReadWrite(path, scratch);
        if (::rename(scratch.c_str(), path.c_str()) != 0)
            fail("cannot rename", scratch);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * std::int64_t {ships::kShipRecordSize});
}
BENCHMARK(CopyAndReplace)->Arg(kFullFile)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same copy by the standard library onto the previous copy (the kernel moves the bytes where it can),
// then the fsync.
void CopyFileStd(benchmark::State& state)
{
    const std::string source = makeShipFile(static_cast<int>(state.range(0)), "SOURCE.ZR2");
    const std::string target = (benchDirectory() / "COPY.ZR2").string();
    writeSynced(target, shipFileBytes(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
        const int out = ::open(target.c_str(), O_WRONLY);
        if (out < 0 || ::fsync(out) != 0 || ::close(out) != 0)
            fail("cannot sync", target);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * std::int64_t {ships::kShipRecordSize});
}
BENCHMARK(CopyFileStd)->Arg(kFullFile)->UseRealTime()->Unit(benchmark::kMillisecond);

// Only the reading half: the whole file in 64 KiB blocks, to show what of a listing is decoding.
void ReadFileOnly(benchmark::State& state)
{
    const std::string source = makeShipFile(static_cast<int>(state.range(0)), "SOURCE.ZR2");
    std::vector<char> block(64 * 1024);
    for (auto _ : state) {
        const int in = ::open(source.c_str(), O_RDONLY);
        if (in < 0)
            fail("cannot open", source);
        ssize_t got = 0;
        while ((got = ::read(in, block.data(), block.size())) > 0)
            benchmark::DoNotOptimize(block.data());
        if (got < 0 || ::close(in) != 0)
            fail("cannot read", source);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * std::int64_t {ships::kShipRecordSize});
}
BENCHMARK(ReadFileOnly)->Arg(kFullFile)->Unit(benchmark::kMicrosecond);

} // namespace
