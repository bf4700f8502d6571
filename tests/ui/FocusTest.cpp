#include "ui/Focus.h"

#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace zenthar::ui;

TEST(FocusLeave, TheActionRunsWhenTheFocusGoesOutOfTheAreaOnly)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    auto* group = new QGroupBox(QStringLiteral("Group"), &window);
    auto* inGroup = new QVBoxLayout(group);
    auto* first = new QRadioButton(QStringLiteral("First"), group);
    auto* second = new QRadioButton(QStringLiteral("Second"), group);
    inGroup->addWidget(first);
    inGroup->addWidget(second);
    auto* other = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(group);
    layout->addWidget(other);
    int boxLeft = 0;
    int groupLeft = 0;
    onFocusLeave(box, [&] { ++boxLeft; });
    onFocusLeave(group, [&] { ++groupLeft; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    box->setFocus(Qt::MouseFocusReason);
    first->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(boxLeft, 1);
    // Moving between the buttons of the group does not leave it.
    second->setFocus(Qt::TabFocusReason);
    first->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(groupLeft, 0);

    // Another window in front takes the focus away with the whole window; coming back is no leave either.
    {
        QWidget front;
        front.show();
        front.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    }
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(groupLeft, 0);

    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(groupLeft, 1);
    // Left unchanged, left again: the action runs every time.
    box->setFocus(Qt::MouseFocusReason);
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(boxLeft, 2);
    EXPECT_EQ(groupLeft, 1);
}
