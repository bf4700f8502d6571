#include "app/ProgramWindows.h"

#include "app/ToolWindows.h"
#include "shell/windows/Screenzr.h"
#include "ships/ShipRecord.h"
#include "support/ShipFiles.h"
#include "vehicles/VehicleFixtures.h"
#include "vehicles/windows/Tk2card.h"

#include <QTest>

namespace zenthar::testing {

ProgramWindowsTest::ProgramWindowsTest()
{
    ships::ShipRecord cruiser;
    cruiser.Name = "Resolute";
    cruiser.Thrust = 4;
    cruiser.Weapons[0] = {2, 1, 2};
    cruiser.Cost = 310;
    state.ShipFileName = writeShipFile(dir, {cruiser});
    writeVehicleRecords(dir.file("ARMY.TK2"), {raider(), warhound()});
    state.VehicleFileName = dir.file("ARMY.TK2");
    state.DataDirectory = dir.path().string();
}

std::vector<ProgramWindow> ProgramWindowsTest::everyWindow()
{
    std::vector<ProgramWindow> windows;
    windows.push_back({QStringLiteral("main window"), [this] {
                           return std::unique_ptr<QWidget>(std::make_unique<shell::TZRScreen>(messages, printer,
                               records::nativeFileSystem(), &ui::timeOfDayNow, &app::createToolWindow));
                       }});
    for (int number = 1; number <= shell::kToolCount; ++number) {
        const auto tool = static_cast<shell::Tool>(number);
        windows.push_back({QStringLiteral("tool %1").arg(number),
            [this, tool] { return std::unique_ptr<QWidget>(app::createToolWindow(tool, context)); }});
    }
    windows.push_back({QStringLiteral("vehicle data card"),
        [this] { return std::unique_ptr<QWidget>(std::make_unique<vehicles::TfrmTKCard>(context)); }});
    return windows;
}

void showAndActivate(QWidget* window)
{
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

} // namespace zenthar::testing
