#pragma once

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QString>
#include <QWidget>
#include <ostream>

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

} // namespace zenthar::testing
