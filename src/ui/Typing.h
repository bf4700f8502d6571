#pragma once

#include <QChar>
#include <QObject>
#include <QString>

class QComboBox;
class QCoreApplication;
class QKeyEvent;
class QLineEdit;
class QValidator;

namespace zenthar::ui {

/// Whether a key press with `modifiers` types its character into a box. A letter with Alt (where no access
/// key answered it) or with Ctrl is a command that missed, not text. Characters of the keyboard's third
/// level still type: AltGr, which X11 reports without a modifier (or as a group switch) and Windows as
/// Ctrl+Alt, and on macOS Option, which Qt reports as Alt (Command is Ctrl there).
bool modifiersType(Qt::KeyboardModifiers modifiers);

/// Makes every box of the program type nothing for a key press that modifiersType refuses; the key does
/// all else it does (Alt+Down still opens a list). Each program calls it once on its application.
void keepCommandKeysFromTyping(QCoreApplication& application);

/// Makes `box` drop control characters (below U+0020, and U+007F) typed or pasted into it, as a box whose
/// text names a file must: a TAB or line break pasted from elsewhere would become part of the name.
void dropControlCharacters(QLineEdit* box);

/// What a box takes of the characters typed into it. The dialog keys always pass whatever the rule
/// (Tab and Shift+Tab move the focus, Return, Enter and Escape go on to the window), and so do the keys
/// that type no character (arrows, Home, End, Delete, keys with modifiers only) and the platform's editing
/// commands (select all, copy, cut, paste, undo, redo), whatever control character their key press
/// carries.
struct TypingRule
{
    /// The characters the box takes; none when null. A key that types several characters passes only
    /// when the box takes each of them.
    bool (*accepts)(QChar) = nullptr;
    /// Whether Backspace passes: it types a character of its own, but it deletes one.
    bool takesBackspace = true;
};

/// The characters "0" to "9" (other scripts' digits are no number a box converts).
bool isAsciiDigit(QChar c);

/// A number box's rule: digits and Backspace.
inline constexpr TypingRule kNumberBoxTyping {.accepts = &isAsciiDigit, .takesBackspace = true};
/// A fixed list's rule: nothing typed reaches it (the arrow keys still pick).
inline constexpr TypingRule kFixedListTyping {.accepts = nullptr, .takesBackspace = false};

/// Whether `rule` lets the key press `key` through to its box.
bool passesKey(const TypingRule& rule, const QKeyEvent& key);

/// Whether `box` takes `text` put in whole in place of its selection (a paste or a drop): the rule takes
/// each of its characters, and the result keeps within the box's length limit. A text it does not take
/// is refused whole, never cut to what fits.
bool takesWhole(const TypingRule& rule, const QLineEdit& box, const QString& text);

/// A validator that takes only the digits "0" to "9" (an empty text too); `parent` owns it.
QValidator* digitsValidator(QObject* parent);

/// An event filter that applies a typing rule to the key presses of the widgets it watches; any number of
/// boxes may share one. In a line edit it also checks pasted and dropped texts whole (takesWhole), and a
/// click into the box or the focus arriving by Tab selects its whole text, so that what is typed replaces
/// the value. Every other event passes untouched.
class TypingFilter : public QObject
{
public:
    TypingFilter(TypingRule rule, QObject* parent)
        : QObject(parent)
        , m_rule(rule)
    { }

    /// Filters the key presses of `box` from now on.
    void watch(QObject* box) { box->installEventFilter(this); }
    /// Filters the key presses of a drop-down list, closed and with its popup open.
    void watchList(QComboBox* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TypingRule m_rule;
};

} // namespace zenthar::ui
