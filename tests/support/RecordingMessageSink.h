#pragma once

#include "ui/MessageSink.h"

#include <deque>
#include <functional>
#include <QString>
#include <vector>

namespace zenthar::testing {

/// A message sink that records every box instead of showing it. A question is recorded as a box of kind
/// Question and answered from `answers`, first to last; with none left it is answered No, which lets the
/// work go as it went before anything asked.
class RecordingMessageSink : public ui::MessageSink
{
public:
    struct Message
    {
        ui::MessageKind kind;
        QString text;
        bool operator==(const Message&) const = default;
    };

    void show(QWidget* parent, ui::MessageKind kind, const QString& text) override;
    ui::Answer ask(QWidget* parent, const QString& question) override;

    const std::vector<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    void clear() { m_messages.clear(); }

    /// Runs after each recorded box, where a real box would hand activation back to its window.
    std::function<void(QWidget* parent)> afterEach;
    /// The answers to the next questions, in order.
    std::deque<ui::Answer> answers;

private:
    std::vector<Message> m_messages;
};

} // namespace zenthar::testing
