#include "tabletop/windows/Tkcrt.h"

#include "app/ToolWindows.h"
#include "PrintedCombatTables.h"
#include "support/DialogKeyChecks.h"
#include "support/RecordingMessageSink.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <gtest/gtest.h>
#include <memory>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace zenthar::shell;
using namespace zenthar::ui;
using zenthar::app::createToolWindow;
using namespace zenthar::tabletop;
using namespace zenthar::testing;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kMaroon(128, 0, 0);

// Adds to the window fixture the lookups these tests share. They are static and keep nothing
// between calls, so a test may use them on whichever window it has open.
class TkcrtTest : public ToolWindowTest
{
protected:
    static QTabWidget* notebook(QWidget* window) { return childNamed<QTabWidget>(window, "nbPages"); }

    // Clicks the middle of the tab as a user would, which also tests that the tab bar can be
    // reached by the pointer. The window must be shown and laid out first, or tabRect gives no
    // useful place.
    static void clickTab(QWidget* window, int index)
    {
        QTabBar* bar = notebook(window)->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // The label at a cell of a grid widget's layout; nullptr for an empty cell.
    static QLabel* cell(QWidget* grid, int row, int column)
    {
        auto* layout = qobject_cast<QGridLayout*>(grid->layout());
        // EXPECT and an explicit return, since an ASSERT can only leave a function that returns
        // void.
        EXPECT_NE(layout, nullptr) << grid->objectName().toStdString() << " is not laid out as a grid";
        if (!layout)
            return nullptr;
        QLayoutItem* item = layout->itemAtPosition(row, column);
        return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    }

    // An empty cell reads as an empty string, so callers may ask for a line past the end of the
    // table without a null check.
    static QString textAt(QWidget* grid, int row, int column)
    {
        QLabel* label = cell(grid, row, column);
        return label ? label->text() : QString();
    }

    static QColor colourOf(const QLabel* label) { return label->palette().color(QPalette::WindowText); }
};

TEST_F(TkcrtTest, EscapeClosesTheTables)
{
    auto window = openWindow<TnbTKCRT>();
    pressIn(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

} // namespace

TEST_F(TkcrtTest, TitlePagesAndButtons)
{
    auto window = openWindow<TnbTKCRT>();
    EXPECT_EQ(window->windowTitle(), "Terrak");
    // Equal minimum and maximum sizes leave the user nothing to resize.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // a fixed-size dialog frame

    QTabWidget* pages = notebook(window.get());
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "Ranges");
    EXPECT_EQ(pages->tabText(1), "Effectiveness");
    EXPECT_EQ(pages->currentWidget()->objectName(), "pgRanges"); // opens on "Ranges"

    // "&Done" at the top right of each page.
    const std::pair<const char*, const char*> dones[] = {{"pgRanges", "pbDone1"}, {"pgEffectiveness", "pbDone2"}};
    for (int index = 0; index < 2; ++index) {
        // The page has to be current before its button can count as visible and its geometry can
        // be relied on.
        pages->setCurrentIndex(index);
        auto* page = childNamed<QWidget>(window.get(), dones[index].first);
        auto* done = childNamed<QPushButton>(page, dones[index].second);
        EXPECT_EQ(done->text(), "&Done");
        EXPECT_TRUE(done->isVisible());
        // Direct children only: geometry() is relative to the parent, so deeper widgets would be
        // measured from another origin.
        for (const QWidget* other : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == done)
                continue;
            EXPECT_GE(done->geometry().right(), other->geometry().right()) << other->objectName().toStdString();
            EXPECT_LE(done->geometry().top(), other->geometry().top()) << other->objectName().toStdString();
        }
    }

    // The "OK" button lies on the window under the notebook, which covers it.
    auto* ok = childNamed<QPushButton>(window.get(), "pbOK");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->parentWidget(), window.get());
    EXPECT_TRUE(pages->geometry().contains(ok->geometry()));
    // childAt gives the topmost visible child at a point, so any answer but the button itself
    // shows that something covers it.
    EXPECT_NE(window->childAt(ok->geometry().center()), ok);
    // Qt paints later siblings over earlier ones; the button's lower index is what puts it beneath
    // the notebook.
    const QObjectList& stacking = window->children();
    EXPECT_LT(stacking.indexOf(ok), stacking.indexOf(pages));
}

TEST_F(TkcrtTest, ClickingATabShowsItsPage)
{
    auto window = openWindow<TnbTKCRT>();
    clickTab(window.get(), 1);
    EXPECT_EQ(notebook(window.get())->currentWidget()->objectName(), "pgEffectiveness");
    EXPECT_TRUE(childNamed<QWidget>(window.get(), "grdEffectiveness")->isVisible());
    EXPECT_FALSE(childNamed<QWidget>(window.get(), "grdRanges")->isVisible());
    clickTab(window.get(), 0);
    EXPECT_EQ(notebook(window.get())->currentWidget()->objectName(), "pgRanges");
    EXPECT_TRUE(childNamed<QWidget>(window.get(), "grdRanges")->isVisible());
}

TEST_F(TkcrtTest, RangeGridShowsEveryWeaponWithFamilyColoursAndUnderlines)
{
    auto window = openWindow<TnbTKCRT>();
    auto* grid = childNamed<QWidget>(window.get(), "grdRanges");
    const QStringList heads = {"WEAPON", "Short", "Medium", "Long"};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(textAt(grid, 0, column), heads[column]);
        EXPECT_TRUE(cell(grid, 0, column)->font().bold()) << column;
    }

    // Lines that the table prints in a way easy to get wrong.
    EXPECT_EQ(textAt(grid, 1, 0), "HEL");
    EXPECT_EQ(textAt(grid, 1, 1), "60\"");
    EXPECT_EQ(cell(grid, 1, 2), nullptr);
    EXPECT_EQ(cell(grid, 1, 3), nullptr);
    EXPECT_EQ(textAt(grid, 5, 0), "HVC/4");
    EXPECT_EQ(textAt(grid, 5, 2), "27\"");
    EXPECT_EQ(textAt(grid, 24, 0), "APSW");
    EXPECT_EQ(textAt(grid, 24, 1), "12\"");
    EXPECT_EQ(cell(grid, 25, 0), nullptr);

    // Families alternate blue and maroon, counted from the shown names; the last line of each is underlined.
    auto familyOf = [&](int line) { return textAt(grid, line, 0).section('/', 0, 0); };
    int group = 0;
    for (std::size_t i = 0; i < std::size(kPrintedRanges); ++i) {
        const PrintedRange& weapon = kPrintedRanges[i];
        const int line = static_cast<int>(i) + 1;
        if (line > 1 && familyOf(line) != familyOf(line - 1))
            ++group;
        const bool last = familyOf(line) != familyOf(line + 1);
        const QString texts[] = {QString::fromLatin1(weapon.weapon), QString::fromLatin1(weapon.shortRange),
            QString::fromLatin1(weapon.mediumRange), QString::fromLatin1(weapon.longRange)};
        for (int column = 0; column < 4; ++column) {
            QLabel* label = cell(grid, line, column);
            if (texts[column].isEmpty()) {
                EXPECT_EQ(label, nullptr) << line << "," << column;
                continue;
            }
            ASSERT_NE(label, nullptr) << line << "," << column;
            EXPECT_EQ(label->text(), texts[column]);
            EXPECT_EQ(colourOf(label), group % 2 == 0 ? kBlue : kMaroon) << label->text().toStdString();
            EXPECT_EQ(label->font().underline(), last) << label->text().toStdString();
        }
    }
    EXPECT_EQ(group, 9); // ten families
}

TEST_F(TkcrtTest, FireControlBlocksAndMissileGuidanceSideBySide)
{
    auto window = openWindow<TnbTKCRT>();
    auto* fire = childNamed<QGroupBox>(window.get(), "gbFireControl");
    EXPECT_EQ(fire->title(), "Fire Control");
    QStringList expected;
    for (const PrintedFireControl& block : kPrintedFireControl) {
        expected << QString::fromLatin1(block.level);
        for (const char* line : block.lines)
            expected << QString::fromLatin1(line);
    }
    auto* layout = qobject_cast<QGridLayout*>(fire->layout());
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->rowCount(), expected.size());
    int previousTop = -1;
    for (int line = 0; line < layout->rowCount(); ++line) {
        QLabel* label = nullptr;
        for (int column = 0; column < layout->columnCount() && !label; ++column)
            label = cell(fire, line, column);
        ASSERT_NE(label, nullptr) << line;
        EXPECT_EQ(label->text(), expected[line]);
        const bool heading = line % 4 == 0;
        EXPECT_EQ(label->font().bold(), heading) << line;
        EXPECT_GT(label->y(), previousTop);
        previousTop = label->y();
    }

    auto* guidance = childNamed<QGroupBox>(window.get(), "gbMissileGuidance");
    EXPECT_EQ(guidance->title(), "Missile Guidance");
    const auto& rows = kPrintedGuidance;
    for (int line = 0; line < 3; ++line) {
        QLabel* die = cell(guidance, line, 0);
        QLabel* level = cell(guidance, line, 1);
        ASSERT_TRUE(die && level) << line;
        EXPECT_EQ(die->text(), rows[line].first);
        EXPECT_EQ(level->text(), rows[line].second);
        EXPECT_GT(level->x(), die->geometry().right());
        EXPECT_EQ(level->y(), die->y());
    }
}

TEST_F(TkcrtTest, ChitGridShowsEveryLineWithBoldFamiliesAndBlockColours)
{
    auto window = openWindow<TnbTKCRT>();
    clickTab(window.get(), 1);
    auto* grid = childNamed<QWidget>(window.get(), "grdEffectiveness");

    EXPECT_EQ(textAt(grid, 0, 0), "HEL");
    EXPECT_EQ(textAt(grid, 2, 1), "Against INFANTRY");
    EXPECT_EQ(textAt(grid, 2, 2), "YELLOW");
    EXPECT_EQ(textAt(grid, 3, 0), "RFAC");
    EXPECT_EQ(textAt(grid, 4, 0), "HVC");
    EXPECT_EQ(textAt(grid, 17, 0), "SLAM");
    EXPECT_EQ(textAt(grid, 17, 1), "Against INFANTRY (SLAMs)");
    EXPECT_EQ(cell(grid, 18, 1), nullptr);

    // A block begins where a family label follows a line without one; blocks alternate blue and maroon.
    int block = 0;
    for (std::size_t i = 0; i < std::size(kPrintedChits); ++i) {
        const PrintedChits& row = kPrintedChits[i];
        const int line = static_cast<int>(i);
        if (line > 0 && cell(grid, line, 0) && !cell(grid, line - 1, 0))
            ++block;
        const QColor colour = block % 2 == 0 ? kBlue : kMaroon;
        QLabel* family = cell(grid, line, 0);
        if (*row.family == '\0') {
            EXPECT_EQ(family, nullptr) << line;
        } else {
            ASSERT_NE(family, nullptr) << line;
            EXPECT_EQ(family->text(), QString::fromLatin1(row.family));
            EXPECT_TRUE(family->font().bold()) << line;
            EXPECT_EQ(colourOf(family), colour) << line;
        }
        for (int column : {1, 2}) {
            QLabel* label = cell(grid, line, column);
            ASSERT_NE(label, nullptr) << line << "," << column;
            EXPECT_EQ(label->text(), QString::fromLatin1(column == 1 ? row.target : row.chits));
            EXPECT_FALSE(label->font().bold());
            EXPECT_EQ(colourOf(label), colour) << label->text().toStdString();
        }
    }
    EXPECT_EQ(block, 4); // five blocks
}

TEST_F(TkcrtTest, NoTextIsClippedOnEitherPage)
{
    auto window = openWindow<TnbTKCRT>();
    QTabWidget* pages = notebook(window.get());
    for (int index = 0; index < pages->count(); ++index) {
        // Labels on a page that is not current would fail the visibility check, so each page is
        // brought up before it is measured.
        clickTab(window.get(), index);
        QWidget* page = pages->widget(index);
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        // Without a minimum number of labels, a page where none were found would pass the loop
        // below unchecked.
        EXPECT_GT(labels.size(), 30);
        for (const QLabel* label : labels) {
            EXPECT_TRUE(label->isVisible()) << label->text().toStdString();
            // The size hint is what the label needs for its text in the present font; a smaller
            // label would cut the text.
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
            // Inside the page, so the notebook does not cut it off either.
            const QRect onPage(label->mapTo(page, QPoint(0, 0)), label->size());
            EXPECT_TRUE(page->rect().contains(onPage)) << label->text().toStdString();
        }
        for (const QWidget* box : page->findChildren<QWidget*>()) {
            if (qobject_cast<const QGroupBox*>(box) || qobject_cast<const QPushButton*>(box)) {
                EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
            }
        }
        const QTabBar* bar = pages->tabBar();
        // The tab itself must be at least as wide as its caption in the tab bar's font.
        EXPECT_GE(bar->tabRect(index).width(), bar->fontMetrics().horizontalAdvance(pages->tabText(index)));
    }
}

TEST_F(TkcrtTest, DoneOnEitherPageAndOkCloseTheWindow)
{
    for (const char* button : {"pbDone1", "pbDone2", "pbOK"}) {
        // A new window for each button, since the one before has been closed.
        auto window = openWindow<TnbTKCRT>();
        // The second button can only take a mouse click while its page is in front.
        if (std::string_view(button) == "pbDone2")
            clickTab(window.get(), 1);
        auto* push = childNamed<QPushButton>(window.get(), button);
        if (std::string_view(button) == "pbOK")
            push->click(); // covered by the notebook: no pointer reaches it
        else
            QTest::mouseClick(push, Qt::LeftButton);
        EXPECT_FALSE(window->isVisible()) << button;
    }
    // None of the three ways out may raise a message.
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(TkcrtTest, IsToolFifteen)
{
    std::unique_ptr<QWidget> window(createToolWindow(Tool::CombatTables, context));
    EXPECT_NE(qobject_cast<TnbTKCRT*>(window.get()), nullptr);
    EXPECT_FALSE(window->isVisible());
}
