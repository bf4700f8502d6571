#include "ui/UnsavedWork.h"

#include "ui/MessageSink.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zenthar::ui {

ShownDesign::ShownDesign(QWidget* window, QComboBox* nameBox)
    : m_window(window)
    , m_nameBox(nameBox)
{
    // A name the editor writes itself (a pick, a relist) is no change of the player's.
    QObject::connect(nameBox->lineEdit(), &QLineEdit::textEdited, window, [this](const QString& text) {
        if (m_stored)
            m_typedName = text;
        showModified();
    });
    // The window's title carries the platform's mark of unsaved changes while the design differs from the
    // file's, whichever control changed it. The read-only figure boxes change only with the boxes they are
    // worked out from, and are no part of the design.
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (box != nameBox->lineEdit() && !box->isReadOnly())
            QObject::connect(box, &QLineEdit::textChanged, window, [this] { showModified(); });
    }
    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        if (list != nameBox)
            QObject::connect(list, &QComboBox::currentIndexChanged, window, [this] { showModified(); });
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isCheckable())
            QObject::connect(button, &QAbstractButton::toggled, window, [this] { showModified(); });
    }
}

void ShownDesign::showModified()
{
    m_window->setWindowModified(changed());
}

QStringList ShownDesign::values() const
{
    // Snapshots are compared position by position, so a control added or removed after markStored
    // also reads as a change.
    QStringList shown;
    for (const QLineEdit* box : m_window->findChildren<QLineEdit*>()) {
        // Read-only boxes show the figures the rules work out; the name box's own line is the name.
        if (!box->isReadOnly() && box != m_nameBox->lineEdit())
            shown << box->text();
    }
    for (const QComboBox* list : m_window->findChildren<QComboBox*>()) {
        if (list != m_nameBox)
            shown << QString::number(list->currentIndex());
    }
    for (const QAbstractButton* button : m_window->findChildren<QAbstractButton*>()) {
        if (button->isCheckable())
            shown << QString::number(button->isChecked() ? 1 : 0);
    }
    return shown;
}

void ShownDesign::markStored()
{
    m_stored = values();
    m_storedName = m_nameBox->currentText();
    m_typedName.reset();
    showModified();
}

void ShownDesign::forget()
{
    m_stored.reset();
    m_typedName.reset();
    showModified();
}

void ShownDesign::markUnsaved()
{
    // No window shows no values at all: an empty list never equals what it shows.
    m_stored = QStringList();
    m_storedName = m_nameBox->currentText();
    m_typedName.reset();
    showModified();
}

bool ShownDesign::changed() const
{
    if (!m_stored)
        return false;
    // Typing the stored name back in undoes a name change.
    return (m_typedName && *m_typedName != m_storedName) || values() != *m_stored;
}

QString ShownDesign::name() const
{
    return m_typedName.value_or(m_storedName);
}

void ShownDesign::showNameAgain(int index)
{
    const QString shown = name();
    const QSignalBlocker blocker(m_nameBox);
    m_nameBox->setCurrentIndex(index);
    // Must follow setCurrentIndex, which puts the entry's own text into the edit box.
    m_nameBox->setEditText(shown);
}

bool ShownDesign::settle(MessageSink& messages, QWidget* parent, const std::function<void()>& save)
{
    if (!changed())
        return true;
    switch (messages.ask(parent, QStringLiteral("Save changes to %1?").arg(name()))) {
    case Answer::Yes:
        save();
        // A save that did not reach markStored leaves the design changed, so the discard is
        // refused.
        return !changed();
    case Answer::No:
        forget();
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

bool ShownDesign::settleBeforePick(std::uint32_t position, int picked, const std::function<bool()>& settle)
{
    if (!changed())
        return true;
    // The question, and a save, are about the design shown under its own name.
    const bool listed = position <= static_cast<std::uint32_t>(m_nameBox->count());
    // Positions count from 1 and list indexes from 0: with 5 entries, position 3 selects index 2
    // and position 6 gives -1.
    showNameAgain(listed ? static_cast<int>(position) - 1 : -1);
    if (!settle())
        return false;
    const QSignalBlocker blocker(m_nameBox);
    m_nameBox->setCurrentIndex(picked);
    return true;
}

} // namespace zenthar::ui
