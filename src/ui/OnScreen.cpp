#include "ui/OnScreen.h"

#include <algorithm>
#include <optional>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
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
    OnScreen(QWidget* window, QWidget* inside)
        : QObject(window)
        , m_window(window)
        , m_inside(inside)
    {
        window->installEventFilter(this);
        inside->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
            fit();
            // Contents that grew before the window was first shown (a document opened into it) count too.
            m_needed = {};
            grow();
        } else if (watched == m_inside && event->type() == QEvent::LayoutRequest && m_window->isVisible()) {
            // Once the contents have been laid out anew.
            QTimer::singleShot(0, this, &OnScreen::grow);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The room the window has on its screen, inside its frame.
    std::optional<QRect> available() const
    {
        const QScreen* screen = m_window->screen();
        if (!screen)
            return std::nullopt;
        return screen->availableGeometry();
    }
    QSize room(const QRect& available) const
    {
        return (available.size() - frameRoom(m_window)).expandedTo(QSize(100, 100));
    }

    // The size the contents ask for at the window's width: a wrapped text is as tall as its lines are there.
    QSize needed() const
    {
        const QSize least = m_inside->minimumSizeHint();
        const QSize hint = m_inside->sizeHint().expandedTo(least);
        if (!m_inside->hasHeightForWidth())
            return hint;
        // Wrapped texts take the width there is: the contents need only their least width. Their height is
        // taken where a scroll bar would narrow them, as the scroll area weighs whether it needs one.
        const int narrowed = m_window->width() - m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        return {least.width(), std::max(m_inside->heightForWidth(narrowed), least.height())};
    }

    void fit()
    {
        const std::optional<QRect> screen = available();
        if (!screen)
            return;
        const QSize room = this->room(*screen);
        const QSize size = m_window->size();
        if (size.width() <= room.width() && size.height() <= room.height())
            return;
        // A window of fixed size (a dialog's frame) may be made as small as the screen, and scrolls.
        m_window->setMinimumSize(m_window->minimumSize().boundedTo(room));
        m_window->resize(size.boundedTo(room));
        // Placed where its frame is on the screen, centred where there is room to spare.
        const QSize outer = m_window->size() + frameRoom(m_window);
        const int x = screen->left() + std::max(0, (screen->width() - outer.width()) / 2);
        const int y = screen->top() + std::max(0, (screen->height() - outer.height()) / 2);
        m_window->move(x, y);
    }

    // Contents that grew while the window is shown (a notice that appeared, a text that wraps to another line)
    // make the window as much larger as the screen allows, rather than hiding behind a scroll bar. A window
    // the player made smaller stays so while its contents keep their size.
    void grow()
    {
        const std::optional<QRect> screen = available();
        if (!screen || !m_window->isVisible()
            || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QSize wanted = needed();
        QSize size = m_window->size();
        if (wanted.width() > m_needed.width())
            size.setWidth(std::max(size.width(), wanted.width()));
        if (wanted.height() > m_needed.height())
            size.setHeight(std::max(size.height(), wanted.height()));
        m_needed = wanted;
        size = size.boundedTo(room(*screen)).expandedTo(m_window->size());
        if (size == m_window->size())
            return;
        m_window->resize(size);
        // Kept on the screen: moved up or left where the larger frame would leave it.
        const QSize outer = size + frameRoom(m_window);
        const QPoint at = m_window->pos();
        m_window->move(std::max(screen->left(), std::min(at.x(), screen->right() + 1 - outer.width())),
            std::max(screen->top(), std::min(at.y(), screen->bottom() + 1 - outer.height())));
    }

    QWidget* m_window;
    QWidget* m_inside;
    QSize m_needed;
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
    new OnScreen(window, inside);
}

} // namespace zenthar::ui
