#include "BenchFolder.h"
#include "ships/ShipRecord.h"
#include "tool/Usage.h"
#include "vehicles/VehicleRecord.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace zenthar;

namespace {

// Files of 65,535 entries, the most a file counts, each a few designs over and over.
constexpr int kFullFile = 65535;

std::vector<ships::ShipRecord> shipDesigns()
{
    ships::ShipRecord escort;
    escort.Name = "Lancer";
    escort.DamageControl = escort.FireControl = 1;
    escort.FTL = true;
    escort.Thrust = 4;
    escort.Screens = 1;
    escort.Weapons[0] = {2, 3, 2};
    ships::ShipRecord carrier = escort;
    carrier.Name = "Bastion";
    carrier.ShipType = 1;
    carrier.ECM = 1;
    carrier.Sensors = 2;
    carrier.Fighters[0] = {1, true, false, true};
    carrier.Fighters[1] = {2, false, true, false};
    carrier.Weapons[1] = {12, 1, 4};
    // Copied from the escort and not the carrier, so it has no fighters, ECM or sensors set here.
    ships::ShipRecord merchant = escort;
    merchant.Name = "Hauler";
    merchant.ShipType = 2;
    // Clears the weapon line that came with the escort's copy.
    merchant.Weapons[0] = {};
    return {escort, carrier, merchant};
}

std::vector<vehicles::VehicleRecord> vehicleDesigns()
{
    vehicles::VehicleRecord gev;
    gev.Name = "Raider";
    gev.Size = "4";
    gev.Armor = "3";
    gev.APSW = "2";
    gev.DFOPods = "1";
    gev.Stealth = "1";
    gev.SpecialArmor = 1;
    gev.PowerPlant = 2;
    gev.Mobility = 5;
    gev.FireControl = 2;
    gev.Weapons[0] = {11, 1};
    gev.Missiles[0] = {2, 1};
    vehicles::VehicleRecord tank = gev;
    tank.Name = "Warhound";
    tank.Mobility = 4;
    tank.Weapons[0] = {7, 0};
    tank.Missiles[0] = {1, 0};
    return {gev, tank};
}

// Writes one blank header record and then kFullFile entries, 65,536 records in all. `designs` must
// not be empty, as its size is the divisor that picks each entry.
template <typename Record, typename Encode>
std::string writeFull(const char* name, const std::vector<Record>& designs, std::size_t recordSize, Encode encode)
{
    const std::string path = (bench::benchDirectory() / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << std::string(recordSize, '\0');
    for (int i = 0; i < kFullFile; ++i) {
        // Takes the designs in turn: three ships give 21,845 entries each, two vehicles 32,768 of
        // the first and 32,767 of the second.
        const auto bytes = encode(designs[static_cast<std::size_t>(i) % designs.size()]);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The stream's destructor writes out what is still buffered, before the caller can open the
    // path.
    return path;
}

const std::string& fullShipFile()
{
    // Built on the first call only. The library may call a benchmark function several times while
    // it settles the iteration count, and each call would otherwise write the file again.
    static const std::string path
        = writeFull("FULL.ZR2", shipDesigns(), ships::kShipRecordSize, ships::encodeShipRecord);
    return path;
}

const std::string& fullVehicleFile()
{
    static const std::string path
        = writeFull("FULL.TK2", vehicleDesigns(), vehicles::kVehicleRecordSize, vehicles::encodeVehicleRecord);
    return path;
}

// The whole output of one listing, written to /dev/null through a stream as zrtool writes standard output.
void Zrtool(benchmark::State& state, const char* command, const char* format)
{
    const std::string& file = std::string(command) == "ships" ? fullShipFile() : fullVehicleFile();
    std::ofstream null("/dev/null", std::ios::binary);
    std::ostringstream err;
    std::vector<std::string> args {command, file};
    // An empty format adds no argument, so the table runs pass just the command and the file.
    if (*format)
        args.emplace_back(format);
    for (auto _ : state) {
        if (tool::runZrtool(args, null, err) != 0)
            state.SkipWithError("the listing failed");
    }
}
// Real time makes the wall clock, not CPU time, decide the result and the iteration count, so
// waiting on the file counts too.
BENCHMARK_CAPTURE(Zrtool, ships_json, "ships", "--json")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Zrtool, ships_csv, "ships", "--csv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Zrtool, ships_table, "ships", "")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Zrtool, vehicles_json, "vehicles", "--json")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Zrtool, vehicles_csv, "vehicles", "--csv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Zrtool, vehicles_table, "vehicles", "")->Unit(benchmark::kMillisecond)->UseRealTime();

// The listing of a full file as a document to import, written once.
const std::string& fullDocument(const char* command)
{
    auto write = [](const char* kind, const std::string& file) {
        const std::string path = (bench::benchDirectory() / (std::string(kind) + ".json")).string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        std::ostringstream err;
        if (tool::runZrtool({kind, file, "--json"}, out, err) != 0)
            throw std::runtime_error("the listing failed: " + err.str());
        return path;
    };
    static const std::string ships = write("ships", fullShipFile());
    static const std::string vehicles = write("vehicles", fullVehicleFile());
    return std::string(command) == "ships" ? ships : vehicles;
}

// The import of a full file's listing (65,535 entries) over the file it made the time before: the document
// read, every entry checked and saved as its editor saves it, the scratch file written, forced onto the
// disk and renamed over the target.
void Import(benchmark::State& state, const char* command)
{
    const std::string& document = fullDocument(command);
    const std::string target
        = (bench::benchDirectory() / (std::string(command) == "ships" ? "IMPORT.ZR2" : "IMPORT.TK2")).string();
    std::ostringstream out;
    std::ostringstream err;
    std::chrono::duration<double, std::micro> spent {};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (tool::runZrtool({"import", document, target, "--force"}, out, err) != 0)
            state.SkipWithError("the import failed");
        spent += std::chrono::steady_clock::now() - start;
        out.str({});
    }
    // Microseconds of wall-clock time per entry.
    state.counters["us_per_entry"]
        = spent.count() / static_cast<double>(kFullFile) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(Import, ships, "ships")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Import, vehicles, "vehicles")->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the same file copied to a new one as `cp` copies it, in 128 KiB blocks, without a sync.
void CopyAsCp(benchmark::State& state, const char* command)
{
    const std::string kind(command);
    const std::string& file = kind == "ships" ? fullShipFile()
        : kind == "vehicles"                  ? fullVehicleFile()
                                              : fullDocument(kind == "ships_document" ? "ships" : "vehicles");
    const std::string copy = (bench::benchDirectory() / "COPY").string();
    std::vector<char> block(128 * 1024);
    for (auto _ : state) {
        const int in = ::open(file.c_str(), O_RDONLY);
        ::unlink(copy.c_str());
        const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (ssize_t got; (got = ::read(in, block.data(), block.size())) > 0;) {
            if (::write(out, block.data(), static_cast<std::size_t>(got)) != got)
                state.SkipWithError("short write");
        }
        ::close(in);
        ::close(out);
    }
}
BENCHMARK_CAPTURE(CopyAsCp, ships, "ships")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CopyAsCp, vehicles, "vehicles")->Unit(benchmark::kMillisecond)->UseRealTime();
// The import's baselines: its documents copied.
BENCHMARK_CAPTURE(CopyAsCp, ships_document, "ships_document")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CopyAsCp, vehicles_document, "vehicles_document")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
