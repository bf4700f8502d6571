/*
 * Stands in for real message boxes in tests: ask goes through show, so a question joins the same
 * list and runs afterEach before its answer is taken.
 */
#include "support/RecordingMessageSink.h"

#include <QStringList>

namespace zenthar::testing {

void RecordingMessageSink::show(QWidget* parent, ui::MessageKind kind, const QString& text)
{
    m_messages.push_back({kind, text});
    if (afterEach)
        afterEach(parent);
}

ui::Answer RecordingMessageSink::ask(QWidget* parent, const QString& question)
{
    show(parent, ui::MessageKind::Question, question);
    // Looked at after show, so an afterEach callback can still queue the answer to this very
    // question.
    if (answers.empty())
        return ui::Answer::No;
    const ui::Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

QStringList RecordingMessageSink::texts() const
{
    QStringList out;
    for (const Message& message : m_messages)
        out << message.text;
    return out;
}

} // namespace zenthar::testing
