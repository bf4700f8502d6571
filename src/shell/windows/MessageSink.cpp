/*
 * Puts errors, notices and questions before the player in modal message boxes. An error passes
 * from report to show as plain text, and show and ask both hand the activation back to the owning
 * window afterwards, if it is still visible.
 */
#include "shell/windows/MessageSink.h"

#include <QMessageBox>
#include <QPointer>

namespace zenthar::shell {

void MessageSink::report(QWidget* parent, const Error& error)
{
    // The full stop is added here, so an error's own text must come without one.
    show(parent, MessageKind::Error, QString::fromStdString(error.message()) + QLatin1Char('.'));
}

namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Question:
        return QMessageBox::Question;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void BoxMessageSink::show(QWidget* parent, MessageKind kind, const QString& text)
{
    QPointer<QWidget> owner = parent ? parent->window() : nullptr;
    QMessageBox box(iconOf(kind), QStringLiteral("Zenthar"), text, QMessageBox::Ok, owner);
    box.exec();
    if (owner && owner->isVisible())
        owner->activateWindow();
}

Answer BoxMessageSink::ask(QWidget* parent, const QString& question)
{
    QPointer<QWidget> owner = parent ? parent->window() : nullptr;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zenthar"), question,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    if (owner && owner->isVisible())
        owner->activateWindow();
    if (answer == QMessageBox::Yes)
        return Answer::Yes;
    if (answer == QMessageBox::No)
        return Answer::No;
    // Escape counts as Cancel, and so does whatever is neither Yes nor No: an unclear answer never
    // passes for consent.
    return Answer::Cancel;
}

} // namespace zenthar::shell
