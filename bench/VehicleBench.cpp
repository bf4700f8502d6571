#include "records/Rebuild.h"
#include "vehicles/VehicleFile.h"
#include "vehicles/VehicleRules.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace zenthar;

namespace {

// A GEV with a bit of everything: two guns, a missile, artillery, point defence, ECM, stealth and ticks.
vehicles::VehicleDesign typicalDesign()
{
    vehicles::VehicleDesign d;
    d.Size = "4";
    d.Armor = "3";
    d.SpecialArmor = 1;
    d.PowerPlant = vehicles::kHydroMagnetic;
    d.Mobility = vehicles::kGEVSlow;
    d.FireControl = 2;
    d.Weapons[0] = {11, 1};
    d.Weapons[1] = {2, 0};
    d.Missiles[0] = {2, 1};
    d.APSW = "2";
    d.DFOPods = "1";
    d.Stealth = "1";
    d.Artillery = 1;
    d.PDS = 1;
    d.ECM = 2;
    d.APFC = d.Amphibious = d.Backups = true;
    return d;
}

// One whole evaluation, as the editor runs after loading a design or leaving the size box.
void EvaluateVehicle(benchmark::State& state)
{
    const vehicles::VehicleDesign design = typicalDesign();
    vehicles::TVehicleStats stats;
    for (auto _ : state) {
        vehicles::EvaluateVehicle(design, stats);
        benchmark::DoNotOptimize(stats);
    }
}
BENCHMARK(EvaluateVehicle);

// The evaluation after a tick or a list choice: from the total points on.
void EvaluateVehicleFromTotalPoints(benchmark::State& state)
{
    const vehicles::VehicleDesign design = typicalDesign();
    vehicles::TVehicleStats stats = vehicles::EvaluateVehicle(design);
    for (auto _ : state) {
        vehicles::EvaluateVehicle(design, stats, vehicles::EvaluateFrom::TotalPoints);
        benchmark::DoNotOptimize(stats);
    }
}
BENCHMARK(EvaluateVehicleFromTotalPoints);

constexpr int kLargeFile = 65535; // designs, besides the header: 88 MB

using bench::benchDirectory;

// A vehicle file of `count` designs, written once per run and kept for every benchmark that reads it.
const std::string& largeVehicleFile()
{
    static const std::string path = [] {
        const std::string name = (benchDirectory() / "BENCH.TK2").string();
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        const vehicles::VehicleRecordBytes header {};
        out.write(reinterpret_cast<const char*>(header.data()), header.size());
        vehicles::VehicleRecord vehicle;
        vehicle.Size = "4";
        vehicle.Armor = "2";
        for (int i = 1; i <= kLargeFile; ++i) {
            vehicle.Name = "Design " + std::to_string(i);
            const vehicles::VehicleRecordBytes bytes = vehicles::encodeVehicleRecord(vehicle);
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        return name;
    }();
    return path;
}

// What the editor does when its window is shown: open the file and list every name.
void ListVehicleFile(benchmark::State& state)
{
    const std::string& path = largeVehicleFile();
    for (auto _ : state) {
        vehicles::VehicleFile file;
        file.open(path);
        benchmark::DoNotOptimize(file.listNames());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t {kLargeFile + 1} * vehicles::kVehicleRecordSize);
}
BENCHMARK(ListVehicleFile)->Unit(benchmark::kMillisecond);

// Deleting the first design: every other design is copied through the scratch file, forced onto the disk,
// and the scratch file takes the data file's name. Each run deletes from a fresh copy of the large file.
void DeleteFromVehicleFile(benchmark::State& state)
{
    const std::string work = (benchDirectory() / "DELETE.TK2").string();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(largeVehicleFile(), work, std::filesystem::copy_options::overwrite_existing);
        vehicles::VehicleFile file;
        file.open(work);
        state.ResumeTiming();
        file.remove(1);
        benchmark::DoNotOptimize(file.count());
    }
}
BENCHMARK(DeleteFromVehicleFile)->Unit(benchmark::kMillisecond);

// The baseline for both: copying the large file once, read and written in large blocks, forced onto the disk.
void CopyVehicleFileBaseline(benchmark::State& state)
{
    const std::string& from = largeVehicleFile();
    const std::string to = (benchDirectory() / "COPY.TK2").string();
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        const int in = ::open(from.c_str(), O_RDONLY);
        const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0) {
            state.SkipWithError("cannot open the copy");
            break;
        }
        ssize_t got = 0;
        while ((got = ::read(in, block.data(), block.size())) > 0) {
            if (::write(out, block.data(), static_cast<std::size_t>(got)) != got) {
                state.SkipWithError("short write");
                break;
            }
        }
        ::fsync(out);
        ::close(out);
        ::close(in);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t {kLargeFile + 1} * vehicles::kVehicleRecordSize);
}
BENCHMARK(CopyVehicleFileBaseline)->Unit(benchmark::kMillisecond);

} // namespace
