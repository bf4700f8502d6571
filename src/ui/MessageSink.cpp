#include "ui/MessageSink.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>

namespace zenthar::ui {

void MessageSink::report(QWidget* parent, const Error& error)
{
    show(parent, MessageKind::Error, QString::fromStdString(error.message()) + QLatin1Char('.'));
}

void MessageSink::noticeOnce(QWidget* parent, const QString& text)
{
    if (m_noticed.contains(text))
        return;
    m_noticed.insert(text);
    information(parent, text);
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

// The window manager draws the title in a bar of its own, beside an icon and three buttons: a box only as
// wide as its text cuts a short title ("Ze… ar"). The box is made wide enough for the title in a bold
// font a little larger than the program's, with room for four square buttons as tall as its line.
void makeRoomForTheTitle(QMessageBox& box)
{
    const int width = titleRoom(&box);
    // A message box sets its own minimum width from its texts; a spacer across its grid widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
            grid->columnCount());
}

} // namespace

int titleRoom(const QWidget* window)
{
    QFont titleFont = window->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    const QFontMetrics metrics(titleFont);
    return metrics.horizontalAdvance(window->windowTitle()) + 4 * (metrics.height() + 8) + 48;
}

void BoxMessageSink::show(QWidget* parent, MessageKind kind, const QString& text)
{
    QPointer<QWidget> owner = parent ? parent->window() : nullptr;
    QMessageBox box(iconOf(kind), QStringLiteral("Zenthar"), text, QMessageBox::Ok, owner);
    makeRoomForTheTitle(box);
    const OpenBox open(m_open);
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
    makeRoomForTheTitle(box);
    const OpenBox open(m_open);
    const int answer = box.exec();
    if (owner && owner->isVisible())
        owner->activateWindow();
    if (answer == QMessageBox::Yes)
        return Answer::Yes;
    if (answer == QMessageBox::No)
        return Answer::No;
    return Answer::Cancel;
}

} // namespace zenthar::ui
