#include "ui/Focus.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <utility>

namespace zenthar::ui {

namespace {

// Watches the widgets of one area for the focus going out of it.
class FocusLeaveWatcher : public QObject
{
public:
    FocusLeaveWatcher(QWidget* area, std::function<void(Qt::FocusReason)> action)
        : QObject(area)
        , m_area(area)
        , m_action(std::move(action))
    { }

    QWidget* area() const { return m_area; }
    /// Runs the action as the focus leaving the area would.
    void leave(Qt::FocusReason reason) { m_action(reason); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
            // By the time a widget hears that it lost the focus, the application names the widget that has it.
            const QWidget* now = QApplication::focusWidget();
            const bool stillInside = now && (now == m_area || m_area->isAncestorOf(now));
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !stillInside)
                m_action(reason);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_area;
    std::function<void(Qt::FocusReason)> m_action;
};

// Runs the leave actions of the areas that `focus` stands in and `next` does not, the innermost first, as
// moving the focus from the one to the other would.
void leaveFor(QWidget* focus, QWidget* next)
{
    for (QWidget* area = focus; area && !area->isWindow(); area = area->parentWidget()) {
        if (area == next || area->isAncestorOf(next))
            break;
        for (QObject* child : area->children()) {
            if (auto* watcher = dynamic_cast<FocusLeaveWatcher*>(child); watcher && watcher->area() == area)
                watcher->leave(Qt::OtherFocusReason);
        }
    }
}
// Return, Enter and Escape as they reach a tool window from the control with the focus.
class DialogKeys : public QObject
{
public:
    DialogKeys(QWidget* window, QPushButton* onReturn, std::function<void()> onEscape)
        : QObject(window)
        , m_window(window)
        , m_onReturn(onReturn)
        , m_onEscape(std::move(onEscape))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_onReturn) {
                auto* focused = qobject_cast<QPushButton*>(m_window->focusWidget());
                QPushButton* pressed = focused && focused->isEnabled() ? focused : m_onReturn.data();
                if (pressed && pressed->isVisible() && pressed->isEnabled()) {
                    takeFocus(pressed);
                    pressed->click();
                }
            }
            return true;
        case Qt::Key_Escape:
            if (m_onEscape)
                m_onEscape();
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    QWidget* m_window;
    QPointer<QPushButton> m_onReturn;
    std::function<void()> m_onEscape;
};
} // namespace

void pressButton(QPushButton* button)
{
    takeFocus(button);
    button->click();
}

void dialogKeys(QWidget* window, QPushButton* onReturn, std::function<void()> onEscape)
{
    window->installEventFilter(new DialogKeys(window, onReturn, std::move(onEscape)));
}
void leaveFocusedBox(QWidget* window)
{
    if (QWidget* focus = window->focusWidget())
        leaveFor(focus, window);
}

void takeFocus(QPushButton* button)
{
    if (button->hasFocus())
        return;
    // In a window that is not the active one (a question's box in front of it, the main window's menu in
    // use) the focus moves without a word to the box it leaves: its leave action runs here instead, so
    // that what the button does works on the design as leaving the box makes it.
    QWidget* window = button->window();
    if (QWidget* focus = window->focusWidget(); !window->isActiveWindow() && focus && focus != button)
        leaveFor(focus, button);
    button->setFocus(Qt::OtherFocusReason);
}

void onFocusLeave(QWidget* area, std::function<void()> action)
{
    onFocusLeave(area, [action = std::move(action)](Qt::FocusReason) { action(); });
}

void onFocusLeave(QWidget* area, std::function<void(Qt::FocusReason)> action)
{
    auto* watcher = new FocusLeaveWatcher(area, std::move(action));
    area->installEventFilter(watcher);
    for (QWidget* inside : area->findChildren<QWidget*>()) {
        if (!inside->isWindow() && inside->focusPolicy() != Qt::NoFocus)
            inside->installEventFilter(watcher);
    }
}

} // namespace zenthar::ui
