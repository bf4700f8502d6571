#include "ships/windows/EdtFrcZR.h"

#include "app/ToolWindows.h"
#include "shell/windows/Screenzr.h"
#include "ships/ShipRecord.h"
#include "support/DialogKeyChecks.h"
#include "support/NumberBoxChecks.h"
#include "support/RecordingMessageSink.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace zenthar::shell;
using namespace zenthar::ui;
using zenthar::app::createToolWindow;
using namespace zenthar::ships;
using namespace zenthar::testing;

namespace {

// The costs cover the unsigned 16-bit range: a small one, one above the signed limit of 32767, and
// the maximum. In a list each class sits one place after its position here, because entry 0 is
// "None": Lancer is 1, Warden 2, Dreadnought 3.
const std::vector<std::pair<std::string, std::uint16_t>> kFleet {
    {"Lancer", 123}, {"Warden", 35000}, {"Dreadnought", 65535}};

// Opens the roster on a fleet file and reaches its controls by line number, 1 to 18. The directory
// is declared before the window, so the window is destroyed first, while its ship file still
// exists.
class EdtFrcZRTest : public ToolWindowTest
{
protected:
    TempDir dir;
    std::unique_ptr<TfrmEdtZR> window;

    // The file name has to be in the shared state before the window opens, since opening is what
    // fills the lists. A test may call this again: the new window is then built before the old one
    // is destroyed.
    void open(const std::vector<std::pair<std::string, std::uint16_t>>& classes = kFleet)
    {
        state.ShipFileName = writeFleetFile(dir, classes);
        window = openWindow<TfrmEdtZR>();
    }

    // Control names are a stem followed by the line number, so ("tbAmt", 3) finds tbAmt3.
    // Numbering starts at 1.
    template <typename T>
    T* control(const char* stem, int row)
    {
        const std::string name = stem + std::to_string(row);
        return childNamed<T>(window.get(), name.c_str());
    }
    QComboBox* list(int row) { return control<QComboBox>("cboShip", row); }
    QLineEdit* amount(int row) { return control<QLineEdit>("tbAmt", row); }
    QString cost(int row) { return control<QLabel>("LCost", row)->text(); }
    QString total(int row) { return control<QLabel>("LTotal", row)->text(); }
    QString grandTotal() { return childNamed<QLabel>(window.get(), "LGrandTotal")->text(); }

    // Picks entry `index` of row `row`'s list with the mouse: the click that opens the list takes the focus.
    void choose(int row, int index)
    {
        QComboBox* box = list(row);
        pickWithMouse(box, index);
        // A fatal assertion ends only this helper, not the test that called it, so later checks
        // still run after a failed pick.
        ASSERT_EQ(box->currentIndex(), index);
    }

    // Clicks into an amount box and types `keys` over its text.
    void type(int row, const QString& keys)
    {
        // Mouse focus does not select a QLineEdit's text as Tab focus does, hence the explicit
        // selection. Backspace clears the box before typing, so empty `keys` leave it empty. The
        // focus stays in the box afterwards; taking it may itself count as leaving another amount
        // box.
        QLineEdit* box = amount(row);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, keys);
    }

    // Leaves the focused box for the Done button, which computes nothing itself.
    void leave() { childNamed<QPushButton>(window.get(), "pbDone")->setFocus(Qt::MouseFocusReason); }

    std::vector<QString> totals()
    {
        std::vector<QString> shown;
        for (int row = 1; row <= 18; ++row)
            shown.push_back(total(row));
        shown.push_back(grandTotal());
        return shown;
    }
};

TEST_F(EdtFrcZRTest, EighteenLinesStartAtNone)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit Forces \u2013 untitled[*]"));
    EXPECT_GE(window->width(), 454);
    EXPECT_GE(window->height(), 467);
    const QStringList offered {"None", "Lancer", "Warden", "Dreadnought"};
    int previousTop = -1;
    for (int row = 1; row <= 18; ++row) {
        QComboBox* box = list(row);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        EXPECT_EQ(items, offered) << row;
        EXPECT_EQ(box->currentIndex(), 0) << row;
        EXPECT_FALSE(box->isEditable());
        EXPECT_GE(box->width(), 201);
        EXPECT_GT(box->y(), previousTop);
        previousTop = box->y();
        EXPECT_EQ(cost(row), "0");
        EXPECT_EQ(amount(row)->text(), "0");
        EXPECT_EQ(total(row), "0");
        EXPECT_TRUE(control<QLabel>("LTotal", row)->alignment() & Qt::AlignRight);
    }
    auto* grand = childNamed<QLabel>(window.get(), "LGrandTotal");
    EXPECT_EQ(grand->text(), "0");
    EXPECT_EQ(grand->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    auto* group = qobject_cast<QGroupBox*>(grand->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Total");
    auto* done = childNamed<QPushButton>(window.get(), "pbDone");
    EXPECT_EQ(done->text(), "&Done");
    EXPECT_GT(group->x(), list(1)->x());
    EXPECT_GT(done->y(), group->y());
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EdtFrcZRTest, OffersTheFirstHundredClassesOfTheFile)
{
    struct Case
    {
        int entries;
        int offered; // besides "None"
    };
    // An empty file, a single class, exactly the limit of 100, and 20 classes beyond it.
    for (const Case c : {Case {0, 0}, Case {1, 1}, Case {100, 100}, Case {120, 100}}) {
        std::vector<std::pair<std::string, std::uint16_t>> classes;
        // Class i costs i points, so the cost shown later tells which record a list entry stands
        // for.
        for (int i = 1; i <= c.entries; ++i)
            classes.emplace_back("Class " + std::to_string(i), static_cast<std::uint16_t>(i));
        open(classes);
        for (int row : {1, 18}) {
            ASSERT_EQ(list(row)->count(), c.offered + 1) << c.entries;
            EXPECT_EQ(list(row)->itemText(0), "None");
            // With no classes the last entry is entry 0, "None" itself; otherwise entry n is class
            // n.
            EXPECT_EQ(list(row)->itemText(c.offered), c.offered ? QStringLiteral("Class %1").arg(c.offered) : "None");
        }
        if (c.offered) {
            // The last entry offered must carry its own cost: with 120 classes in the file, entry
            // 100 shows 100.
            choose(7, c.offered);
            EXPECT_EQ(cost(7), QString::number(c.offered)) << c.entries;
        }
        // One line under the rows says when the file holds more than is offered.
        auto* note = childNamed<QLabel>(window.get(), "LNotOffered");
        // Exactly 100 classes leave nothing out, so the note stays hidden there and shows only for
        // 120. Its text is set either way.
        EXPECT_EQ(note->isVisible(), c.entries > 100) << c.entries;
        EXPECT_EQ(note->text(), "Only the first 100 classes are offered.");
        if (note->isVisible()) {
            EXPECT_GT(note->y(), list(18)->y());
        }
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EdtFrcZRTest, LineCostsAndTheTotalFollowEveryChoiceAndCount)
{
    open();
    // The amount comes before any class here: 2 ships of "None" cost 0.
    type(3, "2");
    leave();
    EXPECT_EQ(total(3), "0");

    // A class chosen for a line of 2 ships: 123 x 2 at once, line and total.
    choose(3, 1);
    EXPECT_EQ(cost(3), "123");
    EXPECT_EQ(total(3), "246");
    EXPECT_EQ(grandTotal(), "246");

    // Another class in the same line: 35000 x 2.
    choose(3, 2);
    EXPECT_EQ(total(3), "70000");
    EXPECT_EQ(grandTotal(), "70000");

    // A count typed, still in its box: 35000 x 3.
    type(3, "3");
    EXPECT_EQ(total(3), "105000");
    EXPECT_EQ(grandTotal(), "105000");

    // A second line of Lancers: 123 x 4, added to the first.
    choose(7, 1);
    type(7, "4");
    EXPECT_EQ(total(7), "492");
    // 105000 for the three Wardens and 492 for the four Lancers.
    EXPECT_EQ(grandTotal(), "105492");

    // Back to "None": that line costs nothing at once.
    choose(3, 0);
    EXPECT_EQ(cost(3), "0");
    EXPECT_EQ(total(3), "0");
    EXPECT_EQ(grandTotal(), "492");
    leave();
    EXPECT_EQ(grandTotal(), "492");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EdtFrcZRTest, LinesOfOneClassAndAFleetBeyondSixteenBits)
{
    open();
    choose(1, 1);
    choose(2, 1);
    choose(4, 2);
    choose(18, 3);
    type(1, "2");
    type(2, "3");
    type(4, "2");
    type(18, "1");
    leave();
    EXPECT_EQ(total(1), "246");
    EXPECT_EQ(total(2), "369");
    EXPECT_EQ(total(4), "70000");
    EXPECT_EQ(total(18), "65535");
    // 246 + 369 + 70000 + 65535. A sum kept in 16 bits would have wrapped to 5078.
    EXPECT_EQ(grandTotal(), "136150");
    // Whole, not cut by its label, once the layout has caught up.
    QCoreApplication::processEvents();
    auto* grand = childNamed<QLabel>(window.get(), "LGrandTotal");
    EXPECT_GE(grand->width(), grand->sizeHint().width());

    // A count of ships past 16 bits too: 65535 x 99999 = 6553434465.
    type(18, "99999");
    leave();
    EXPECT_EQ(total(18), "6553434465");
    // The LL suffix makes the expected sum 64-bit: 6553505080 is past the 32-bit range as well.
    EXPECT_EQ(grandTotal(), QString::number(246 + 369 + 70000 + 6553434465LL));
    QCoreApplication::processEvents();
    // The label has to widen with its longer text; events are processed first because Qt applies a
    // layout change through a posted event.
    EXPECT_GE(grand->width(), grand->sizeHint().width());
    auto* line = control<QLabel>("LTotal", 18);
    EXPECT_GE(line->width(), line->sizeHint().width());
}

TEST_F(EdtFrcZRTest, AmountBoxesTakeDigitsAndBackspaceAndListsTakeNoTyping)
{
    open();
    QLineEdit* box = amount(5);
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    // Only 1, 2 and 3 get through; letters, signs, the space and the point are dropped one by one
    // without ending the entry.
    QTest::keyClicks(box, "a1b2-+ .3x");
    EXPECT_EQ(box->text(), "123");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "12");

    QComboBox* ships = list(5);
    ships->setFocus(Qt::MouseFocusReason);
    // A QComboBox normally searches its entries for typed letters, so W would have chosen Warden.
    QTest::keyClicks(ships, "WDl ");
    EXPECT_EQ(ships->currentIndex(), 0);
    ships->showPopup();
    QWidget* popup = ships->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    // The open popup has a keyboard search of its own, apart from the closed list's. Had W moved
    // its highlight to Warden, Return would have chosen it.
    QTest::keyClicks(popup, "W");
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(ships->currentIndex(), 0);
    EXPECT_EQ(cost(5), "0");
    // The arrow keys still choose.
    QTest::keyClick(ships, Qt::Key_Down);
    EXPECT_EQ(ships->currentIndex(), 1);
    EXPECT_EQ(cost(5), "123");
}

TEST_F(EdtFrcZRTest, EveryAmountBoxTakesTheEditingKeysAndPastesOnlyDigits)
{
    open();
    for (int row = 1; row <= 18; ++row) {
        expectNumberBoxEditingKeys(amount(row), QStringLiteral("0"));
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EdtFrcZRTest, EachLineIsNamedForAScreenReader)
{
    open();
    EXPECT_EQ(list(1)->accessibleName(), "Roster line 1, class");
    EXPECT_EQ(amount(18)->accessibleName(), "Roster line 18, amount");
}

TEST_F(EdtFrcZRTest, ReturnAndEscapeLeaveTheWindowOpen)
{
    open();
    // In a plain QDialog Escape rejects the dialog and Return presses the default button. One
    // amount box, one list and the Done button stand for the kinds of control the roster has.
    expectTheDialogKeysLeaveTheWindowOpen(window.get(), {"tbAmt1", "cboShip2", "pbDone"});
}

TEST_F(EdtFrcZRTest, AnEmptiedAmountCountsAsZeroAndIsReportedWhenABoxIsLeft)
{
    open();
    for (const auto& [row, entry] : {std::pair {1, 1}, {5, 2}, {9, 3}})
        choose(row, entry);
    type(1, "1");
    type(5, "1");
    type(9, "2");
    leave();
    EXPECT_EQ(grandTotal(), QString::number(123 + 35000 + 2 * 65535));

    // New classes above and below the box, then the box is emptied: its line is 0 at once, the others show
    // their new classes, and the total is theirs alone.
    choose(1, 3);
    choose(9, 1);
    type(5, ""); // its digit deleted with Backspace
    EXPECT_EQ(amount(5)->text(), "");
    EXPECT_EQ(total(1), "65535");
    EXPECT_EQ(total(5), "0");
    EXPECT_EQ(total(9), "246");
    EXPECT_EQ(grandTotal(), QString::number(65535 + 246));
    EXPECT_TRUE(messages.messages().empty());

    // Leaving it still tells the player the box holds no number, and changes no figure.
    leave();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0],
        (RecordingMessageSink::Message {MessageKind::Error, "'' is not a valid integer value."}));
    EXPECT_EQ(total(5), "0");
    EXPECT_EQ(grandTotal(), QString::number(65535 + 246));

    // So does leaving any other amount box while it is empty.
    messages.clear();
    amount(12)->setFocus(Qt::MouseFocusReason);
    leave();
    EXPECT_EQ(messages.texts(), QStringList {"'' is not a valid integer value."});

    // Once it holds a number again, it counts: 35000 x 2 more.
    messages.clear();
    type(5, "2");
    leave();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(total(5), "70000");
    EXPECT_EQ(grandTotal(), QString::number(65535 + 70000 + 246));
}

TEST_F(EdtFrcZRTest, FocusThatLeavesWithTheWindowLeavesNoAmountBox)
{
    const struct
    {
        const char* what;
        // Takes the focus away from the roster's window and gives it back, without moving it to
        // another control inside the roster.
        std::function<void(QWidget* window)> awayAndBack;
    } cases[] = {
        {"another window comes to the front, then the roster again",
            [](QWidget* window) {
                QWidget other;
                other.show();
                other.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
                window->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            }},
        {"a menu pops up over the roster and closes",
            [](QWidget* window) {
                QMenu menu(window);
                menu.addAction(QStringLiteral("Copy"));
                menu.popup(window->mapToGlobal(QPoint(10, 10)));
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
                menu.close();
                QTRY_VERIFY(!menu.isVisible());
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        // Gives the line a total other than 0 first, 4 x 123, so that the 0 expected after the box
        // is emptied proves a recalculation.
        choose(2, 1);
        type(2, "4");
        leave();
        ASSERT_EQ(total(2), "492");
        // A new class, and the focus left in an emptied amount box: nothing is reported while the focus
        // goes with the window.
        choose(2, 2);
        type(2, "");
        c.awayAndBack(window.get());
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_EQ(total(2), "0");
        EXPECT_EQ(grandTotal(), "0");

        // Leaving the box itself still recomputes, and finds it empty.
        leave();
        EXPECT_EQ(messages.messages(),
            (std::vector<RecordingMessageSink::Message> {{MessageKind::Error, "'' is not a valid integer value."}}));
        // The next case expects no message while the window is away, so this one's report must not
        // carry over.
        messages.clear();
    }
}

TEST_F(EdtFrcZRTest, AFileErrorIsReportedAndLeavesEveryListEmpty)
{
    // Only the path is formed and no file is written there. The lists then stay without even their
    // "None" entry.
    state.ShipFileName = dir.file("GONE.ZR2");
    window = openWindow<TfrmEdtZR>();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], (RecordingMessageSink::Message {MessageKind::Error, "File not found."}));
    for (int row = 1; row <= 18; ++row)
        EXPECT_EQ(list(row)->count(), 0) << row;

    // The amounts still add up, to nothing.
    messages.clear();
    // An empty QComboBox has no current entry (index -1), so the amount of 7 has no class to
    // multiply and must give 0 without a message.
    type(2, "7");
    leave();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(total(2), "0");
    EXPECT_EQ(grandTotal(), "0");
}

TEST(EdtFrcZRMenu, BothEditForcesItemsOpenTheRosterOnTheSelectedFile)
{
    TempDir dir;
    RecordingMessageSink messages;
    PdfPagePrinter printer {QStringLiteral("unused.pdf")};
    TZRScreen screen(messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &createToolWindow);
    screen.show();
    screen.state().ShipFileName = writeFleetFile(dir, kFleet);
    for (const char* name : {"mnuFrcHuman", "mnuFrcXantor"}) {
        QAction* item = actionNamed(&screen, name);
        ASSERT_TRUE(item->isEnabled()) << name;
        item->trigger();
        auto* roster = qobject_cast<TfrmEdtZR*>(screen.toolWindow());
        ASSERT_NE(roster, nullptr) << name;
        EXPECT_EQ(screen.state().CurrentTool, Tool::FleetRoster);
        EXPECT_EQ(childNamed<QComboBox>(roster, "cboShip1")->count(), 4) << name;
    }
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace

#ifndef _WIN32 // FIFOs and devices
TEST_F(EdtFrcZRTest, AFifoOrADeviceIsRefusedAtOnce)
{
    // A FIFO with no writer would hold the window's opening for ever; a device reads as a file of any size.
    const std::string fifo = dir.file("FIFO.ZR2");
    // Without the FIFO in place the refusal would not be put to the test, so a failed mkfifo ends
    // it here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& name : {fifo, std::string("/dev/zero")}) {
        // Each path must produce exactly one message of its own.
        messages.clear();
        state.ShipFileName = name;
        window = openWindow<TfrmEdtZR>();
        EXPECT_EQ(messages.texts(), QStringList {"File access denied."}) << name;
        EXPECT_EQ(list(1)->count(), 0) << name;
    }
}
#endif
