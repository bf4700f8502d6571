#include "ui/BusyCursor.h"

#include <QApplication>

namespace zenthar::ui {

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace zenthar::ui
