#include "records/Rebuild.h"
#include "ships/ShipFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

using namespace zenthar;

namespace {

// A ship file of `count` classes in the benchmark's folder under the temporary directory (rewritten each
// time).
std::string makeShipFile(int count)
{
    const auto dir = std::filesystem::temp_directory_path() / "zenthar-bench";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "BENCH.ZR2").string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const ships::ShipRecordBytes header {};
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    for (int i = 1; i <= count; ++i) {
        ships::ShipRecord ship;
        ship.Name = "Class " + std::to_string(i);
        const ships::ShipRecordBytes bytes = ships::encodeShipRecord(ship);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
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
BENCHMARK(ListShipFile)->Arg(10)->Arg(100)->Arg(1000);

// A delete: the rebuild through the scratch file, forced onto the disk, and the rename.
void DeleteByRebuild(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = makeShipFile(static_cast<int>(state.range(0)));
        records::RecordFile file;
        file.openExisting(path, ships::kShipRecordSize);
        state.ResumeTiming();
        records::deleteEntry(file, 1);
    }
}
BENCHMARK(DeleteByRebuild)->Arg(10)->Arg(1000);

} // namespace
