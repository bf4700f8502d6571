/*
 * Checks the window that rolls starting territories: a fixed home row followed by four rows rolled
 * with two dice each. Rolling happens when the window is first shown, so the seed must be set
 * before that, which is what open does. Rows are read through fifteen numbered labels and compared
 * with the table in CampaignReference.h, whose line is picked by the reference dice. Further tests
 * cover the layout, showing the window a second time, and closing it by key or button.
 */
#include "tabletop/windows/Generate.h"

#include "CampaignReference.h"
#include "support/DialogKeyChecks.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zenthar::shell;
using namespace zenthar::tabletop;
using namespace zenthar::testing;

namespace {

class GenerateTest : public ToolWindowTest
{
protected:
    // The seed comes first because openWindow shows the window, and showing it uses up the draws.
    std::unique_ptr<TfrmGenerateTerritory> open(std::uint32_t seed)
    {
        state.Random.setSeed(seed);
        return openWindow<TfrmGenerateTerritory>();
    }
    static QLabel* label(QWidget* window, int number)
    {
        return childNamed<QLabel>(window, ("Label" + std::to_string(number)).c_str());
    }
    // Row 1 to 5: the kind, code and income labels.
    static void expectRow(QWidget* window, int row, const ExpectedTerritory& expected, const std::string& where)
    {
        // Labels are numbered down the columns, five to each, so row 3 uses labels 3, 8 and 13.
        EXPECT_EQ(label(window, row)->text(), expected.kind) << where;
        EXPECT_EQ(label(window, row + 5)->text(), expected.code) << where;
        EXPECT_EQ(label(window, row + 10)->text(), expected.income) << where;
        for (int column = 0; column < 3; ++column) {
            QLabel* cell = label(window, row + 5 * column);
            // A label narrower than its size hint would cut its text off, so the fit is checked
            // again for the texts that were rolled.
            EXPECT_GE(cell->width(), cell->sizeHint().width()) << "clipped: " << where;
        }
    }
};

} // namespace

TEST_F(GenerateTest, FiveRowsOfThreeColumnsInTheirColours)
{
    auto window = open(0);
    EXPECT_EQ(window->windowTitle(), "Generate Starting Territories");
    EXPECT_GE(window->width(), 305);
    EXPECT_GE(window->height(), 153);
    const QColor colours[] = {Qt::black, QColor(0, 0, 0x80), QColor(0, 0, 0xFF)};
    for (int row = 1; row <= 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The same numbering as in expectRow: row 2 in the last column is label 12.
            QLabel* cell = label(window.get(), row + 5 * column);
            const std::string where = cell->objectName().toStdString();
            EXPECT_EQ(cell->palette().color(QPalette::WindowText), colours[column]) << where;
            EXPECT_EQ(cell->font().bold(), column == 0) << where;
            EXPECT_GE(cell->width(), cell->sizeHint().width()) << "clipped: " << where;
            // The first row has no cell above it, and the first column below has none to its left,
            // so those comparisons are skipped there.
            if (row > 1) {
                EXPECT_GT(cell->y(), label(window.get(), row - 1 + 5 * column)->y()) << where;
            }
            if (column > 0) {
                EXPECT_GE(cell->x(), label(window.get(), row + 5 * (column - 1))->geometry().right()) << where;
            }
        }
    }
    EXPECT_GE(label(window.get(), 6)->x(), 168);
    EXPECT_GE(label(window.get(), 11)->x(), 210);
    auto* done = childNamed<QPushButton>(window.get(), "Button1");
    EXPECT_EQ(done->text(), "&Done");
    EXPECT_GT(done->y(), label(window.get(), 5)->geometry().bottom());
}

TEST_F(GenerateTest, EveryLineOfTheTableCanBeRolled)
{
    // Each table line in turn, landed on each of the four rolled rows.
    int row = 2;
    for (const ExpectedTerritory& line : kExpectedTerritories) {
        // Row 2 takes the first pair of dice, so a line meant for row 4 must be the third pair,
        // with two pairs thrown away before it.
        const int pairsBefore = row - 2;
        // The search replays the rolls of the earlier rows and accepts a seed only if the pair for
        // the wanted row has the right sum.
        const std::uint32_t seed = findSeed([&](ReferenceDraws& draws) {
            for (int i = 0; i < pairsBefore; ++i)
                draws.twoDice();
            return draws.twoDice() == unsigned(line.sum);
        });
        auto window = open(seed);
        expectRow(window.get(), row, line, "sum " + std::to_string(line.sum) + " on row " + std::to_string(row));
        // Goes through rows 2, 3, 4, 5 and back to 2; row 1 is left out because it is not rolled.
        row = row == 5 ? 2 : row + 1;
    }
}

TEST_F(GenerateTest, RollsOnceWhenFirstShownWithEightDraws)
{
    for (const std::uint32_t seed : {0u, 42u, 0x9E3779B9u}) {
        state.Random.setSeed(seed);
        // Built directly instead of through open, so that the seed can be looked at between
        // construction and showing.
        TfrmGenerateTerritory window(context);
        EXPECT_EQ(state.Random.seed(), seed) << "nothing is rolled before the window is shown";

        window.show();
        ReferenceDraws draws(seed);
        // The home row is expected to be the first table line whatever the seed, and it uses none
        // of the reference dice.
        expectRow(&window, 1, kExpectedTerritories[0], "home row");
        for (int row = 2; row <= 5; ++row)
            expectRow(&window, row, expectedForSum(draws.twoDice()), "row " + std::to_string(row));
        // By now the reference has thrown four pairs, which are the eight draws in the test's
        // name.
        const std::uint32_t afterRoll = draws.seedAfter(0);
        EXPECT_EQ(state.Random.seed(), afterRoll) << "seed " << seed;

        // Hidden and shown again (as when restored), the window keeps its rows and draws nothing.
        const QString lastKind = label(&window, 5)->text();
        // Showing the window again must not count as a first showing; a second roll would move the
        // seed on.
        window.hide();
        window.show();
        EXPECT_EQ(state.Random.seed(), afterRoll);
        EXPECT_EQ(label(&window, 5)->text(), lastKind);
    }
}

TEST_F(GenerateTest, ReturnPressesDone)
{
    auto window = open(5);
    // Escape is tried first, while the window is still open, since Return closes it.
    pressIn(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    pressIn(window.get(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(GenerateTest, DoneClosesTheWindow)
{
    auto window = open(5);
    // Button1 is the object name of the button captioned "&Done".
    QTest::mouseClick(childNamed<QPushButton>(window.get(), "Button1"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.messages().empty());
}
