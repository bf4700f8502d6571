#pragma once

#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <string_view>

class QLineEdit;
class QWidget;

namespace zenthar::ui {

/// A text of the core (UTF-8) for a control.
inline QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// The entries of a list from the names of a core table, in table order.
template <typename Names>
QStringList entriesOf(const Names& names)
{
    QStringList entries;
    for (const auto& name : names)
        entries << qText(name);
    return entries;
}

/// A new push button named `objectName`, owned by `parent`, for a window that connects it later.
QPushButton* pushButton(const QString& caption, const char* objectName, QWidget* parent);

/// A new push button named `objectName` that calls `slot` of `receiver` when clicked; `parent` owns it.
template <typename Receiver, typename Slot>
QPushButton* pushButton(const QString& caption, const char* objectName, QWidget* parent, Receiver* receiver, Slot slot)
{
    QPushButton* button = pushButton(caption, objectName, parent);
    QObject::connect(button, &QPushButton::clicked, receiver, slot);
    return button;
}

/// A new figure box: a line edit the program writes and the user only reads. It is read-only, its text is
/// red (and bold when `bold`), and only a click enters it, so the Tab key passes it by. Starts empty.
QLineEdit* figureBox(const QString& objectName, QWidget* parent, bool bold = false);

} // namespace zenthar::ui
