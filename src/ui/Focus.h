#pragma once

#include <functional>
#include <QObject>

class QPushButton;
class QWidget;

namespace zenthar::ui {

/// Presses `button` as its access key does: the focus moves to it first (takeFocus), then it is clicked.
void pressButton(QPushButton* button);

/// The dialog keys of a tool window (one that is no QDialog): Return and Enter press `onReturn`, or the
/// push button that has the focus when that is another one (pressButton); Escape runs `onEscape`. Without `onReturn`
/// Return and Enter press nothing; without `onEscape` Escape does nothing. A control that uses the key
/// itself (a list opening its entry, an open drop-down list) keeps it.
void dialogKeys(QWidget* window, QPushButton* onReturn, std::function<void()> onEscape = {});

/// Runs the leave actions (onFocusLeave) of the box that has the focus in `window`, as leaving it would,
/// without moving the focus: before a question about the design, so that what it asks about is the design
/// as leaving the box makes it.
void leaveFocusedBox(QWidget* window);

/// Moves the keyboard focus to `button` unless it has it already (a button pressed by its access key does
/// not take the focus by itself), so that the box being left runs its leave action before the button's.
/// In a window that is not active, where moving the focus tells the box nothing, that leave action is
/// run here (onFocusLeave), as leaving the box would run it.
void takeFocus(QPushButton* button);

/// Runs `action` each time the keyboard focus leaves `area` (a box, or a group and everything inside it)
/// for a widget outside it, whether or not anything was changed there. Focus that goes away with the whole
/// window (another window or a message box coming in front) or to a popup (a list opening) has not left:
/// the action runs when the user really moves on. Covers the widgets inside `area` when this is called.
void onFocusLeave(QWidget* area, std::function<void()> action);
/// The same, telling the action why the focus went (Qt::MouseFocusReason: a mouse press on the widget that
/// has it now).
void onFocusLeave(QWidget* area, std::function<void(Qt::FocusReason)> action);

} // namespace zenthar::ui
