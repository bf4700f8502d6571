#pragma once

#include <functional>
#include <optional>
#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QCoreApplication;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QValidator;
class QWidget;

namespace zenthar::ui {

/// How a caption is drawn. Without a colour the label keeps its style's text colour.
struct LabelStyle
{
    std::optional<QColor> colour {};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter; // a QLabel's own default
};

/// The contrast of two colours as text and background: from 1 (the same) to 21 (black on white), by the
/// relative luminance of each (WCAG 2).
double contrastRatio(const QColor& a, const QColor& b);

/// `designed` as a text colour on `background`. On a light background (and on any background for which the
/// designed colour reads well enough) it is `designed`; on a dark one it is the darkest lighter variant of
/// the same hue and saturation whose contrast against the background reaches 4.5:1.
QColor readableOn(const QColor& designed, const QColor& background);

/// Draws the text of `widget` (its palette's `role`: WindowText for a label's or a group's caption, Text for
/// a box's) in `designed`, made readable on what is drawn behind it: readableOn the colour the window
/// actually shows around the text, measured each time the widget is shown or the window's palette or style
/// changes (a notebook's page, a group's frame and a box's field are often not the window's colour). On a
/// light background the designed colour stays.
void setDesignedTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& designed);

/// The colour a widget was designed to draw its text in (setDesignedTextColour), if any.
std::optional<QColor> designedTextColour(const QWidget* widget);

/// A new label showing `text` drawn in `style`; `parent` owns it.
QLabel* styledLabel(const QString& text, const LabelStyle& style, QWidget* parent);
/// Gives an existing label the style's font, colour (readableOn the label's background) and alignment.
void applyLabelStyle(QLabel* label, const LabelStyle& style);

/// A new bold caption in the style's text colour; `parent` owns it.
QLabel* boldLabel(const QString& text, QWidget* parent, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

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

/// A new push button named `objectName` that calls `slot` of `receiver` when clicked; `parent` owns it.
template <typename Receiver, typename Slot>
QPushButton* pushButton(const QString& caption, const char* objectName, QWidget* parent, Receiver* receiver, Slot slot)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    QObject::connect(button, &QPushButton::clicked, receiver, slot);
    return button;
}

/// Presses `button` as its access key does: the focus moves to it first (takeFocus), then it is clicked.
void pressButton(QPushButton* button);

/// The dialog keys of a tool window (one that is no QDialog): Return and Enter press `onReturn`, or the
/// push button that has the focus when that is another one (pressButton); Escape runs `onEscape`. Without `onReturn`
/// Return and Enter press nothing; without `onEscape` Escape does nothing. A control that uses the key
/// itself (a list opening its entry, an open drop-down list) keeps it.
void dialogKeys(QWidget* window, QPushButton* onReturn, std::function<void()> onEscape = {});

/// Whether a key press with `modifiers` types its character into a box. A letter with Alt (where no access
/// key answered it) or with Ctrl is a command that missed, not text. Characters of the keyboard's third
/// level still type: AltGr, which X11 reports without a modifier (or as a group switch) and Windows as
/// Ctrl+Alt, and on macOS Option, which Qt reports as Alt (Command is Ctrl there).
bool modifiersType(Qt::KeyboardModifiers modifiers);

/// Makes every box of the program type nothing for a key press that modifiersType refuses; the key does
/// all else it does (Alt+Down still opens a list). Each program calls it once on its application.
void keepCommandKeysFromTyping(QCoreApplication& application);

/// The hourglass over every window of the program for as long as the object lives: around a write, which
/// may wait some seconds for a folder's lock that another program holds.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

/// Runs the leave actions (onFocusLeave) of the box that has the focus in `window`, as leaving it would,
/// without moving the focus: before a question about the design, so that what it asks about is the design
/// as leaving the box makes it.
void leaveFocusedBox(QWidget* window);

/// Moves the keyboard focus to `button` unless it has it already (a button pressed by its access key does
/// not take the focus by itself), so that the box being left runs its leave action before the button's.
/// In a window that is not active, where moving the focus tells the box nothing, that leave action is
/// run here (onFocusLeave), as leaving the box would run it.
void takeFocus(QPushButton* button);

/// Runs `action` each time the keyboard focus leaves `area` (a box, or a group and everything inside it)
/// for a widget outside it, whether or not anything was changed there. Focus that goes away with the whole
/// window (another window or a message box coming in front) or to a popup (a list opening) has not left:
/// the action runs when the user really moves on. Covers the widgets inside `area` when this is called.
void onFocusLeave(QWidget* area, std::function<void()> action);
/// The same, telling the action why the focus went (Qt::MouseFocusReason: a mouse press on the widget that
/// has it now).
void onFocusLeave(QWidget* area, std::function<void(Qt::FocusReason)> action);

/// Makes `box` drop control characters (below U+0020, and U+007F) typed or pasted into it, as a box whose
/// text names a file must: a TAB or line break pasted from elsewhere would become part of the name.
void dropControlCharacters(QLineEdit* box);

/// A new name box named `objectName`: a drop-down list of stored names whose text the user types. It takes
/// any name of up to `nameLength` characters that the record files' code page (Windows-1252) holds; more
/// characters, characters it lacks and control characters (below U+0020, and U+007F) are dropped as they
/// are typed or pasted. A name the program puts in the box (a stored one) is shown as it is. Return neither chooses an
/// entry nor adds the typed name to the list, and nothing completes a name from the list. It is as wide as
/// `nameLength` characters, however many names it lists, and its entries share one height, so that a list
/// of 65,535 names fills quickly.
QComboBox* nameBox(const QString& objectName, QWidget* parent, int nameLength);

/// Makes the keys that step through the closed list `list` (Up, Down, Page Up, Page Down, Home, End) pass
/// over the entries `allowed` refuses, to the next entry it allows in that direction; with none there the
/// list keeps its choice. An entry so reached is chosen as a user's pick is (the list's `activated`).
/// The open list and the mouse are left as they are.
void stepOverRefused(QComboBox* list, std::function<bool(int entry)> allowed);

/// Replaces the entries of `list` with `names` (UTF-8) in one go, without a signal. Qt then chooses the
/// first entry of a list that was empty; the caller sets the choice it wants.
void fillNames(QComboBox* list, const std::vector<std::string>& names);

/// A new figure box: a line edit the program writes and the user only reads. It is read-only, its text is
/// red (and bold when `bold`), and only a click enters it, so the Tab key passes it by. Starts empty.
QLineEdit* figureBox(const QString& objectName, QWidget* parent, bool bold = false);

/// The width at which `box` shows `text` whole in its own font: the text, the frame, the 2 pixels a line
/// edit keeps clear each side of its text and the pixel of the cursor after it, with a little to spare.
/// Measure after the box has its final font.
int widthToShow(const QLineEdit* box, const QString& text);
/// The same for the widest of `texts`.
int widthToShow(const QLineEdit* box, const QStringList& texts);

/// Which of a window's own size hints its designed size must reach.
enum class Fit
{
    SizeHint, // the size the layout would like
    MinimumSizeHint, // the least the layout needs: the window may be smaller than it would like
};

/// The designed size of `window`, grown in either direction where its layout needs more room, so that no
/// text is clipped.
QSize atLeastDesigned(const QWidget* window, QSize designed, Fit fit = Fit::SizeHint);

/// Resizes `window` to atLeastDesigned(window, designed, fit).
void resizeToAtLeast(QWidget* window, QSize designed, Fit fit = Fit::SizeHint);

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
