#pragma once

#include <QListWidget>
#include <QTest>

namespace zenthar::testing {

/// Clicks the line `item` of `list` as the mouse does.
inline void clickItem(QListWidget* list, QListWidgetItem* item)
{
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

/// Double-clicks the line `item` of `list`. A real double-click arrives as a click followed by the
/// double-click event; QTest's double-click on a widget sends the second part only.
inline void doubleClickItem(QListWidget* list, QListWidgetItem* item)
{
    clickItem(list, item);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

} // namespace zenthar::testing
