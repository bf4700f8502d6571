#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace zenthar::testing {

/// Hands each message box of the program's own that comes up modal, once, to `answer`, which closes it:
/// for tests of the real boxes, which block until they are answered.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(std::function<void(QMessageBox*)> answer)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, answer = std::move(answer)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box deleted and the next one made at its address are two boxes: the pointer forgets the first.
            if (!box || !box->isVisible() || box == m_answered)
                return;
            m_answered = box;
            answer(box);
        });
        m_poll.start();
    }

private:
    QTimer m_poll;
    QPointer<QMessageBox> m_answered;
};

/// Closes any modal box still open after five seconds, so that a test whose answerer missed its box fails
/// instead of waiting for ever.
class BoxWatchdog
{
public:
    BoxWatchdog()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a message box was left unanswered";
                box->close();
            }
        });
        m_timer.start(5000);
    }

private:
    QTimer m_timer;
};

} // namespace zenthar::testing
