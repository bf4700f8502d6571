/*
 * Drives the exploring window through its drop-down list and buttons and reads the outcome from
 * its two result boxes. The fixture opens and activates the window before each test, since the
 * keyboard tests depend on focus. Tests seed state.Random, often with a seed from findSeed that
 * forces a given fate or discovery sum, and compare the text and the final seed with the reference
 * tables. Others check that a missing choice draws nothing, that typing changes nothing, and how
 * Return, Escape and Tab behave.
 */
#include "tabletop/windows/Explore.h"

#include "CampaignReference.h"
#include "support/DialogKeyChecks.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zenthar::shell;
using namespace zenthar::tabletop;
using namespace zenthar::testing;

namespace {

// Holds the window as a member so that the helpers can reach its controls without being passed it;
// state, context and messages come from the base class.
class ExploreTest : public ToolWindowTest
{
protected:
    std::unique_ptr<TfrmExplore> window;

    void SetUp() override
    {
        window = std::make_unique<TfrmExplore>(context);
        window->show();
        window->activateWindow();
        // Keyboard focus belongs to the active window, so the tests that send keys must not start
        // earlier. If the wait fails, the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QComboBox* ship() { return childNamed<QComboBox>(window.get(), "cboShip"); }
    QLineEdit* result1() { return childNamed<QLineEdit>(window.get(), "tbResult1"); }
    QLineEdit* result2() { return childNamed<QLineEdit>(window.get(), "tbResult2"); }
    QStringList results() { return {result1()->text(), result2()->text()}; }
    void explore() { QTest::mouseClick(childNamed<QPushButton>(window.get(), "pbExplore"), Qt::LeftButton); }

    // Picks the ship type at `index` from the keyboard, as a user would in a closed drop-down list.
    void pickShip(int index)
    {
        ship()->setFocus();
        // The index must be that of an entry, 0 to 2, as the keys are pressed until it is reached.
        // At most one of the two loops runs; from -1, where nothing is chosen, the first Down goes
        // to entry 0.
        while (ship()->currentIndex() > index)
            QTest::keyClick(ship(), Qt::Key_Up);
        while (ship()->currentIndex() < index)
            QTest::keyClick(ship(), Qt::Key_Down);
        ASSERT_EQ(ship()->currentIndex(), index);
    }
};

} // namespace

TEST_F(ExploreTest, OpensWithNothingChosenAndEmptyResults)
{
    EXPECT_EQ(window->windowTitle(), "Exploring");
    // Size checks are lower bounds, because fonts and styles may make the window larger.
    EXPECT_GE(window->width(), 374);
    EXPECT_GE(window->height(), 121);
    QStringList items;
    for (int i = 0; i < ship()->count(); ++i)
        items << ship()->itemText(i);
    EXPECT_EQ(items, QStringList({"Capital Ship", "Cruiser", "Escort"}));
    // An index of -1 is how a QComboBox reports that no entry is chosen.
    EXPECT_EQ(ship()->currentIndex(), -1);
    EXPECT_FALSE(ship()->isEditable());
    EXPECT_EQ(results(), QStringList({"", ""}));
    for (QLineEdit* box : {result1(), result2()}) {
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::red)) << box->objectName().toStdString();
        EXPECT_GE(box->width(), 361);
    }
    EXPECT_GT(result2()->y(), result1()->y());
    for (const char* caption : {"Exploring Ship:", "Results:"}) {
        // The list is kept in a variable so that begin, end and the iterator found all belong to
        // the same container.
        const auto labels = window->findChildren<QLabel*>();
        const auto found = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == caption; });
        // Stops the test here if the caption is absent, because the next line dereferences the
        // iterator.
        ASSERT_NE(found, labels.end()) << caption;
        EXPECT_TRUE((*found)->font().bold()) << caption;
    }
    EXPECT_EQ(childNamed<QPushButton>(window.get(), "pbExplore")->text(), "&Explore");
    EXPECT_EQ(childNamed<QPushButton>(window.get(), "pbDone")->text(), "&Done");
}

TEST_F(ExploreTest, WithoutAShipTypeNothingIsDrawnAndNothingChanges)
{
    state.Random.setSeed(77);
    explore();
    // An unchanged seed proves that the generator was not used, which the empty boxes alone would
    // not show.
    EXPECT_EQ(state.Random.seed(), 77u);
    EXPECT_EQ(results(), QStringList({"", ""}));

    pickShip(0);
    explore();
    const QStringList shown = results();
    const std::uint32_t after = state.Random.seed();
    // The arrow keys cannot return the list to having no choice, so the index is set directly. The
    // boxes now hold lines from a real exploration, which the next click must leave as they are.
    ship()->setCurrentIndex(-1);
    explore();
    EXPECT_EQ(state.Random.seed(), after);
    EXPECT_EQ(results(), shown);
}

TEST_F(ExploreTest, EveryFateOfEveryShipType)
{
    for (int index = 0; index < 3; ++index) {
        pickShip(index);
        for (unsigned fate = 1; fate <= 6; ++fate) {
            const std::string where = std::string(kExpectedShipNames[index]) + ", fate " + std::to_string(fate);
            const std::uint32_t seed = findSeed([&](ReferenceDraws& draws) { return draws.die(6) == fate; });
            ReferenceDraws draws(seed);
            // Discards the fate die already matched by findSeed; the next two reference dice are
            // the discovery sum.
            draws.die(6);
            const unsigned discovery = draws.twoDice();
            state.Random.setSeed(seed);
            explore();
            EXPECT_EQ(state.Random.seed(), draws.seedAfter(0)) << "three draws: " << where;
            EXPECT_EQ(ship()->currentIndex(), index) << "the ship type stays chosen: " << where;
            QStringList expected;
            // The second result line depends on the sum only when a discovery is made; the other
            // two outcomes share the line for nothing found.
            switch (kExpectedFates[index][fate - 1]) {
            case 'L':
                expected = {kLostLine, kNothingFoundLine};
                break;
            case 'S':
                expected = {kReturnsLine, kNothingFoundLine};
                break;
            default:
                expected = {kDiscoversLine, expectedForSum(discovery).discovery};
                break;
            }
            EXPECT_EQ(results(), expected) << where;
        }
    }
}

TEST_F(ExploreTest, ReturnExplores)
{
    // Return does what a click on "&Explore" does: the same draws, the same lines.
    pickShip(1);
    state.Random.setSeed(1234);
    explore();
    const QStringList clicked = results();
    const std::uint32_t afterClick = state.Random.seed();
    // The boxes are emptied and the seed set back, so that equal lines can only come from the key
    // press and not be left over from the click.
    result1()->clear();
    result2()->clear();
    state.Random.setSeed(1234);
    pressIn(window.get(), Qt::Key_Return);
    EXPECT_EQ(results(), clicked);
    // Guards against the comparison above passing because both runs left the boxes blank.
    EXPECT_FALSE(results()[0].isEmpty());
    EXPECT_EQ(state.Random.seed(), afterClick);
    pressIn(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ExploreTest, EveryDiscoveryLineFitsItsBox)
{
    pickShip(2);
    for (const ExpectedTerritory& line : kExpectedTerritories) {
        // A fate of 6 makes the outcome a discovery, so the sum alone decides the line shown.
        state.Random.setSeed(findSeed(
            [&](ReferenceDraws& draws) { return draws.die(6) == 6 && draws.twoDice() == unsigned(line.sum); }));
        explore();
        EXPECT_EQ(results(), QStringList({kDiscoversLine, line.discovery})) << "sum " << line.sum;
        const int room = result2()->contentsRect().width();
        // Compares the text's width in pixels with the inside of the box, frame excluded.
        EXPECT_LT(result2()->fontMetrics().horizontalAdvance(result2()->text()), room) << "sum " << line.sum;
        // Setting a QLineEdit's text leaves the cursor at the end, which would scroll a long line
        // to its tail, so the window has to move the cursor back.
        EXPECT_EQ(result2()->cursorPosition(), 0) << "the line is shown from its start";
    }
}

TEST_F(ExploreTest, TypingChangesNeitherTheShipTypeNorTheResults)
{
    ship()->setFocus();
    // In an ordinary drop-down list a letter jumps to an entry that starts with it and a space
    // opens the list; here the choice must stay empty.
    QTest::keyClicks(ship(), "Ec ");
    EXPECT_EQ(ship()->currentIndex(), -1);
    pickShip(1);
    // Cruiser is chosen at this point, so a jump to Escort would show as index 2.
    QTest::keyClicks(ship(), "Escort");
    EXPECT_EQ(ship()->currentIndex(), 1);
    // Typing into the open list does not pick an entry either.
    ship()->showPopup();
    QWidget* popup = ship()->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    QTest::keyClicks(popup, "E");
    // Return accepts the highlighted entry. The index stays 1 only if the typed E did not move the
    // highlight from Cruiser to Escort.
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(ship()->currentIndex(), 1);

    state.Random.setSeed(3);
    explore();
    const QStringList shown = results();
    for (QLineEdit* box : {result1(), result2()}) {
        box->setFocus();
        QTest::keyClicks(box, "xyz");
        QTest::keyClick(box, Qt::Key_Backspace);
        // Moves the cursor before the first character, so that Delete would have something to
        // remove if the box could be edited.
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
    }
    EXPECT_EQ(results(), shown);
}

TEST_F(ExploreTest, TabSkipsTheResultLines)
{
    auto* pbExplore = childNamed<QPushButton>(window.get(), "pbExplore");
    auto* pbDone = childNamed<QPushButton>(window.get(), "pbDone");
    ship()->setFocus();
    // The fourth step repeats the first, which shows that the Tab order is a closed ring of three
    // controls.
    QWidget* expected[] = {pbExplore, pbDone, ship(), pbExplore};
    for (QWidget* next : expected) {
        // Each key goes to whichever control has the focus at that moment, so one wrong step also
        // shifts the steps after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(ExploreTest, DoneClosesTheWindow)
{
    QTest::mouseClick(childNamed<QPushButton>(window.get(), "pbDone"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.messages().empty());
}
