#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

/// Texts read as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zenthar::testing {

/// Types `keys` over the whole text of a line edit that has the focus, as a user who selects it all and
/// types; empty keys delete the text. The box is not left.
inline void typeOverText(QLineEdit* edit, const QString& keys)
{
    edit->selectAll();
    if (keys.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, keys);
}

/// Clicks into a line edit, which enters it, and types `keys` over its text; the box is not left.
inline void typeInto(QLineEdit* edit, const QString& keys)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    typeOverText(edit, keys);
}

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
