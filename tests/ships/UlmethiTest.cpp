#include "ships/windows/Ulmethi.h"

#include "app/ToolWindows.h"
#include "shell/windows/Screenzr.h"
#include "ships/UlmethiTables.h"
#include "support/DialogKeyChecks.h"
#include "support/RecordingMessageSink.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <gtest/gtest.h>
#include <memory>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace zenthar::shell;
using namespace zenthar::ui;
using zenthar::app::createToolWindow;
using namespace zenthar::ships;
using namespace zenthar::testing;

namespace {

class UlmethiTest : public ToolWindowTest
{
protected:
    static QTabWidget* notebook(QWidget* window) { return childNamed<QTabWidget>(window, "tabShips"); }

    // Reads one figure by object name. The mass is padded to two digits, so prefix "lp" and mass 6
    // look up "lp06". A missing label fails the test without ending it, and the empty string
    // returned keeps the caller from dereferencing null.
    static QString text(QWidget* window, const char* prefix, int mass)
    {
        const QString name = QString::fromLatin1(prefix) + QStringLiteral("%1").arg(mass, 2, 10, QLatin1Char('0'));
        const auto* label = window->findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QString();
    }

    // Clicks the middle of the tab itself rather than setting the index, so the page changes along
    // the same path as a player's click. The tab bar must already be laid out, so the window has
    // to be shown first.
    static void clickTab(QWidget* window, int index)
    {
        QTabBar* tabs = notebook(window)->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
};

TEST_F(UlmethiTest, PagesCaptionsAndStartTexts)
{
    // Built directly and never shown, unlike the windows from openWindow, because the start texts
    // must be read before showing fills them in.
    TfrmUlmethi window(context);
    EXPECT_EQ(window.windowTitle(), "Ulmethi Ship Design");
    QTabWidget* pages = notebook(&window);
    // Fatal, since widget(page) below returns null for a page that does not exist.
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), "Escorts");
    EXPECT_EQ(pages->tabText(1), "Cruisers");
    EXPECT_EQ(pages->tabText(2), "Capital Ships");
    EXPECT_EQ(childNamed<QPushButton>(&window, "pbDone")->text(), "&Done");

    // Until the window is shown, every figure reads 0; each row sits on its class's page.
    for (int page = 0; page < 3; ++page) {
        for (const int mass : ulmethiMasses(kUlmethiPages[static_cast<std::size_t>(page)])) {
            EXPECT_EQ(text(&window, "lm", mass), QString::number(mass));
            for (const char* prefix : {"lp", "ld", "lc"})
                EXPECT_EQ(text(&window, prefix, mass), "0") << prefix << mass;
            const QString name = QStringLiteral("lm%1").arg(mass, 2, 10, QLatin1Char('0'));
            EXPECT_TRUE(pages->widget(page)->isAncestorOf(window.findChild<QLabel*>(name))) << mass;
        }
    }
    // Each comparison adds 0 or 1. The loop above proves that the expected rows exist; this count
    // proves there are no extra ones: 9 escorts, 9 cruisers and 31 capital ships make 49.
    int labels = 0;
    for (const QLabel* label : window.findChildren<QLabel*>())
        labels += label->objectName().startsWith(QLatin1String("lc"));
    EXPECT_EQ(labels, 49);
}

TEST_F(UlmethiTest, ShowingFillsEveryRowFromItsMass)
{
    auto window = openWindow<TfrmUlmethi>();
    struct Row
    {
        int mass;
        const char *power, *damage, *cost;
    };
    // Mass 6 shows power 1 but costs what power 0 does; the base drops out from mass 60 on.
    const Row rows[] = {{2, "0", "1", "50"}, {6, "1", "3", "50"}, {18, "2", "9", "86"}, {20, "2", "10", "130"},
        {36, "4", "18", "256"}, {38, "4", "19", "268"}, {58, "6", "29", "610"}, {60, "6", "30", "720"},
        {98, "10", "49", "1764"}};
    for (const Row& row : rows) {
        EXPECT_EQ(text(window.get(), "lp", row.mass), row.power) << row.mass;
        EXPECT_EQ(text(window.get(), "ld", row.mass), row.damage) << row.mass;
        EXPECT_EQ(text(window.get(), "lc", row.mass), row.cost) << row.mass;
    }
    for (int mass = 2; mass <= 98; mass += 2) {
        const UlmethiRow expected = ulmethiRow(mass);
        EXPECT_EQ(text(window.get(), "lp", mass), QString::number(expected.Power)) << mass;
        EXPECT_EQ(text(window.get(), "ld", mass), QString::number(expected.Damage)) << mass;
        EXPECT_EQ(text(window.get(), "lc", mass), QString::number(expected.Cost)) << mass;
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(UlmethiTest, TheNotebookIsTallOnlyForCapitalShips)
{
    auto window = openWindow<TfrmUlmethi>();
    QTabWidget* pages = notebook(window.get());
    EXPECT_EQ(pages->height(), 209);
    const QPoint centre = window->screen()->availableGeometry().center();
    // Covers growing, shrinking, moving between two short pages and clicking the page already
    // shown. It ends on page 0, from where the two Right keys below reach page 2.
    const std::pair<int, int> clicks[] = {{2, 441}, {0, 209}, {2, 441}, {1, 209}, {1, 209}, {0, 209}};
    for (const auto& [tab, height] : clicks) {
        clickTab(window.get(), tab);
        EXPECT_EQ(pages->currentIndex(), tab);
        EXPECT_EQ(pages->height(), height) << "tab " << tab;
        // The window grows and shrinks with it, once its layout has caught up.
        QCoreApplication::processEvents();
        EXPECT_GE(window->height(), height);
        // Leaves less than 60 pixels for everything outside the notebook, so a window that failed
        // to shrink from 441 to 209 is caught.
        EXPECT_LT(window->height(), height + 60);
        // ... and stays centred on the screen: a shorter window moves down, a taller one up.
        EXPECT_NEAR(window->frameGeometry().center().y(), centre.y(), 1) << "tab " << tab;
        EXPECT_NEAR(window->frameGeometry().center().x(), centre.x(), 1) << "tab " << tab;
    }
    // A page change from the keyboard follows the same rule.
    pages->tabBar()->setFocus();
    QTest::keyClick(pages->tabBar(), Qt::Key_Right);
    QTest::keyClick(pages->tabBar(), Qt::Key_Right);
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_EQ(pages->height(), 441);
}

TEST_F(UlmethiTest, EveryRowIsReadableAtItsPagesHeight)
{
    auto window = openWindow<TfrmUlmethi>();
    QTabWidget* pages = notebook(window.get());
    for (int page = 0; page < 3; ++page) {
        clickTab(window.get(), page);
        // Lets the pending layout work finish, so the sizes measured below are the final ones.
        QCoreApplication::processEvents();
        auto* scroller = qobject_cast<QScrollArea*>(pages->currentWidget());
        ASSERT_NE(scroller, nullptr);
        EXPECT_FALSE(scroller->verticalScrollBar()->isVisible()) << "page " << page;
        EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible()) << "page " << page;
        const QRect visible = scroller->viewport()->rect();
        for (QLabel* label : scroller->widget()->findChildren<QLabel*>()) {
            // Label positions are relative to their parent, so they are mapped into the viewport's
            // coordinates before the containment check. The size hint checks then catch text cut
            // off inside a label that itself lies fully in view.
            const QRect shown(label->mapTo(scroller->viewport(), QPoint(0, 0)), label->size());
            EXPECT_TRUE(visible.contains(shown)) << label->objectName().toStdString() << " on page " << page;
            EXPECT_GE(label->height(), label->sizeHint().height()) << label->objectName().toStdString();
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
        }
    }
}

TEST_F(UlmethiTest, DoneHidesTheWindow)
{
    auto window = openWindow<TfrmUlmethi>();
    QTest::mouseClick(childNamed<QPushButton>(window.get(), "pbDone"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

TEST(UlmethiMenu, EditShipsUlMethiOpensTheTablesWithoutAFile)
{
    RecordingMessageSink messages;
    PdfPagePrinter printer {QStringLiteral("unused.pdf")};
    TZRScreen screen(messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &createToolWindow);
    screen.show();
    QAction* item = actionNamed(&screen, "mnuUlmethi");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_NE(qobject_cast<TfrmUlmethi*>(screen.toolWindow()), nullptr);
    EXPECT_EQ(screen.state().CurrentTool, Tool::UlmethiTables);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(UlmethiTest, EscapeClosesTheWindowAndReturnDoesNot)
{
    auto window = openWindow<TfrmUlmethi>();
    // Return goes first because it must leave the window open; after Escape there would be nothing
    // left to test.
    pressIn(window.get(), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    pressIn(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
