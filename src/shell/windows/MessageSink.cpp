#include "shell/windows/MessageSink.h"

#include <QMessageBox>
#include <QPointer>

namespace zenthar::shell {

void MessageSink::report(QWidget* parent, const Error& error)
{
    show(parent, MessageKind::Error, QString::fromStdString(error.message()) + QLatin1Char('.'));
}

void BoxMessageSink::show(QWidget* parent, MessageKind kind, const QString& text)
{
    QPointer<QWidget> owner = parent ? parent->window() : nullptr;
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information,
        QStringLiteral("Zenthar"), text, QMessageBox::Ok, owner);
    box.exec();
    if (owner && owner->isVisible())
        owner->activateWindow();
}

} // namespace zenthar::shell
