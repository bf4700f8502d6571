#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QString>
#include <QTest>
#include <QWidget>

/// Texts read as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zenthar::testing {

/// The action named `name` below `root`; fails the test when there is none.
inline QAction* actionNamed(QObject* root, const char* name)
{
    QAction* action = root->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << "no action " << name;
    return action;
}

/// The child of type T named `name` below `root`; fails the test when there is none.
template <typename T>
T* childNamed(QObject* root, const char* name)
{
    T* child = root->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << "no control " << name;
    return child;
}

/// Picks entry `index` of `list` with the mouse, as a user does: the click that opens the list takes the
/// focus, its popup shows, and a click on the entry closes it.
inline void pickWithMouse(QComboBox* list, int index)
{
    list->setFocus(Qt::MouseFocusReason);
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex item = list->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
}

} // namespace zenthar::testing
