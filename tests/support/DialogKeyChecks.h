#pragma once

// The keys that end a dialog, sent as the keyboard sends them: to the control that has the focus, from
// where a key the control does not use goes on to its window.

#include <gtest/gtest.h>
#include <initializer_list>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

namespace zenthar::testing {

/// Presses `key` in `window`: on its focused control, or on the window when nothing in it has the focus.
inline void pressIn(QWidget* window, Qt::Key key)
{
    QWidget* focused = window->focusWidget();
    QTest::keyClick(focused ? focused : window, key);
}

/// Presses Return and Escape with the focus on each of `controls` of `window` in turn (on buttons too):
/// the window stays open.
inline void expectTheDialogKeysLeaveTheWindowOpen(QWidget* window, std::initializer_list<const char*> controls)
{
    for (const char* name : controls) {
        QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(name));
        if (!control) {
            ADD_FAILURE() << "no control " << name;
            continue;
        }
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            control->setFocus(Qt::TabFocusReason);
            pressIn(window, key);
            EXPECT_TRUE(window->isVisible()) << QKeySequence(key).toString().toStdString() << " on " << name;
        }
    }
}

} // namespace zenthar::testing
