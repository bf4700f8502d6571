#include "support/RecordingMessageSink.h"

#include <QStringList>

namespace zenthar::testing {

void RecordingMessageSink::show(QWidget* parent, shell::MessageKind kind, const QString& text)
{
    m_messages.push_back({kind, text});
    if (afterEach)
        afterEach(parent);
}

QStringList RecordingMessageSink::texts() const
{
    QStringList out;
    for (const Message& message : m_messages)
        out << message.text;
    return out;
}

} // namespace zenthar::testing
