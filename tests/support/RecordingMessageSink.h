#pragma once

#include "shell/windows/MessageSink.h"

#include <functional>
#include <QString>
#include <vector>

namespace zenthar::testing {

/// A message sink that records every box instead of showing it.
class RecordingMessageSink : public shell::MessageSink
{
public:
    struct Message
    {
        shell::MessageKind kind;
        QString text;
        bool operator==(const Message&) const = default;
    };

    void show(QWidget* parent, shell::MessageKind kind, const QString& text) override;

    const std::vector<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    void clear() { m_messages.clear(); }

    /// Runs after each recorded box, where a real box would hand activation back to its window.
    std::function<void(QWidget* parent)> afterEach;

private:
    std::vector<Message> m_messages;
};

} // namespace zenthar::testing
