// A window whose contents grow while it is shown.
#include "ui/OnScreen.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using zenthar::ui::keepOnScreen;

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

TEST(OnScreen, ANoticeThatAppearsMakesTheWindowTallerNotScrolledAndAWindowMadeSmallerStaysSo)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* figure = new QLabel(QStringLiteral("1,372 points"), &window);
    layout->addWidget(figure);
    layout->addWidget(new QPushButton(QStringLiteral("Done"), &window));
    auto* notice = new QLabel(&window);
    notice->setWordWrap(true);
    notice->hide();
    layout->addWidget(notice);
    keepOnScreen(&window);
    window.resize(260, window.sizeHint().height());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();
    auto* contents = window.findChild<QScrollArea*>(QStringLiteral("windowContents"));
    ASSERT_NE(contents, nullptr);
    const QSize before = window.size();

    // Several lines at this width.
    notice->setText(QStringLiteral("Changed in FLEET.ZR2 since the roster was saved: line 1 costs 130 now, not 123; "
                                   "line 4 is Warden at position 3 now, not 2; line 7's class is no longer there."));
    notice->show();
    settle();
    EXPECT_GT(window.height(), before.height());
    EXPECT_EQ(window.width(), before.width()) << "the notice wraps at the window's width";
    EXPECT_FALSE(contents->verticalScrollBar()->isVisible());
    EXPECT_TRUE(contents->viewport()->rect().contains(
        QRect(notice->mapTo(contents->viewport(), QPoint(0, 0)), notice->size())));

    // Made smaller by the player, the window keeps its size while what it shows keeps its own.
    window.resize(before);
    settle();
    figure->setText(QStringLiteral("1,373 points"));
    settle();
    EXPECT_EQ(window.size(), before);
}

} // namespace
