#pragma once

#include "support/DialogKeyChecks.h"
#include "support/FailingFileSystem.h"
#include "support/NameBoxChecks.h"
#include "support/NumberBoxChecks.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "vehicles/GroundWeapons.h"
#include "vehicles/VehicleFile.h"
#include "vehicles/VehicleFixtures.h"
#include "vehicles/VehicleRecord.h"
#include "vehicles/windows/Edittank.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

// The vehicle editor over a vehicle file in a fresh folder, and the designs and helpers its tests share.
namespace zenthar::testing {

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::vehicles;

using Messages = std::vector<RecordingMessageSink::Message>;
using Figures = std::array<QString, 9>;

inline RecordingMessageSink::Message errorBox(const char* text)
{
    return {MessageKind::Error, QString::fromLatin1(text)};
}

inline RecordingMessageSink::Message informationBox(const char* text)
{
    return {MessageKind::Information, QString::fromLatin1(text)};
}

// The figures of a bare size-1 hull on the editor's defaults.
inline const Figures kDefaultFigures {"5", "6", "6", "0\"", "5", "1", "1", "D8", "D12"};

// An HEL/5 on a size-2 vehicle with a chemical fuel engine: a design the limits would not allow.
inline VehicleRecord overgunned()
{
    VehicleRecord v;
    v.Name = "Overgunned";
    v.Size = "2";
    v.Armor = "1";
    v.APSW = "1";
    v.DFOPods = "0";
    v.Stealth = "0";
    v.PowerPlant = 1;
    v.Mobility = 3;
    v.Weapons[1] = {18, 0};
    return v;
}

// A size-2 design whose codes name no entry: no power plant chosen (255), and out-of-range mobility,
// special armour, fire control, weapon and guidance bytes.
inline VehicleRecord strayCodes()
{
    VehicleRecord v;
    v.Name = "Stray";
    v.Size = "2";
    v.Armor = "1";
    v.APSW = "1";
    v.DFOPods = "0";
    v.Stealth = "0";
    v.PowerPlant = 255;
    v.Mobility = 20;
    v.SpecialArmor = 9;
    v.FireControl = 7;
    v.Weapons[2] = {30, 0};
    v.Missiles[4] = {0, 5};
    v.Minelayer = true;
    return v;
}

// A VTOL aircraft of size 5 stored with armour 5, more than a VTOL may carry.
inline VehicleRecord heavyVTOL()
{
    VehicleRecord v;
    v.Name = "Heavy VTOL";
    v.Size = "5";
    v.Armor = "5";
    v.APSW = "1";
    v.DFOPods = "0";
    v.Stealth = "0";
    v.PowerPlant = 3;
    v.Mobility = 10;
    return v;
}

// A size-5 fusion gunboat with armour 3, as much as a boat of that size may carry.
inline VehicleRecord gunboat()
{
    VehicleRecord v = heavyVTOL();
    v.Name = "Gunboat";
    v.Armor = "3";
    v.Mobility = 13;
    return v;
}

// A towed size-3 hull carrying one load of cargo, small or large.
inline VehicleRecord hauler(bool large)
{
    VehicleRecord v = bareHull();
    v.Name = large ? "Hauler L" : "Hauler S";
    v.Size = "3";
    v.CargoSmall = !large;
    v.CargoLarge = large;
    return v;
}

// How many of this process's open files are `path`.
inline int openHandlesOn(const std::string& path)
{
    const auto target = std::filesystem::weakly_canonical(path);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto link = std::filesystem::read_symlink(entry.path(), error);
        if (!error && link == target)
            ++count;
    }
    return count;
}

inline QLabel* labelOf(QWidget* window, QWidget* control)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

inline QStringList listedEntries(const QComboBox* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

class EdittankTest : public ToolWindowTest
{
protected:
    TempDir dir;
    std::string path = dir.file("ARMY.TK2");
    FailingFileSystem files; // for an editor whose file operations a test makes fail; outlives the window
    zenthar::ui::ToolContext onFiles {
        state, messages, printer, files, &zenthar::ui::timeOfDayNow}; // the context over `files`
    std::unique_ptr<TfrmEditTank> window;

    EdittankTest() { state.VehicleFileName = path; }

    void writeVehicles(const std::vector<VehicleRecord>& vehicles) const { writeVehicleRecords(path, vehicles); }

    std::string fileBytes() const { return contentsOf(path); }

    std::string fileState() const { return std::filesystem::exists(path) ? fileBytes() : std::string("(no file)"); }

    std::vector<std::string> storedNames() const
    {
        VehicleFile file;
        file.open(path);
        return file.listNames();
    }

    VehicleRecord stored(std::uint32_t position) const
    {
        VehicleFile file;
        file.open(path);
        return file.read(position);
    }

    void open() { window = openWindow<TfrmEditTank>(); }

    QLineEdit* box(const char* name) { return childNamed<QLineEdit>(window.get(), name); }
    QComboBox* combo(const char* name) { return childNamed<QComboBox>(window.get(), name); }
    QCheckBox* check(const char* name) { return childNamed<QCheckBox>(window.get(), name); }
    QPushButton* button(const char* name) { return childNamed<QPushButton>(window.get(), name); }
    QString text(const char* name) { return box(name)->text(); }
    QString choice(const char* name) { return combo(name)->currentText(); }

    // What a box or a list shows; a check box "ticked" or "clear".
    QString shown(const char* name)
    {
        const QString objectName = QString::fromLatin1(name);
        if (auto* list = window->findChild<QComboBox*>(objectName))
            return list->currentText();
        if (auto* tick = window->findChild<QCheckBox*>(objectName))
            return QString::fromLatin1(tick->isChecked() ? "ticked" : "clear");
        return text(name);
    }

    QRadioButton* radio(const char* group, const char* caption)
    {
        for (QRadioButton* button : childNamed<QGroupBox>(window.get(), group)->findChildren<QRadioButton*>()) {
            if (button->text() == QString::fromLatin1(caption))
                return button;
        }
        ADD_FAILURE() << "no radio button " << caption << " in " << group;
        return nullptr;
    }

    // The caption of the chosen radio button of a group, or "(none)".
    QString chosen(const char* group)
    {
        for (QRadioButton* button : childNamed<QGroupBox>(window.get(), group)->findChildren<QRadioButton*>()) {
            if (button->isChecked())
                return button->text();
        }
        return QStringLiteral("(none)");
    }

    QStringList nameList() { return listedEntries(combo("cboSystem")); }

    Figures figures()
    {
        return {text("tbVSP"), text("tbBVP"), text("tbTVP"), text("tbSpeed"), text("tbCapacity"),
            text("tbTgtSignature"), text("tbEffSignature"), text("tbAtkDie"), text("tbDefDie")};
    }

    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    void toggle(const char* name)
    {
        QCheckBox* box = check(name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    void choose(const char* group, const char* caption)
    {
        QRadioButton* button = radio(group, caption);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Clicks into a number box and types over its text; the box is not left yet.
    void typeInto(const char* name, const QString& keys) { zenthar::testing::typeInto(box(name), keys); }

    // Moves the focus on to a control that has no action of its own.
    void leave() { button("pbDone")->setFocus(Qt::TabFocusReason); }

    void enter(const char* name, const QString& keys)
    {
        typeInto(name, keys);
        leave();
    }

    // Picks the entry `entry` of a list with the mouse, through its popup. The limits may change the choice
    // at once.
    void pick(const char* name, const QString& entry)
    {
        QComboBox* list = combo(name);
        const int index = list->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        pickWithMouse(list, index);
    }
};

} // namespace zenthar::testing
