#include "shell/windows/Screenzr.h"

#include "app/ToolWindows.h"
#include "ships/ShipRecord.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"
#include "vehicles/VehicleRecord.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTime>
#include <QWindow>
#include <string>

using namespace zenthar::shell;
using namespace zenthar::ui;
using zenthar::app::createToolWindow;
using namespace zenthar::testing;

namespace {

// The members are built in the order they are declared and destroyed in reverse. The screen
// reports into messages for as long as it lives, so messages and printer have to stay declared
// above it.
class ScreenzrTest : public ::testing::Test
{
protected:
    RecordingMessageSink messages;
    PdfPagePrinter printer {QStringLiteral("unused.pdf")};
    // Held by pointer so that a test can end the program with reset() and then look at what was
    // destroyed along with it.
    std::unique_ptr<TZRScreen> screen = std::make_unique<TZRScreen>(
        messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &createToolWindow);

    // Lists a menu's captions from top to bottom, with "-" for a separator. A menu that does not
    // exist yields an empty list but also fails the test, so it cannot pass for an empty menu.
    QStringList captionsOf(const char* menuName)
    {
        QStringList captions;
        const QMenu* menu = screen->findChild<QMenu*>(QString::fromLatin1(menuName));
        // ASSERT_NE would not compile in a function that returns a value, so the check records the
        // failure and the if below guards the dereference.
        EXPECT_NE(menu, nullptr) << menuName;
        if (menu) {
            for (const QAction* action : menu->actions())
                captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return captions;
    }

    // Runs a menu command even when its item is disabled because its window is not part of this build.
    void run(const char* name)
    {
        QAction* action = actionNamed(screen.get(), name);
        const bool enabled = action->isEnabled();
        // QAction::trigger() does nothing on a disabled action, so the item is enabled for the
        // call. Its former setting is put back afterwards, so later checks of isEnabled() still
        // see what the screen set.
        action->setEnabled(true);
        action->trigger();
        action->setEnabled(enabled);
    }
};

// Records the close events a window receives.
class CloseSpy : public QObject
{
public:
    int closes = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        // Returning false passes the event on to the window, so watching does not change how the
        // window closes.
        return false;
    }
};

} // namespace

TEST_F(ScreenzrTest, TitleAndMenuTree)
{
    EXPECT_EQ(screen->windowTitle(), "Zenthar -- Version 4.40");
    QStringList bar;
    for (const QAction* action : screen->menuBar()->actions())
        bar << action->text();
    EXPECT_EQ(bar, QStringList({"&Admin", "&Zenthar", "&Terrak", "&Morvath", "&Campaign"}));

    EXPECT_EQ(captionsOf("mnuAdmin"),
        QStringList({"&About", "-", "Select &Directory", "Select &File", "&Create New File", "-", "Select &Print Color",
            "-", "E&xit"}));
    EXPECT_EQ(captionsOf("mnuSelectDirectory"), QStringList({"&Zenthar", "&Terrak", "&Morvath"}));
    EXPECT_EQ(captionsOf("Zenthar2"), QStringList({"&Human", "&Xan'Tor"}));
    EXPECT_EQ(captionsOf("Zenthar1"),
        QStringList({"&Optional Rules", "-", "Edit &Ships", "Edit &Forces", "-", "Roll &Dice"}));
    EXPECT_EQ(captionsOf("mnuEditShips"), QStringList({"&Human", "&Xan'Tor", "Ul'Methi"}));
    EXPECT_EQ(captionsOf("mnuEditForce"), QStringList({"&Human", "&Xan'Tor"}));
    EXPECT_EQ(captionsOf("Terrak1"),
        QStringList({"Design &Vehicles", "Organize &Forces", "-", "Roll &Dice", "Draw &Chits", "Combat &Tables",
            "&Intervisibility", "-", "&Print Cards..."}));
    EXPECT_EQ(captionsOf("Morvath1"), QStringList());
    EXPECT_EQ(captionsOf("Campaign1"), QStringList({"&Initial Territory", "&Explore"}));

    // The crossed-over names of the two Admin items.
    EXPECT_EQ(actionNamed(screen.get(), "mnuSelectFile")->text(), "Select &Directory");
    EXPECT_EQ(actionNamed(screen.get(), "mnuSelectDirectory")->text(), "Select &File");

    for (const char* disabled : {"Morvath2", "RollDice1", "Intervisibility1", "Morvath1"})
        EXPECT_FALSE(actionNamed(screen.get(), disabled)->isEnabled()) << disabled;
    EXPECT_TRUE(actionNamed(screen.get(), "mnuAbout")->isEnabled());
    EXPECT_TRUE(actionNamed(screen.get(), "OptionalRules1")->isEnabled());
    for (const QAction* action : screen->findChildren<QAction*>())
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->objectName().toStdString();
}

TEST_F(ScreenzrTest, PrintColoursSetThePrintColourOnly)
{
    EXPECT_EQ(captionsOf("SelectPrintColor1"),
        QStringList({"&Red", "&Blue", "&Green", "Blac&k", "&Maroon", "&Olive", "&Navy", "&Purple", "&Teal", "G&ray",
            "&Silver", "&Lime", "&Yellow", "&Fuchsia", "&Aqua", "&White"}));
    EXPECT_EQ(screen->state().PrintColor, 0u);
    // Red is in the lowest byte and blue in the third, the reverse of Qt's own QRgb order: Red1 is
    // 0x000000FF and Blue1 is 0x00FF0000. Black comes after green, so its zero is a real change
    // from 0x00008000 and not just the initial value left standing.
    const std::pair<const char*, std::uint32_t> colours[]
        = {{"Red1", 0x000000FF}, {"Blue1", 0x00FF0000}, {"Green1", 0x00008000}, {"BlacK1", 0x00000000},
            {"Maroon1", 0x00000080}, {"Olive1", 0x00008080}, {"Navy1", 0x00800000}, {"Purple1", 0x00800080},
            {"Teal1", 0x00808000}, {"Gray1", 0x00808080}, {"Silver1", 0x00C0C0C0}, {"Lime1", 0x0000FF00},
            {"Yellow1", 0x0000FFFF}, {"Fuchsia1", 0x00FF00FF}, {"Aqua1", 0x00FFFF00}, {"White1", 0x00FFFFFF}};
    for (const auto& [name, value] : colours) {
        QAction* item = actionNamed(screen.get(), name);
        item->trigger();
        EXPECT_EQ(screen->state().PrintColor, value) << name;
        // The items carry no check mark, so the chosen colour can be read from the state but not
        // from the menu.
        EXPECT_FALSE(item->isCheckable()) << name;
    }
    // Unlike the commands that open a window, sixteen colour choices in a row leave the current
    // tool at None.
    EXPECT_EQ(screen->state().CurrentTool, Tool::None);
    EXPECT_EQ(screen->toolWindow(), nullptr);
}

TEST_F(ScreenzrTest, FirstShowClearsTheFileNamesAndSeedsTheGenerator)
{
    // Both values are planted before the first show(), so the checks below can tell a reset from a
    // value that was never touched.
    screen->state().ShipFileName = "left over";
    screen->state().Random.setSeed(0);
    // The screen reads the clock somewhere inside show(). Readings taken before and after it bound
    // the possible times, and the seed must match one hundredth of a second between them.
    const QTime before = QTime::currentTime();
    screen->show();
    const QTime after = QTime::currentTime();
    EXPECT_EQ(screen->state().ShipFileName, "*");
    EXPECT_EQ(screen->state().VehicleFileName, "*");
    EXPECT_EQ(screen->state().InfantryFileName, "*");
    // The seed is the time of day of the showing, to the hundredth: low word hours * 256 + minutes,
    // high word seconds * 256 + hundredths.
    const auto seedAt = [](const QTime& t) {
        // Each field is below 256 and so fills one byte of its own. For 09:30:05.120 the high word
        // is 5 * 256 + 12 = 0x050C and the low word 9 * 256 + 30 = 0x091E, giving the seed
        // 0x050C091E.
        return (static_cast<std::uint32_t>(t.second()) * 256 + static_cast<std::uint32_t>(t.msec() / 10)) << 16
            | (static_cast<std::uint32_t>(t.hour()) * 256 + static_cast<std::uint32_t>(t.minute()));
    };
    bool seededThen = false;
    // The start is rounded down to a full hundredth so that steps of 10 ms hit each hundredth in
    // the span. Starting at .457 with an end at .461, the next step would be .467, past the end,
    // and hundredth 46 would never be tried.
    for (QTime t = before.addMSecs(-(before.msec() % 10)); t <= after && !seededThen; t = t.addMSecs(10))
        seededThen = seedAt(t) == screen->state().Random.seed();
    // QTime carries no date. A showing that runs over midnight gives an end smaller than the
    // start, the loop finds nothing, and the seed cannot be judged.
    if (before <= after) { // not across midnight
        EXPECT_TRUE(seededThen) << std::hex << screen->state().Random.seed();
    }

    // Shown again later (restored after being hidden), nothing is cleared a second time.
    screen->state().ShipFileName = "/data/FLEET.ZR2";
    screen->hide();
    screen->show();
    EXPECT_EQ(screen->state().ShipFileName, "/data/FLEET.ZR2");
}

TEST_F(ScreenzrTest, AProgramStartedOnAClockOfItsChoosingHasAKnownSeed)
{
    // The fields are hour, minute, second and hundredth. In the seed they become the bytes 0x07
    // and 0x59 for 7 and 89, then 0x0D and 0x2D for 13 and 45.
    const Clock quarterToTwo = [] { return TimeOfDay {13, 45, 7, 89}; };
    // A second screen is needed because the one in the fixture was built with timeOfDayNow.
    TZRScreen started(messages, printer, zenthar::records::nativeFileSystem(), quarterToTwo, &createToolWindow);
    started.show();
    // 7 s and 89 hundredths in the high word, 13 h and 45 min in the low one.
    EXPECT_EQ(started.state().Random.seed(), 0x0759'0D2Du);
}

TEST_F(ScreenzrTest, CommandsThatNeedAFileRefuseWithoutOneAndLeaveTheOpenWindow)
{
    screen->show();
    actionNamed(screen.get(), "mnuAbout")->trigger();
    QPointer<QWidget> about = screen->toolWindow();
    ASSERT_NE(about, nullptr);

    for (const char* name : {"mnuEditHumanShips", "mnuEditXantorShips", "mnuFrcHuman", "mnuFrcXantor",
             "DesignVehicles1", "OrganizeForces1", "PrintCards1"}) {
        messages.clear();
        run(name);
        ASSERT_EQ(messages.messages().size(), 1u) << name;
        EXPECT_EQ(messages.messages()[0], (RecordingMessageSink::Message {MessageKind::Error, "No file selected."}));
        EXPECT_EQ(screen->state().CurrentTool, Tool::About) << name;
        EXPECT_EQ(screen->toolWindow(), about.data()) << name;
    }

    // "Organize Forces" tests the vehicle file, not the ship file.
    messages.clear();
    screen->state().ShipFileName = "/data/FLEET.ZR2";
    run("OrganizeForces1");
    run("DesignVehicles1");
    EXPECT_EQ(messages.texts(), QStringList({"No file selected.", "No file selected."}));
}

TEST_F(ScreenzrTest, OpeningAToolDestroysThePreviousWindowWithoutClosingIt)
{
    screen->show();
    actionNamed(screen.get(), "mnuAbout")->trigger();
    QPointer<QWidget> about = screen->toolWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(screen->state().CurrentTool, Tool::About);
    CloseSpy spy;
    // The filter sees events sent to the About window itself, so closing it before deletion would
    // raise the count.
    about->installEventFilter(&spy);

    actionNamed(screen.get(), "OptionalRules1")->trigger();
    // The old window has to be gone as soon as trigger() returns; the test runs no event loop in
    // between that would carry out a deferred deletion.
    EXPECT_TRUE(about.isNull());
    // Deleting a widget sends it no close event, so whatever a window does on closing does not run
    // when another tool replaces it.
    EXPECT_EQ(spy.closes, 0);
    EXPECT_EQ(screen->state().CurrentTool, Tool::OptionalRules);
    QPointer<QWidget> rules = screen->toolWindow();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), "Optional Rules");

    // The same command again replaces the window by a fresh one.
    actionNamed(screen.get(), "OptionalRules1")->trigger();
    // The null pointer proves the replacement. Comparing addresses would not, because the new
    // window may be allocated where the old one was.
    EXPECT_TRUE(rules.isNull());
    ASSERT_NE(screen->toolWindow(), nullptr);
    EXPECT_TRUE(screen->toolWindow()->isVisible());
    // As the window is no child of the screen, Qt's parent ownership does not delete it with the
    // screen; the screen has to do that itself.
    EXPECT_EQ(screen->findChildren<QWidget*>().contains(screen->toolWindow()), false); // owned by the application
}

TEST_F(ScreenzrTest, AHiddenToolWindowLivesUntilTheNextCommand)
{
    screen->show();
    actionNamed(screen.get(), "mnuAbout")->trigger();
    QPointer<QWidget> about = screen->toolWindow();
    // Closing hides the window but does not delete it, and the current tool stays About although
    // nothing is visible any more.
    about->close();
    EXPECT_FALSE(about.isNull());
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(screen->state().CurrentTool, Tool::About);
    screen.reset(); // ending the program destroys it
    EXPECT_TRUE(about.isNull());
}

TEST_F(ScreenzrTest, CheckMarksFollowTheFactionWhenEitherSubmenuOpens)
{
    struct Case
    {
        Faction faction;
        bool human;
        bool xantor;
    };
    // None comes back at the end to show that marks are also taken away, not just moved from one
    // faction to the other.
    const Case cases[] = {
        {Faction::None, false, false},
        {Faction::Human, true, false},
        {Faction::Xantor, false, true},
        {Faction::None, false, false},
    };
    // Because of the crossed-over names, the submenu captioned "Select File" is the one named
    // mnuSelectDirectory.
    QMenu* selectFile = screen->findChild<QMenu*>("mnuSelectDirectory");
    QMenu* editShips = screen->findChild<QMenu*>("mnuEditShips");
    for (QMenu* submenu : {selectFile, editShips}) {
        for (const Case& c : cases) {
            // Writing the state does not touch the menus; the marks are brought up to date when a
            // submenu is about to open.
            screen->state().Faction = c.faction;
            // Emitting the signal by hand runs the same update as opening the submenu, without a
            // popup on the screen. Either submenu must refresh the marks of both, hence four
            // checks for each.
            emit submenu->aboutToShow();
            EXPECT_EQ(actionNamed(screen.get(), "mnuEditHumanShips")->isChecked(), c.human);
            EXPECT_EQ(actionNamed(screen.get(), "mnuSelectHumanFile")->isChecked(), c.human);
            EXPECT_EQ(actionNamed(screen.get(), "mnuEditXantorShips")->isChecked(), c.xantor);
            EXPECT_EQ(actionNamed(screen.get(), "mnuSelectXantorFile")->isChecked(), c.xantor);
        }
    }
}

TEST_F(ScreenzrTest, ExitClosesTheMainWindowAndItsToolWindow)
{
    screen->show();
    actionNamed(screen.get(), "mnuAbout")->trigger();
    QPointer<QWidget> about = screen->toolWindow();
    // After this the screen object still exists and is merely hidden, whereas its tool window has
    // been deleted. Closing the tool window by itself would have kept it alive.
    actionNamed(screen.get(), "mnuExit")->trigger();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(about.isNull());
}

TEST_F(ScreenzrTest, EachCommandOpensItsOwnToolWindow)
{
    struct Case
    {
        const char* item;
        Tool tool;
        const char* window;
    };
    const Case cases[] = {
        {"mnuAbout", Tool::About, "zenthar::shell::TfrmAbout"},
        {"mnuSelectFile", Tool::SelectDirectory, "zenthar::shell::TfrmSelectDirectory"},
        {"mnuSelectHumanFile", Tool::SelectHumanShipFile, "zenthar::shell::TfrmSelectZRFile"},
        {"mnuSelectXantorFile", Tool::SelectXantorShipFile, "zenthar::shell::TfrmSelectXTFile"},
        {"Terrak2", Tool::SelectVehicleFile, "zenthar::shell::TfrmSelectTKFile"},
        {"mnuCreateFile", Tool::CreateFile, "zenthar::shell::TfrmCreateFile"},
        {"OptionalRules1", Tool::OptionalRules, "zenthar::ships::TfrmOptionalRules"},
        {"mnuRollDice", Tool::RollDice, "zenthar::tabletop::TfrmRollDice"},
        {"DrawChits1", Tool::DrawChit, "zenthar::tabletop::TfrmDrawChit"},
        {"CombatTables1", Tool::CombatTables, "zenthar::tabletop::TnbTKCRT"},
        {"InitialTerritory1", Tool::GenerateTerritory, "zenthar::tabletop::TfrmGenerateTerritory"},
        {"Explore1", Tool::Explore, "zenthar::tabletop::TfrmExplore"},
    };
    screen->show();
    for (const Case& c : cases) {
        QAction* item = actionNamed(screen.get(), c.item);
        ASSERT_TRUE(item->isEnabled()) << c.item;
        item->trigger();
        EXPECT_EQ(screen->state().CurrentTool, c.tool) << c.item;
        ASSERT_NE(screen->toolWindow(), nullptr) << c.item;
        EXPECT_STREQ(screen->toolWindow()->metaObject()->className(), c.window);
        EXPECT_TRUE(screen->toolWindow()->isVisible()) << c.item;
        // A window of its own that the window manager keeps above the main window.
        EXPECT_TRUE(screen->toolWindow()->isWindow()) << c.item;
        EXPECT_EQ(screen->toolWindow()->windowType(), Qt::Dialog) << c.item;
        ASSERT_NE(screen->toolWindow()->windowHandle(), nullptr) << c.item;
        EXPECT_EQ(screen->toolWindow()->windowHandle()->transientParent(), screen->windowHandle()) << c.item;
    }
    EXPECT_TRUE(messages.messages().empty());

    // "Organize Forces" opens the ground forces once a vehicle file is chosen.
    screen->state().VehicleFileName = "/data/ARMY.TK2";
    actionNamed(screen.get(), "OrganizeForces1")->trigger();
    EXPECT_STREQ(screen->toolWindow()->metaObject()->className(), "zenthar::forces::TfrmGroundForces");

    // Each faction's ship editor, once a ship file is chosen.
    TempDir dir;
    const std::string ships = dir.file("FLEET.ZR2");
    std::ofstream(ships, std::ios::binary) << std::string(zenthar::ships::kShipRecordSize, '\0');
    screen->state().ShipFileName = ships;
    const std::pair<const char*, const char*> editors[] = {
        {"mnuEditHumanShips", "zenthar::ships::TfrmEditShips"}, {"mnuEditXantorShips", "zenthar::ships::TfrmEditXant"}};
    for (auto [item, window] : editors) {
        actionNamed(screen.get(), item)->trigger();
        ASSERT_NE(screen->toolWindow(), nullptr) << item;
        EXPECT_STREQ(screen->toolWindow()->metaObject()->className(), window);
    }
    EXPECT_EQ(screen->state().CurrentTool, Tool::EditXantorShips);

    // "Print Cards..." on a vehicle file.
    const std::string vehicles = dir.file("ARMY.TK2");
    std::ofstream(vehicles, std::ios::binary) << std::string(zenthar::vehicles::kVehicleRecordSize, '\0');
    screen->state().VehicleFileName = vehicles;
    actionNamed(screen.get(), "PrintCards1")->trigger();
    EXPECT_EQ(screen->state().CurrentTool, Tool::PrintCards);
    ASSERT_NE(screen->toolWindow(), nullptr);
    EXPECT_STREQ(screen->toolWindow()->metaObject()->className(), "zenthar::vehicles::TfrmPrintCards");
    EXPECT_EQ(screen->toolWindow()->windowType(), Qt::Dialog);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ScreenzrTest, ChoosingAZentharFileWindowSetsTheFactionWhateverFollows)
{
    screen->show();
    // Opening the window is enough to set the faction; no file is picked in this test.
    actionNamed(screen.get(), "mnuSelectXantorFile")->trigger();
    EXPECT_EQ(screen->state().Faction, Faction::Xantor);
    screen->toolWindow()->close(); // cancelled: the faction stays
    // The marks follow the faction only when a submenu is about to open, so the signal has to come
    // before they are checked.
    emit screen->findChild<QMenu*>("mnuEditShips")->aboutToShow();
    EXPECT_TRUE(actionNamed(screen.get(), "mnuEditXantorShips")->isChecked());
    EXPECT_FALSE(actionNamed(screen.get(), "mnuEditHumanShips")->isChecked());
    actionNamed(screen.get(), "mnuSelectHumanFile")->trigger();
    EXPECT_EQ(screen->state().Faction, Faction::Human);
}

TEST_F(ScreenzrTest, ReopeningAToolStartsAfresh)
{
    // The territory window rolls its set when it is first shown: a second opening rolls a new one.
    screen->show();
    // Replaces the seed that show() took from the clock, so the test starts from a known number.
    screen->state().Random.setSeed(77);
    actionNamed(screen.get(), "InitialTerritory1")->trigger();
    QPointer<QWidget> first = screen->toolWindow();
    // Drawing random numbers moves the seed on, which makes a changed seed the evidence that a set
    // was rolled.
    const std::uint32_t afterFirst = screen->state().Random.seed();
    EXPECT_NE(afterFirst, 77u);
    actionNamed(screen.get(), "InitialTerritory1")->trigger();
    EXPECT_TRUE(first.isNull());
    // Showing the old window again would have rolled nothing and left the seed where it was.
    EXPECT_NE(screen->state().Random.seed(), afterFirst);
}

TEST_F(ScreenzrTest, AToolWindowDestroyedWithTheFocusInItsPopupRunsNoRecompute)
{
    // A list's popup is a window of its own: hiding the editor does not take the focus from it, deleting
    // the editor does, child by child, and the recompute that focus-out runs would read boxes already gone.
    // (The monkey test got there by a double-click in the hull type's open list, which edits the entry.)
    TempDir dir;
    const std::string ships = dir.file("FLEET.ZR2");
    std::ofstream(ships, std::ios::binary) << std::string(zenthar::ships::kShipRecordSize, '\0');
    screen->show(); // clears the file names
    screen->state().ShipFileName = ships;
    actionNamed(screen.get(), "mnuEditHumanShips")->trigger();
    QWidget* editor = screen->toolWindow();
    ASSERT_NE(editor, nullptr);
    // Keyboard focus goes to the active window, so the editor has to be active before the popup
    // can take the focus from it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    auto* list = childNamed<QComboBox>(editor, "cboType");
    ASSERT_NE(list, nullptr);
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // Opens an edit box on the second entry of the list. That box lives inside the popup and takes
    // the focus.
    view->edit(list->model()->index(1, 0));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    ASSERT_TRUE(view->isAncestorOf(QApplication::focusWidget())); // the entry's edit box
    // From here on, any message recorded comes from destroying the editor or opening the About
    // window.
    messages.clear();
    actionNamed(screen.get(), "mnuAbout")->trigger(); // destroys the editor
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(screen->state().CurrentTool, Tool::About);
}

namespace {

TEST_F(ScreenzrTest, AFileAFileManagerHandsOverOpensItsWindowWithTheFileSelected)
{
    TempDir dir;
    for (const char* name : {"FLEET.ZR2", "raiders.zr1", "ARMY.TK2"})
        std::ofstream(dir.file(name), std::ios::binary) << std::string(1345, '\0');
    screen->show();
    struct Case
    {
        const char* file;
        Tool tool;
        Faction faction;
    };
    const Case cases[] = {
        {"FLEET.ZR2", Tool::EditHumanShips, Faction::Human},
        {"raiders.zr1", Tool::EditXantorShips, Faction::Xantor}, // letter case does not matter
        {"ARMY.TK2", Tool::EditVehicles, Faction::Xantor}, // a vehicle file leaves the faction alone
    };
    for (const Case& c : cases) {
        screen->openDocument(dir.file(c.file));
        EXPECT_EQ(screen->state().CurrentTool, c.tool) << c.file;
        EXPECT_EQ(screen->state().Faction, c.faction) << c.file;
        ASSERT_NE(screen->toolWindow(), nullptr) << c.file;
        EXPECT_TRUE(screen->toolWindow()->isVisible()) << c.file;
    }
    EXPECT_EQ(screen->state().ShipFileName, dir.file("raiders.zr1"));
    EXPECT_EQ(screen->state().VehicleFileName, dir.file("ARMY.TK2"));
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();

    // Anything else is refused, and the tool window stays.
    screen->openDocument(dir.file("notes.txt"));
    EXPECT_EQ(messages.texts(),
        QStringList {"notes.txt is no file Zenthar opens: it opens fleet rosters (.ZRF), ground forces (.TKF), ship "
                     "files (.ZR2, .ZR1) and vehicle files (.TK2)."});
    EXPECT_EQ(screen->state().CurrentTool, Tool::EditVehicles);
}

} // namespace
