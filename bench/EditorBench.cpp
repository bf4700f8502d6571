#include "shell/AppState.h"
#include "ships/ShipRecord.h"
#include "ships/windows/Editship.h"
#include "ui/MessageSink.h"
#include "ui/PagePrinter.h"
#include "ui/ToolContext.h"
#include "vehicles/VehicleRecord.h"
#include "vehicles/windows/Edittank.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <QApplication>
#include <QComboBox>

using namespace zenthar;

namespace {

// A ship file of `count` classes in the benchmark's own temporary folder.
std::string makeShipFile(int count)
{
    const std::filesystem::path& dir = bench::benchDirectory();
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

// A vehicle file of `count` designs, beside the ship file.
std::string makeVehicleFile(int count)
{
    const std::filesystem::path& dir = bench::benchDirectory();
    const std::string path = (dir / "BENCH.TK2").string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const vehicles::VehicleRecordBytes header {};
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    for (int i = 1; i <= count; ++i) {
        vehicles::VehicleRecord vehicle;
        vehicle.Name = "Design " + std::to_string(i);
        vehicle.Size = "3";
        vehicle.Armor = "2";
        vehicle.APSW = "1";
        vehicle.DFOPods = "0";
        vehicle.Stealth = "0";
        const vehicles::VehicleRecordBytes bytes = vehicles::encodeVehicleRecord(vehicle);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return path;
}

// Counts the boxes instead of showing them: an opening that reports anything has failed.
class CountingSink : public ui::MessageSink
{
public:
    void show(QWidget*, ui::MessageKind, const QString&) override { ++boxes; }
    ui::Answer ask(QWidget*, const QString&) override
    {
        ++boxes;
        return ui::Answer::No;
    }
    int boxes = 0;
};

class NoPrinter : public ui::PagePrinter
{
public:
    ui::PrintOutcome print(QWidget*, ui::PrintDocument&) override { return ui::PrintOutcome::Failed; }
};

// What the menu command does: a fresh editor window, shown, which opens the file, lists every class and
// starts a new design. Closing and destroying the window is not timed.
void OpenHumanEditor(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    shell::AppState appState;
    appState.ShipFileName = makeShipFile(count);
    CountingSink sink;
    NoPrinter printer;
    ui::ToolContext context {appState, sink, printer, zenthar::records::nativeFileSystem(), &zenthar::ui::timeOfDayNow};
    for (auto _ : state) {
        auto window = std::make_unique<ships::TfrmEditShips>(context);
        window->show();
        const int listed = window->findChild<QComboBox*>(QStringLiteral("cboShip"))->count();
        state.PauseTiming();
        if (listed != count || sink.boxes != 0)
            state.SkipWithError("the editor did not list the file");
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenHumanEditor)->Arg(100)->Arg(65535)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same for the vehicle editor: shown, it opens the file, lists every design and evaluates the
// new design.
void OpenVehicleEditor(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    shell::AppState appState;
    appState.VehicleFileName = makeVehicleFile(count);
    CountingSink sink;
    NoPrinter printer;
    ui::ToolContext context {appState, sink, printer, zenthar::records::nativeFileSystem(), &zenthar::ui::timeOfDayNow};
    for (auto _ : state) {
        auto window = std::make_unique<vehicles::TfrmEditTank>(context);
        window->show();
        const int listed = window->findChild<QComboBox*>(QStringLiteral("cboSystem"))->count();
        state.PauseTiming();
        if (listed != count || sink.boxes != 0)
            state.SkipWithError("the editor did not list the file");
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenVehicleEditor)->Arg(100)->Arg(65535)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The windows need a display; without one named, they are drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
