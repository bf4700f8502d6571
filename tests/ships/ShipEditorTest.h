#pragma once

// What the tests of both ship editors share: a ship file in a fresh folder, the editor window on it, and
// the user's gestures on the editor's controls.

#include "ships/ShipFile.h"
#include "ships/ShipRecord.h"
#include "ships/windows/Editship.h"
#include "support/FailingFileSystem.h"
#include "support/NameBoxChecks.h"
#include "support/NumberBoxChecks.h"
#include "support/RecordingMessageSink.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <string>
#include <system_error>
#include <vector>

namespace zenthar::testing {

using Messages = std::vector<RecordingMessageSink::Message>;

// Merchant without FTL drive, 1 C Battery with 3 arcs, 1 PDAF, thrust 2: mass 13, cost 53.
inline ships::ShipRecord trader()
{
    ships::ShipRecord ship;
    ship.Name = "Trader";
    ship.ShipType = 2;
    ship.DamageControl = 1;
    ship.FireControl = 1;
    ship.Thrust = 2;
    ship.PDAF = 1;
    ship.Weapons[0] = {4, 3, 1};
    return ship;
}

inline RecordingMessageSink::Message errorBox(const char* text)
{
    return {ui::MessageKind::Error, QString::fromLatin1(text)};
}

inline RecordingMessageSink::Message informationBox(const char* text)
{
    return {ui::MessageKind::Information, QString::fromLatin1(text)};
}

/// The Information box top to bottom: Class, Mass, Capacity, Damage, Boarders, Cost.
using Figures = std::array<QString, 6>;

/// The label that names `control`, or none.
inline QLabel* labelOf(QWidget* window, QWidget* control)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

/// How many descriptors of this process are open on the file `path`.
inline int descriptorsOn(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path(), unreadable) == file && !unreadable)
            ++count;
    }
    return count;
}

class ShipEditorTest : public ToolWindowTest
{
protected:
    TempDir dir;
    std::string path;
    FailingFileSystem files; // for an editor whose file operations a test makes fail; outlives the window
    ui::ToolContext onFiles {state, messages, printer, files, &ui::timeOfDayNow}; // the context over `files`
    std::unique_ptr<ships::TfrmEditShips> window;
    std::unique_ptr<QWindow> elsewhere; // a window of another application

    explicit ShipEditorTest(const char* fileName)
        : path(dir.file(fileName))
    {
        state.ShipFileName = path;
    }

    void writeShips(const std::vector<ships::ShipRecord>& ships) const { writeShipRecords(path, ships); }

    std::string fileBytes() const { return contentsOf(path); }

    std::vector<std::string> storedNames() const
    {
        ships::ShipFile file;
        file.open(path);
        return file.listNames();
    }

    ships::ShipRecord stored(std::uint32_t position) const
    {
        ships::ShipFile file;
        file.open(path);
        return file.read(position);
    }

    QLineEdit* box(const char* name) { return childNamed<QLineEdit>(window.get(), name); }
    QComboBox* combo(const char* name) { return childNamed<QComboBox>(window.get(), name); }
    QCheckBox* check(const char* name) { return childNamed<QCheckBox>(window.get(), name); }
    QPushButton* button(const char* name) { return childNamed<QPushButton>(window.get(), name); }
    QString text(const char* name) { return box(name)->text(); }
    QString choice(const char* name) { return combo(name)->currentText(); }

    QStringList shipList()
    {
        QStringList names;
        QComboBox* ships = combo("cboShip");
        for (int i = 0; i < ships->count(); ++i)
            names << ships->itemText(i);
        return names;
    }

    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Clicks a check box on its square, which a click on a wide box's middle may miss.
    void toggle(const char* name)
    {
        QCheckBox* box = check(name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // What the file holds, or that there is none.
    std::string fileState() const { return std::filesystem::exists(path) ? fileBytes() : std::string("(no file)"); }

    // Clicks into a number box and types over its text; the box is not left yet.
    void typeInto(const char* name, const QString& keys) { zenthar::testing::typeInto(box(name), keys); }

    // Moves the focus on to a control that has no action of its own.
    void leave() { button("pbPrint")->setFocus(Qt::TabFocusReason); }

    void enter(const char* name, const QString& keys)
    {
        typeInto(name, keys);
        leave();
    }

    // Picks the entry `entry` of a list with the mouse, through its popup.
    void pick(const char* name, const QString& entry)
    {
        QComboBox* list = combo(name);
        const int index = list->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        pickWithMouse(list, index);
        ASSERT_EQ(list->currentIndex(), index);
    }

    // Another window of the program becomes active (`away` runs while it is), then the editor again.
    void reactivate(const std::function<void()>& away = {})
    {
        {
            QWidget other;
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            if (away)
                away();
        }
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The user turns to another application: a window that is none of the program's widgets takes the
    // activation, and no widget window of the program is active any more.
    void switchToAnotherApplication()
    {
        elsewhere = std::make_unique<QWindow>();
        elsewhere->resize(100, 100);
        elsewhere->show();
        elsewhere->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == elsewhere.get(); }));
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
    }

    // ... and comes back to the editor.
    void switchBack()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Every number box whose keys are filtered (it has a validator for what is pasted): the editing keys
    // work in it and a paste is taken whole or not at all. Returns the names of the boxes tried.
    QStringList expectEveryFilteredNumberBoxTakesTheEditingKeys()
    {
        QStringList tried;
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            if (edit->isReadOnly() || !edit->isEnabled() || !edit->isVisible() || !edit->validator()
                || qobject_cast<QComboBox*>(edit->parentWidget()))
                continue;
            expectNumberBoxEditingKeys(edit, QStringLiteral("0"));
            tried << edit->objectName();
        }
        return tried;
    }

    // Begins a class, tries the ship box's limits, then saves a name typed with more than the box takes:
    // the file and the list hold what the box shows.
    void expectTheShipBoxSavesWhatItShows()
    {
        click("pbAdd");
        expectNameBoxTakesOnlyStorableNames(combo("cboShip"));
        typeText(combo("cboShip")->lineEdit(), QStringLiteral("Vanguard \u03A9\u20AC of the Outer Rim"));
        ASSERT_EQ(choice("cboShip"), QStringLiteral("Vanguard \u20AC of the Ou"));
        click("pbSave");
        ASSERT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
        EXPECT_EQ(QString::fromStdString(stored(1).Name), choice("cboShip"));
        EXPECT_EQ(shipList(), QStringList {choice("cboShip")});
    }

    // With `first` and `second` in the file and `first` picked, the file is replaced under the open editor,
    // then deleted: Save and Delete write nothing anywhere, say why, and keep the design; the editor takes
    // up what is at the name now and looks for its class there. The replacement holds only `second`, so
    // the design on screen is a new class there, and the next Save appends it: nothing of the file is
    // overwritten.
    void expectWritesOnlyIntoTheFileAtItsName(const ships::ShipRecord& first, const ships::ShipRecord& second)
    {
        namespace fs = std::filesystem;
        const QString firstName = QString::fromStdString(first.Name);
        pick("cboShip", firstName);
        enter("tbThrust", "6");
        const std::string moved = dir.file("MOVED.ZR2");
        std::string held = fileBytes(); // what the editor holds open
        for (const char* action : {"pbSave", "pbDelete"}) {
            // A backup restored in its place while the editor holds it.
            fs::rename(path, moved);
            writeShips({second});
            const std::string replacement = fileBytes();
            messages.clear();
            click(action);
            EXPECT_EQ(messages.messages(), (Messages {errorBox("The file was changed by another program.")})) << action;
            EXPECT_EQ(fileBytes(), replacement) << action;
            EXPECT_EQ(contentsOf(moved), held) << action;
            EXPECT_EQ(text("tbThrust"), "6") << action;
            EXPECT_EQ(choice("cboShip"), firstName) << action;
            EXPECT_EQ(shipList(), QStringList {QString::fromStdString(second.Name)}) << action;
            fs::remove(moved);
            held = replacement; // taken up in its place
        }
        // The file at the name now is the editor's, and it has no class of the design's: Save appends it.
        messages.clear();
        click("pbSave");
        EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
        EXPECT_EQ(storedNames(), (std::vector<std::string> {second.Name, first.Name}));
        EXPECT_EQ(stored(1), second);
        EXPECT_EQ(stored(2).Thrust, 6);

        // Deleted: nothing comes back at the name, and every later write says so.
        fs::remove(path);
        for (const char* action : {"pbDelete", "pbSave", "pbSave"}) {
            messages.clear();
            click(action);
            EXPECT_EQ(messages.messages(), (Messages {errorBox("File not found.")})) << action;
            EXPECT_FALSE(fs::exists(path)) << action;
            EXPECT_EQ(text("tbThrust"), "6") << action;
            EXPECT_EQ(choice("cboShip"), firstName) << action;
        }
        // A backup put back, without the class: the next Save finds the file and appends the design there.
        writeShips({second});
        messages.clear();
        click("pbSave");
        EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
        EXPECT_EQ(storedNames(), (std::vector<std::string> {second.Name, first.Name}));
        EXPECT_EQ(stored(1), second);
        EXPECT_EQ(stored(2).Thrust, 6);
    }

    Figures figures()
    {
        return {
            text("tbClass"), text("tbMass"), text("tbCapacity"), text("tbDamage"), text("tbBoarders"), text("tbCost")};
    }

    /// The file system refuses to open the ship file for writing, as a write-protected file or medium does
    /// for every user (chmod alone would not stop root). The editor `window` (on `files`, not yet shown)
    /// still lists the classes, loads `second` (the name of the second class, whose cost is `cost`) and
    /// prints; Save and Delete say "File access denied." and write nothing, after an activation too.
    void expectAWriteProtectedFileToBeReadOnly(const char* second, const char* cost)
    {
        CurrentDirectory printingHere(dir.path());
        const std::string before = fileBytes();
        const QStringList names = storedNamesAsList();
        files.denyWriting();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_EQ(window->windowTitle(), QString::fromStdString(path) + "[*] (read-only)");
        EXPECT_EQ(shipList(), names);
        pick("cboShip", QString::fromLatin1(second));
        EXPECT_EQ(text("tbCost"), QString::fromLatin1(cost));
        EXPECT_TRUE(messages.messages().empty());

        click("pbSave");
        click("pbDelete");
        reactivate();
        EXPECT_EQ(shipList(), names);
        click("pbDelete");
        EXPECT_EQ(messages.messages(), Messages(3, errorBox("File access denied.")));
        EXPECT_EQ(fileBytes(), before);

        messages.clear();
        click("pbPrint");
        EXPECT_EQ(printer.pagesPrinted(), 1);
        EXPECT_TRUE(messages.messages().empty());
    }

    QStringList storedNamesAsList() const
    {
        QStringList names;
        for (const std::string& name : storedNames())
            names << QString::fromStdString(name);
        return names;
    }
};

} // namespace zenthar::testing
