#pragma once

#include <QString>

class QWidget;

namespace zenthar::ui {

/// Makes the program's windows read as they should by a screen reader, through Qt's accessibility
/// interfaces: a drop-down list is announced by its accessible name (where it has one) and its entry as its
/// value, where Qt on Linux and macOS would announce the entry alone; a tool window is a window (or a
/// dialog) named by its title, where Qt would report a plain container. Call it once, after the
/// QApplication is made and before the first window is shown; calling it again does no harm.
void installAccessibleInterfaces();

/// Names `control` for a screen reader. An editable list's own text box takes the name too, since that
/// box is what has the keyboard focus while the list has it.
void nameForScreenReader(QWidget* control, const QString& name);

/// Names `widget` for a screen reader and makes the name known as a change (QAccessible::NameChanged),
/// also when it is the same as before: a new result (a die rolled again to the same value) is news.
void announceName(QWidget* widget, const QString& name);

} // namespace zenthar::ui
