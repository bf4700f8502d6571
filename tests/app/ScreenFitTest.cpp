// Every window on a small screen: the 960 x 540 logical pixels a 1920 x 1080 screen gives at 2 times scaling
// (Qt's offscreen platform given that screen, CMakeLists.txt). A window larger than the screen's available
// area is made to fit it and placed on it, and each of its controls can be scrolled into sight; a window
// that fits keeps its size.
#include "app/ProgramWindows.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using namespace zenthar::testing;

namespace {

class ScreenFitTest : public ProgramWindowsTest
{ };

TEST_F(ScreenFitTest, TheScreenIsTheSmallOneTheTestsAskFor)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 960, 540));
}

TEST_F(ScreenFitTest, AWindowLargerThanTheScreenFitsOnItAndScrollsToEveryControl)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    int tooLarge = 0;
    bool vehicleEditorScrolls = false;
    for (const ProgramWindow& entry : everyWindow()) {
        if (!entry.label.startsWith(QLatin1String("tool")))
            continue; // the main window and the card are smaller than any screen
        SCOPED_TRACE(entry.label.toStdString());
        const std::unique_ptr<QWidget> window = entry.create();
        auto* contents = window->findChild<QScrollArea*>(QStringLiteral("windowContents"));
        ASSERT_NE(contents, nullptr);
        const QSize wanted = contents->widget()->sizeHint();
        showAndActivate(window.get());
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
        // The window can always be made as small as the screen.
        EXPECT_TRUE(available.size().expandedTo(window->minimumSize()) == available.size());
        const bool scrolls = contents->verticalScrollBar()->isVisible() || contents->horizontalScrollBar()->isVisible();
        // Room to spare for a title bar: the window keeps the size it asks for.
        if (wanted.width() + 50 <= available.width() && wanted.height() + 50 <= available.height()) {
            EXPECT_FALSE(scrolls);
            continue;
        }
        if (!scrolls)
            continue;
        ++tooLarge;
        if (window->objectName() == QLatin1String("frmEditTank"))
            vehicleEditorScrolls = true;
        // Each control that takes the focus comes into sight when it has it.
        for (QWidget* control : contents->widget()->findChildren<QWidget*>()) {
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(window.get()) || control->focusProxy()
                || control->width() > contents->viewport()->width()
                || control->height() > contents->viewport()->height())
                continue;
            contents->ensureWidgetVisible(control, 0, 0);
            const QRect onWindow(control->mapTo(window.get(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(window->rect().contains(onWindow)) << control->objectName().toStdString();
        }
    }
    // The vehicle editor (845 x 588 here) at least.
    EXPECT_TRUE(vehicleEditorScrolls);
    EXPECT_GE(tooLarge, 1);
}

} // namespace
