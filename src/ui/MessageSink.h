#pragma once

#include "records/Error.h"

#include <QSet>
#include <QString>
#include <utility>

class QWidget;

namespace zenthar::ui {

enum class MessageKind
{
    Error, // an error that ended an event handler, or a refusal: stop icon
    Information, // a confirmation such as "Record saved."
    Question, // a question answered Yes, No or Cancel, such as "Save changes to Lancer?"
};

/// The player's answer to a three-way question. Cancel also stands for a box closed without an answer.
enum class Answer
{
    Yes,
    No,
    Cancel,
};

/// Where every window sends its message boxes. The program's sink shows modal boxes titled "Zenthar"
/// with one OK button; a test's sink records them, so no test ever waits on a box.
class MessageSink
{
public:
    virtual ~MessageSink() = default;
    /// Shows `text` as it stands. Returns when the user has dismissed the box.
    virtual void show(QWidget* parent, MessageKind kind, const QString& text) = 0;
    /// Asks `question` with the answers Yes, No and Cancel, and returns when the user has answered.
    virtual Answer ask(QWidget* parent, const QString& question) = 0;

    void error(QWidget* parent, const QString& text) { show(parent, MessageKind::Error, text); }
    void information(QWidget* parent, const QString& text) { show(parent, MessageKind::Information, text); }
    /// An error that ends a handler: its message followed by a full stop.
    void report(QWidget* parent, const Error& error);
    /// Shows `text` as information the first time it is asked for, and never again while the sink lives.
    void noticeOnce(QWidget* parent, const QString& text);
    /// Whether one of the sink's boxes is up: from its showing until its event loop has ended, including the
    /// events that loop still handles after the box was answered. Work that must not run under a handler (a
    /// tool window replaced) waits for none to be up.
    virtual bool boxOpen() const { return false; }

private:
    QSet<QString> m_noticed;
};

/// Runs `handler` and reports an Error it throws; the handler stops at the failing step. Returns whether
/// the handler ran to its end.
template <typename Handler>
bool guarded(MessageSink& sink, QWidget* parent, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const Error& error) {
        sink.report(parent, error);
        return false;
    }
}

/// How wide a window must be for the window manager to show its whole title: the title in a bold font a
/// little larger than the window's, beside the icon and buttons of a title bar.
int titleRoom(const QWidget* window);

/// The program's sink: modal QMessageBoxes. When a box closes, activation goes back to the window that
/// raised it, as on a desktop where the box's owner becomes active again. A question shows a question
/// icon and the buttons Yes (the default), No and Cancel; Escape or the close box answer Cancel.
class BoxMessageSink : public MessageSink
{
public:
    void show(QWidget* parent, MessageKind kind, const QString& text) override;
    Answer ask(QWidget* parent, const QString& question) override;
    bool boxOpen() const override { return m_open > 0; }

private:
    // Counts a box as up for as long as it lives.
    struct OpenBox
    {
        explicit OpenBox(int& open)
            : m_count(open)
        {
            ++m_count;
        }
        ~OpenBox() { --m_count; }
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;
        int& m_count;
    };
    int m_open = 0;
};

} // namespace zenthar::ui
