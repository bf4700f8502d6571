#include "app/ToolWindows.h"
#include "shell/windows/Screenzr.h"
#include "ShipEditorTest.h"
#include "ships/ShipRecordConversion.h"
#include "ships/windows/Editxant.h"
#include "ships/windows/EdtFrcZR.h"
#include "support/ModalBoxes.h"
#include "ui/PagePrinter.h"

#include <functional>
#include <QMessageBox>
#include <QTimer>

using namespace zenthar::shell;
using namespace zenthar::ui;
using zenthar::app::createToolWindow;
using namespace zenthar::ships;
using namespace zenthar::testing;

namespace {

// Warship, FTL drive, 2 A Batteries with 3 arcs, 1 screen, thrust 4.
ShipRecord valiant()
{
    ShipRecord ship;
    ship.Name = "Valiant";
    ship.DamageControl = 1;
    ship.FireControl = 1;
    ship.Thrust = 4;
    ship.Screens = 1;
    ship.FTL = true;
    ship.Weapons[0] = {2, 3, 2};
    return ship;
}

RecordingMessageSink::Message question(const char* text)
{
    return {MessageKind::Question, QString::fromLatin1(text)};
}

class UnsavedShipTest : public ShipEditorTest
{
protected:
    UnsavedShipTest()
        : ShipEditorTest("FLEET.ZR2")
    { }

    void open() { window = openWindow<TfrmEditShips>(); }

    // Picks a ship in the list with the mouse, whether or not the pick goes through.
    void pickShip(const char* name)
    {
        const int index = combo("cboShip")->findText(QString::fromLatin1(name));
        ASSERT_GE(index, 0) << name;
        pickWithMouse(combo("cboShip"), index);
    }

    // Valiant loaded, its thrust changed from 4 to 6 and not saved.
    void changeValiant()
    {
        writeShips({valiant(), trader()});
        open();
        pick("cboShip", "Valiant");
        enter("tbThrust", "6");
        messages.clear();
    }
};

} // namespace

// Every way the editor would let the changed Valiant go asks first; Cancel keeps the window, the design
// and the current ship, so a Save afterwards still stores Valiant where it stands.
TEST_F(UnsavedShipTest, EveryWayOfDiscardingAChangedShipAsksAndCancelKeepsIt)
{
    const struct
    {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"another ship picked", [this] { pickShip("Trader"); }},
        {"Done", [this] { click("pbDone"); }},
        {"the window closed", [this] { window->close(); }},
        {"a new class begun", [this] { click("pbAdd"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        changeValiant();
        const std::string before = fileBytes();
        messages.answers = {Answer::Cancel};
        c.act();
        EXPECT_EQ(messages.messages(), (Messages {question("Save changes to Valiant?")}));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(choice("cboShip"), "Valiant");
        EXPECT_EQ(text("tbThrust"), "6");
        EXPECT_EQ(choice("cboType"), "Warship");
        EXPECT_EQ(shipList(), (QStringList {"Valiant", "Trader"}));

        messages.clear();
        click("pbSave");
        EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
        EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Trader"}));
        EXPECT_EQ(stored(1).Thrust, 6);
    }
}

TEST_F(UnsavedShipTest, YesSavesTheChangesAndGoesOn)
{
    const struct
    {
        const char* what;
        std::function<void()> act;
        bool staysOpen;
    } cases[] = {
        {"another ship picked", [this] { pick("cboShip", "Trader"); }, true},
        {"Done", [this] { click("pbDone"); }, false},
        {"the window closed", [this] { window->close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        changeValiant();
        messages.answers = {Answer::Yes};
        c.act();
        EXPECT_EQ(
            messages.messages(), (Messages {question("Save changes to Valiant?"), informationBox("Record saved.")}));
        EXPECT_EQ(stored(1).Thrust, 6);
        EXPECT_EQ(stored(2).Thrust, 2);
        EXPECT_EQ(window->isVisible(), c.staysOpen);
    }
    // The pick went on to load the ship picked.
    changeValiant();
    messages.answers = {Answer::Yes};
    pick("cboShip", "Trader");
    EXPECT_EQ(choice("cboShip"), "Trader");
    EXPECT_EQ(text("tbThrust"), "2");
    EXPECT_EQ(choice("cboType"), "Merchant");
}

TEST_F(UnsavedShipTest, NoLetsTheChangesGoAndAsksNoMore)
{
    changeValiant();
    const std::string before = fileBytes();
    messages.answers = {Answer::No};
    pick("cboShip", "Trader");
    EXPECT_EQ(messages.messages(), (Messages {question("Save changes to Valiant?")}));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(choice("cboShip"), "Trader");
    EXPECT_EQ(text("tbThrust"), "2");

    // Trader is untouched: Done asks nothing.
    click("pbDone");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(UnsavedShipTest, YesWhoseSaveIsRefusedKeepsTheWindowAndTheDesign)
{
    writeShips({valiant(), trader()});
    open();
    pick("cboShip", "Trader");
    pick("tbWeapon2", "A Battery"); // no merchant carries it: Save refuses
    const std::string before = fileBytes();
    for (const char* act : {"pick", "Done", "close"}) {
        SCOPED_TRACE(act);
        messages.clear();
        messages.answers = {Answer::Yes};
        if (act == std::string("pick"))
            pickShip("Valiant");
        else if (act == std::string("Done"))
            click("pbDone");
        else
            window->close();
        EXPECT_EQ(messages.messages(),
            (Messages {
                question("Save changes to Trader?"), errorBox("This ship is equipped with an invalid weapon.")}));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(choice("cboShip"), "Trader");
        EXPECT_EQ(choice("tbWeapon2"), "A Battery");
        EXPECT_EQ(shipList(), (QStringList {"Valiant", "Trader"}));
    }
}

TEST_F(UnsavedShipTest, NothingChangedAsksNothing)
{
    const std::vector<ShipRecord> twoShips {valiant(), trader()};
    const struct
    {
        const char* what;
        std::vector<ShipRecord> file;
        std::function<void()> act;
    } cases[] = {
        // A file with classes opens on the first, loaded and current: only an empty file leaves none.
        {"no ship current, nothing typed", {}, [] {}},
        {"a ship loaded and another picked", twoShips,
            [this] {
                pick("cboShip", "Valiant");
                pick("cboShip", "Trader");
            }},
        {"a value changed and changed back", twoShips,
            [this] {
                pick("cboShip", "Valiant");
                enter("tbThrust", "6");
                enter("tbThrust", "4");
            }},
        {"the changes saved", twoShips,
            [this] {
                pick("cboShip", "Valiant");
                enter("tbThrust", "6");
                click("pbSave");
            }},
        {"a new class begun and left as it began", twoShips, [this] { click("pbAdd"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeShips(c.file);
        open();
        c.act();
        messages.clear();
        click("pbDone");
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(messages.messages().empty());
    }
}

TEST_F(UnsavedShipTest, ANamedNewClassOrARenamedShipIsAskedAboutUnderItsNewName)
{
    // A class begun by Add, once named, is work the file does not hold.
    writeShips({valiant(), trader()});
    open();
    click("pbAdd");
    QTest::keyClicks(combo("cboShip"), QStringLiteral("Vanguard"));
    messages.answers = {Answer::Cancel};
    pickShip("Trader");
    EXPECT_EQ(messages.messages(), (Messages {question("Save changes to Vanguard?")}));
    EXPECT_EQ(choice("cboShip"), "Vanguard");
    messages.clear();
    messages.answers = {Answer::Yes};
    pick("cboShip", "Trader");
    EXPECT_EQ(messages.messages(), (Messages {question("Save changes to Vanguard?"), informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Trader", "Vanguard"}));
    EXPECT_EQ(choice("cboShip"), "Trader");
    EXPECT_EQ(text("tbThrust"), "2");

    // A ship renamed: Yes stores it under the name typed, where it stands.
    messages.clear();
    pick("cboShip", "Valiant");
    combo("cboShip")->setFocus();
    combo("cboShip")->lineEdit()->end(false);
    QTest::keyClicks(combo("cboShip"), QStringLiteral(" II"));
    messages.answers = {Answer::Yes};
    pick("cboShip", "Trader");
    EXPECT_EQ(
        messages.messages(), (Messages {question("Save changes to Valiant II?"), informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant II", "Trader", "Vanguard"}));
    EXPECT_EQ(choice("cboShip"), "Trader");
}

TEST_F(UnsavedShipTest, TheXantorEditorAsksTooButItsNewClassKeepsTheDesign)
{
    ShipRecord shade;
    shade.Name = "Shade";
    shade.DamageControl = 1;
    shade.FireControl = 1;
    shade.Thrust = 2;
    shade.FTL = true;
    writeShips({shade, trader()});
    window = openWindow<TfrmEditXant>();
    pick("cboShip", "Shade");
    enter("tbThrust", "5");

    // "Add New Ship Class" copies the design into a new class: nothing is lost, nothing is asked.
    messages.clear();
    click("pbAdd");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(text("tbThrust"), "5");

    // The new class, named, is asked about at Done.
    QTest::keyClicks(combo("cboShip"), QStringLiteral("Umbra"));
    messages.answers = {Answer::Cancel};
    click("pbDone");
    EXPECT_EQ(messages.messages(), (Messages {question("Save changes to Umbra?")}));
    EXPECT_TRUE(window->isVisible());
}

// A design worked on while no class is current (a new file, or after a Delete) cannot be saved: "No ship
// selected.". Add then begins the new class with it instead of wiping it, and closing before it is saved
// asks about it; an untouched design is reset as always.
TEST_F(UnsavedShipTest, AddKeepsADesignWorkedOnWithNoClassCurrent)
{
    struct Case
    {
        const char* what;
        std::vector<ShipRecord> file;
        std::function<void()> before; // what leaves no class current
    };
    const Case cases[] = {
        {"a new file", {}, [] {}},
        {"after a Delete", {valiant(), trader()},
            [this] {
                click("pbDelete");
                messages.clear();
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeShips(c.file);
        open();
        c.before();
        typeText(combo("cboShip")->lineEdit(), QStringLiteral("Corsair"));
        enter("tbThrust", "5");
        pick("tbWeapon1", "A Battery");
        enter("tbArc1", "2");
        enter("tbAmt1", "1");
        const Figures shown = figures();
        click("pbSave");
        EXPECT_EQ(messages.messages(), (Messages {errorBox("No ship selected.")}));
        messages.clear();
        click("pbAdd");
        EXPECT_EQ(text("tbThrust"), "5");
        EXPECT_EQ(choice("tbWeapon1"), "A Battery");
        EXPECT_EQ(figures(), shown);
        EXPECT_TRUE(messages.messages().empty());
        // Closed before it is saved: the player is asked, and Yes stores it as the new class.
        messages.answers = {Answer::Yes};
        click("pbDone");
        EXPECT_EQ(
            messages.messages(), (Messages {question("Save changes to Corsair?"), informationBox("Record saved.")}));
        const std::vector<std::string> names = storedNames();
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.back(), "Corsair");
        const ShipRecord corsair = stored(static_cast<std::uint32_t>(names.size()));
        EXPECT_EQ(corsair.Thrust, 5);
        EXPECT_EQ(corsair.Weapons[0], (WeaponLine {2, 2, 1}));
        EXPECT_EQ(QString::number(corsair.Cost), shown[5]);
    }

    // Untouched, the new design is reset: a stored class picked and Add begins from the defaults.
    writeShips({valiant()});
    open();
    messages.clear();
    click("pbAdd");
    EXPECT_EQ(text("tbThrust"), "0");
    EXPECT_EQ(choice("tbWeapon1"), "None");
    EXPECT_TRUE(messages.messages().empty());
}

// A design worked on while no class is current (a new file, after a Delete) is asked about before it is
// lost, as a changed class is: Yes saves it as a new class at the end of the file, No lets it go.
TEST_F(UnsavedShipTest, ADesignWorkedOnWithNoClassCurrentIsAskedAboutBeforeItIsLost)
{
    struct Case
    {
        const char* what;
        std::vector<ShipRecord> file;
        bool deleteFirst;
        Answer answer;
        std::function<void()> leave;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"a new file, the close box, Yes", {}, false, Answer::Yes, [this] { window->close(); }, {"Newship"}},
        {"a new file, Done, No", {}, false, Answer::No, [this] { click("pbDone"); }, {}},
        {"after a Delete, another class picked, Yes", {valiant(), trader()}, true, Answer::Yes,
            [this] { pickShip("Trader"); }, {"Trader", "Newship"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeShips(c.file);
        open();
        if (c.deleteFirst)
            click("pbDelete");
        typeText(combo("cboShip")->lineEdit(), QStringLiteral("Newship"));
        enter("tbThrust", "3");
        messages.clear();
        messages.answers = {c.answer};
        c.leave();
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_EQ(messages.messages().front(), question("Save changes to Newship?"));
        EXPECT_EQ(storedNames(), c.stored);
        if (c.answer == Answer::Yes) {
            EXPECT_EQ(stored(static_cast<std::uint32_t>(c.stored.size())).Thrust, 3);
        }
    }
}

// Opening another tool and leaving the program discard the editor's design too: they ask first, and a
// player who cancels goes on working in the editor.
TEST(UnsavedShipFromTheMenu, AnotherToolAndExitAskFirst)
{
    TempDir dir;
    CurrentDirectory inDir(dir.path());
    RecordingMessageSink messages;
    PdfPagePrinter printer {QStringLiteral("unused.pdf")};
    auto screen = std::make_unique<TZRScreen>(
        messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &createToolWindow);
    screen->show();
    const std::string path = dir.file("FLEET.ZR2");
    writeShipRecords(path, {valiant()});
    screen->state().ShipFileName = path;
    actionNamed(screen.get(), "mnuEditHumanShips")->trigger();
    auto* editor = qobject_cast<TfrmEditShips*>(screen->toolWindow());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    QComboBox* ships = childNamed<QComboBox>(editor, "cboShip");
    pickWithMouse(ships, 0);
    QLineEdit* thrust = childNamed<QLineEdit>(editor, "tbThrust");
    thrust->setFocus(Qt::MouseFocusReason);
    thrust->selectAll();
    QTest::keyClicks(thrust, "6");
    childNamed<QPushButton>(editor, "pbPrint")->setFocus(Qt::TabFocusReason);
    const std::string before = contentsOf(path);

    // The player turns to the main window's menu: the editor lets its file go, as it does whenever another
    // window of the program is active.
    screen->activateWindow();
    // (The main window counts as active while a window it keeps above it is: wait for the application to
    // name it the active window.)
    ASSERT_TRUE(QTest::qWaitFor([&screen] { return QApplication::activeWindow() == screen.get(); }));
    ASSERT_EQ(descriptorsOn(path), 0);

    // Cancelled: the roster does not open, the program does not end.
    messages.answers = {Answer::Cancel, Answer::Cancel};
    actionNamed(screen.get(), "mnuFrcHuman")->trigger();
    EXPECT_EQ(screen->toolWindow(), editor);
    EXPECT_EQ(screen->state().CurrentTool, Tool::EditHumanShips);
    actionNamed(screen.get(), "mnuExit")->trigger();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->toolWindow(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(thrust->text(), "6");
    EXPECT_EQ(messages.texts(), QStringList({"Save changes to Valiant?", "Save changes to Valiant?"}));
    EXPECT_EQ(contentsOf(path), before);

    // Yes: saved, then the roster opens in the editor's place, offering the ship as saved.
    messages.clear();
    messages.answers = {Answer::Yes};
    actionNamed(screen.get(), "mnuFrcHuman")->trigger();
    EXPECT_EQ(messages.texts(), QStringList({"Save changes to Valiant?", "Record saved."}));
    EXPECT_NE(qobject_cast<TfrmEdtZR*>(screen->toolWindow()), nullptr);
    ShipFile file;
    file.open(path);
    EXPECT_EQ(file.read(1).Thrust, 6);
    file.close();

    // The roster holds nothing to save: Exit ends the program without a word.
    messages.clear();
    actionNamed(screen.get(), "mnuExit")->trigger();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(messages.messages().empty());
}

// With the program's own boxes: the question's box takes the activation, and with it the editor's file
// (the editor lets its file go when another window of the program becomes active). Whatever follows the
// answer still works on that file: Yes stores the design in it, and after No the ship picked is read from it.
TEST(UnsavedShipWithRealBoxes, WhatFollowsTheAnswerWorksOnTheFile)
{
    struct Case
    {
        const char* what;
        QMessageBox::StandardButton answer;
        std::function<void(TfrmEditShips&)> act;
        QStringList seen;
        bool stillShown;
        const char* shownThrust; // after the answer and what it led to
        int storedThrust; // of the first class in the file
    };
    const Case cases[] = {
        {"Done, then Yes", QMessageBox::Yes,
            [](TfrmEditShips& window) { QTest::mouseClick(childNamed<QPushButton>(&window, "pbDone"), Qt::LeftButton); },
            {"Save changes to Valiant?", "Record saved."}, false, "6", 6},
        {"another ship picked, then No", QMessageBox::No,
            [](TfrmEditShips& window) { pickWithMouse(childNamed<QComboBox>(&window, "cboShip"), 1); },
            {"Save changes to Valiant?"}, true, "2", 4},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("FLEET.ZR2");
        writeShipRecords(path, {valiant(), trader()});
        AppState state;
        state.ShipFileName = path;
        BoxMessageSink boxes;
        PdfPagePrinter printer {QStringLiteral("unused.pdf")};
        ToolContext context {state, boxes, printer, zenthar::records::nativeFileSystem(), &zenthar::ui::timeOfDayNow};
        TfrmEditShips window(context);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        pickWithMouse(childNamed<QComboBox>(&window, "cboShip"), 0);
        QLineEdit* thrust = childNamed<QLineEdit>(&window, "tbThrust");
        thrust->setFocus(Qt::MouseFocusReason);
        thrust->selectAll();
        QTest::keyClicks(thrust, "6");

        // The case's answer to the question, OK to anything else.
        QStringList seen;
        const BoxWatchdog watchdog;
        const BoxAnswerer answerer([&](QMessageBox* box) {
            seen << box->text();
            box->button(box->button(c.answer) ? c.answer : QMessageBox::Ok)->click();
        });
        c.act(window);
        EXPECT_EQ(seen, c.seen) << c.what;
        EXPECT_EQ(window.isVisible(), c.stillShown) << c.what;
        EXPECT_EQ(thrust->text(), c.shownThrust) << c.what;
        ShipFile file;
        file.open(path);
        EXPECT_EQ(file.read(1).Thrust, c.storedThrust) << c.what;
    }
}

// Yes stores the design as leaving the box being typed in makes it, whichever way the question came: the
// window had lost the activation to the question's box or to the main window first, so no focus moved
// out of the box. What is stored is what the rules give for the stored fields.
TEST(UnsavedShipWithRealBoxes, YesStoresTheFiguresTheRulesGiveForTheStoredDesign)
{
    enum class Way
    {
        CloseBox,
        AnotherTool,
        Exit,
    };
    for (const Way way : {Way::CloseBox, Way::AnotherTool, Way::Exit}) {
        TempDir dir;
        CurrentDirectory inDir(dir.path());
        const std::string path = dir.file("FLEET.ZR2");
        writeShipRecords(path, {valiant(), trader()});
        BoxMessageSink boxes;
        PdfPagePrinter printer {QStringLiteral("unused.pdf")};
        auto screen = std::make_unique<TZRScreen>(
            boxes, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &createToolWindow);
        screen->show();
        screen->state().ShipFileName = path;
        actionNamed(screen.get(), "mnuEditHumanShips")->trigger();
        auto* editor = qobject_cast<TfrmEditShips*>(screen->toolWindow());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        pickWithMouse(childNamed<QComboBox>(editor, "cboShip"), 0);
        // Three A Batteries where there were two; the focus stays in the box.
        QLineEdit* amount = childNamed<QLineEdit>(editor, "tbAmt1");
        amount->setFocus(Qt::MouseFocusReason);
        amount->selectAll();
        QTest::keyClicks(amount, "3");

        QStringList seen;
        QString costAsked; // the cost on screen while the question is asked
        const BoxWatchdog watchdog;
        const BoxAnswerer answerer([&](QMessageBox* box) {
            seen << box->text();
            if (box->button(QMessageBox::Yes))
                costAsked = childNamed<QLineEdit>(editor, "tbCost")->text();
            box->button(box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok)->click();
        });
        if (way == Way::CloseBox) {
            editor->close();
        } else {
            screen->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&screen] { return QApplication::activeWindow() == screen.get(); }));
            actionNamed(screen.get(), way == Way::Exit ? "mnuExit" : "mnuFrcHuman")->trigger();
        }
        const int w = static_cast<int>(way);
        EXPECT_EQ(seen, QStringList({"Save changes to Valiant?", "Record saved."})) << w;
        ShipFile file;
        file.open(path);
        const ShipRecord stored = file.read(1);
        EXPECT_EQ(stored.Weapons[0].Amount, 3) << w;
        ShipSheet sheet;
        loadSheet(sheet, stored, kHumanRules, OptionalRules {});
        EXPECT_EQ(stored.Mass, sheet.Figures.Mass) << w;
        EXPECT_EQ(stored.Cost, sheet.Figures.Cost) << w;
        EXPECT_NE(stored.Cost, valiant().Cost) << w; // a third battery costs something
        // The question was asked about the design as leaving the box makes it, its figures shown.
        EXPECT_EQ(costAsked, QString::number(stored.Cost)) << w;
        EXPECT_EQ(file.read(2), trader()) << w;
    }
}
