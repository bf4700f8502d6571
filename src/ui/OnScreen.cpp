#include "ui/OnScreen.h"

#include <algorithm>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace zenthar::ui {

namespace {

// A scroll area that asks for all the room its contents would like, where Qt's asks for at most a few
// dozen lines, and needs little: the window may be smaller than its contents.
class WindowContents : public QScrollArea
{
public:
    explicit WindowContents(QWidget* parent)
        : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("windowContents"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // Scrolling follows the focus; the area itself is no stop of the Tab key.
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override
    {
        return widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QScrollArea::sizeHint();
    }
};

// The room a window manager's frame takes around a window; before the window was ever mapped, a guess of a
// title bar and a thin border.
QSize frameRoom(const QWidget* window)
{
    const QSize measured = window->frameGeometry().size() - window->geometry().size();
    if (window->testAttribute(Qt::WA_WState_Created) && !measured.isEmpty())
        return measured;
    return QSize(8, 38);
}

class OnScreen : public QObject
{
public:
    explicit OnScreen(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous())
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        const QScreen* screen = m_window->screen();
        if (!screen)
            return;
        const QRect available = screen->availableGeometry();
        const QSize frame = frameRoom(m_window);
        const QSize room = (available.size() - frame).expandedTo(QSize(100, 100));
        const QSize size = m_window->size();
        if (size.width() <= room.width() && size.height() <= room.height())
            return;
        // A window of fixed size (a dialog's frame) may be made as small as the screen, and scrolls.
        m_window->setMinimumSize(m_window->minimumSize().boundedTo(room));
        m_window->resize(size.boundedTo(room));
        // Placed where its frame is on the screen, centred where there is room to spare.
        const QSize outer = m_window->size() + frame;
        const int x = available.left() + std::max(0, (available.width() - outer.width()) / 2);
        const int y = available.top() + std::max(0, (available.height() - outer.height()) / 2);
        m_window->move(x, y);
    }

    QWidget* m_window;
};

} // namespace

void keepOnScreen(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!layout)
        return;
    // The contents widget is made inside the window, so that moving the controls into it keeps them in
    // the window's focus chain in their order: the Tab key visits them as before.
    auto* contents = new WindowContents(window);
    auto* inside = new QWidget(window);
    inside->setObjectName(QStringLiteral("windowInside"));
    inside->setLayout(layout); // takes the layout and its widgets from the window
    contents->setWidget(inside);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(contents);
    new OnScreen(window);
}

} // namespace zenthar::ui
