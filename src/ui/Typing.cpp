#include "ui/Typing.h"

#include <algorithm>
#include <iterator>
#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QValidator>

namespace zenthar::ui {

bool modifiersType(Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
#ifdef Q_OS_MACOS
    return !(held & (Qt::ControlModifier | Qt::MetaModifier));
#else
    return held == Qt::NoModifier || held == (Qt::ControlModifier | Qt::AltModifier);
#endif
}

namespace {

// Takes the text out of a key press that modifiersType refuses, before a box types it.
class CommandKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !takesText(watched))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().isEmpty() || modifiersType(key->modifiers()))
            return false;
        QKeyEvent silent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
            key->nativeModifiers(), QString(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &silent);
        event->setAccepted(silent.isAccepted());
        return true;
    }

private:
    static bool takesText(QObject* watched)
    {
        if (qobject_cast<QLineEdit*>(watched))
            return true;
        const auto* list = qobject_cast<QComboBox*>(watched);
        return list && list->isEditable();
    }
};

} // namespace

void keepCommandKeysFromTyping(QCoreApplication& application)
{
    application.installEventFilter(new CommandKeyFilter(&application));
}
namespace {

class NoControlCharacters : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int keptBeforeCursor = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const char16_t c = input[i].unicode();
            if (c < 0x20 || c == 0x7F)
                continue;
            kept.append(input[i]);
            if (i < pos)
                ++keptBeforeCursor;
        }
        if (kept.size() != input.size()) {
            input = kept;
            pos = keptBeforeCursor;
        }
        return Acceptable;
    }
};

} // namespace

void dropControlCharacters(QLineEdit* box)
{
    box->setValidator(new NoControlCharacters(box));
}
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

namespace {

// The editing commands of the platform: on most desktops their key presses carry a control character
// (Ctrl+A gives U+0001), which is no character typed into the box.
bool isEditingCommand(const QKeyEvent& key)
{
    static constexpr QKeySequence::StandardKey kCommands[]
        = {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
            QKeySequence::Redo, QKeySequence::Deselect, QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
            QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine};
    return std::any_of(std::begin(kCommands), std::end(kCommands),
        [&key](QKeySequence::StandardKey command) { return key.matches(command); });
}

} // namespace

bool passesKey(const TypingRule& rule, const QKeyEvent& key)
{
    if (isEditingCommand(key))
        return true;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    // Delete types no character, though some platforms give its key press the DEL character as text.
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Backspace:
        return rule.takesBackspace;
    default:
        break;
    }
    const QString text = key.text();
    if (text.isEmpty())
        return true;
    return rule.accepts && std::all_of(text.begin(), text.end(), rule.accepts);
}

bool takesWhole(const TypingRule& rule, const QLineEdit& box, const QString& text)
{
    if (!rule.accepts || !std::all_of(text.begin(), text.end(), rule.accepts))
        return false;
    return box.text().size() - box.selectedText().size() + text.size() <= box.maxLength();
}

QValidator* digitsValidator(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

void TypingFilter::watchList(QComboBox* list)
{
    watch(list);
    watch(list->view());
}

bool TypingFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!passesKey(m_rule, *key))
            return true;
        if (box && !box->isReadOnly() && key->matches(QKeySequence::Paste))
            return !takesWhole(m_rule, *box, QGuiApplication::clipboard()->text());
        break;
    }
    case QEvent::FocusIn:
        if (box) {
            const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
            // The click that brought the focus goes on to place the cursor: select after it, as a spin box
            // does.
            if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
        break;
    case QEvent::MouseButtonRelease:
        // X11's middle button pastes the selection.
        if (box && !box->isReadOnly() && static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection())
            return !takesWhole(m_rule, *box, QGuiApplication::clipboard()->text(QClipboard::Selection));
        break;
    case QEvent::Drop:
        if (box) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!takesWhole(m_rule, *box, drop->mimeData()->text())) {
                drop->ignore();
                return true;
            }
        }
        break;
    case QEvent::ContextMenu:
        if (box) {
            // The box's own menu, with Paste only for a text the box takes.
            QMenu* menu = box->createStandardContextMenu();
            menu->setAttribute(Qt::WA_DeleteOnClose);
            // The line edit's menu names its actions only by their captions ("&Paste", then the shortcut).
            const bool takes = !box->isReadOnly() && takesWhole(m_rule, *box, QGuiApplication::clipboard()->text());
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith(QLatin1String("&Paste")))
                    action->setEnabled(takes);
            }
            menu->popup(static_cast<const QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zenthar::ui
