#pragma once

#include "ShipEditorTest.h"
#include "ships/ShipFile.h"
#include "ships/ShipRecord.h"
#include "ships/windows/Editship.h"
#include "support/DialogKeyChecks.h"
#include "support/FailingFileSystem.h"
#include "support/PdfPages.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <ostream>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

// The Human ship editor over a ship file in a fresh folder, and the designs its tests share.
namespace zenthar::testing {

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::ships;
using zenthar::records::FileError;
using zenthar::records::FileErrorCause;

// Warship, FTL drive, 2 A Batteries with 3 arcs, 1 screen, thrust 4: an Escort of mass 18 costing 123.
inline ShipRecord valiant()
{
    ShipRecord ship;
    ship.Name = "Valiant";
    ship.DamageControl = 1;
    ship.FireControl = 1;
    ship.Thrust = 4;
    ship.Screens = 1;
    ship.FTL = true;
    ship.Weapons[0] = {2, 3, 2};
    ship.Mass = 999; // figures that a load must not show
    ship.Cost = 4321;
    return ship;
}

inline ShipRecord named(const char* name)
{
    ShipRecord ship;
    ship.Name = name;
    ship.DamageControl = 1;
    ship.FireControl = 1;
    ship.FTL = true;
    return ship;
}

// Warship, FTL drive, damage and fire control 2, thrust 2, 2 B Batteries of 1 arc and one Multi-Role group:
// capacity 10, mass 20, a Cruiser costing 20 for the group, 10 batteries, 40 hull, 20 drive and 20 thrust.
inline ShipRecord patrol()
{
    ShipRecord ship;
    ship.Name = "Patrol";
    ship.DamageControl = 2;
    ship.FireControl = 2;
    ship.Thrust = 2;
    ship.FTL = true;
    ship.Weapons[0] = {3, 1, 2};
    ship.Fighters[0] = {1, false, false, false};
    return ship;
}

// The Human editor with its ship file on a file system of the test's choosing.
class EditShipsOn : public TfrmEditShips
{
public:
    explicit EditShipsOn(ToolContext& context)
        : TfrmEditShips(context, kHumanEditor, nullptr)
    { }
};

class EditshipTest : public ShipEditorTest
{
protected:
    EditshipTest()
        : ShipEditorTest("FLEET.ZR2")
    { }

    void open() { window = openWindow<TfrmEditShips>(); }
};

} // namespace zenthar::testing
