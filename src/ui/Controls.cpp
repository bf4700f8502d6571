#include "ui/Controls.h"

#include "records/Win1252.h"

#include <algorithm>
#include <cmath>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QValidator>
#include <QVariant>
#include <QWidget>
#include <utility>

namespace zenthar::ui {

namespace {

// Watches the widgets of one area for the focus going out of it.
class FocusLeaveWatcher : public QObject
{
public:
    FocusLeaveWatcher(QWidget* area, std::function<void(Qt::FocusReason)> action)
        : QObject(area)
        , m_area(area)
        , m_action(std::move(action))
    { }

    QWidget* area() const { return m_area; }
    /// Runs the action as the focus leaving the area would.
    void leave(Qt::FocusReason reason) { m_action(reason); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
            // By the time a widget hears that it lost the focus, the application names the widget that has it.
            const QWidget* now = QApplication::focusWidget();
            const bool stillInside = now && (now == m_area || m_area->isAncestorOf(now));
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !stillInside)
                m_action(reason);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_area;
    std::function<void(Qt::FocusReason)> m_action;
};

// Runs the leave actions of the areas that `focus` stands in and `next` does not, the innermost first, as
// moving the focus from the one to the other would.
void leaveFor(QWidget* focus, QWidget* next)
{
    for (QWidget* area = focus; area && !area->isWindow(); area = area->parentWidget()) {
        if (area == next || area->isAncestorOf(next))
            break;
        for (QObject* child : area->children()) {
            if (auto* watcher = dynamic_cast<FocusLeaveWatcher*>(child); watcher && watcher->area() == area)
                watcher->leave(Qt::OtherFocusReason);
        }
    }
}

// The stepping keys of a closed list that passes over refused entries.
class RefusedEntrySkipper : public QObject
{
public:
    RefusedEntrySkipper(QComboBox* list, std::function<bool(int)> allowed)
        : QObject(list)
        , m_list(list)
        , m_allowed(std::move(allowed))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || watched != m_list)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->modifiers() & Qt::AltModifier) // Alt+Down and Alt+Up open and close the list
            return QObject::eventFilter(watched, event);
        int from = m_list->currentIndex();
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            step = 1;
            break;
        case Qt::Key_Home:
            from = -1;
            step = 1;
            break;
        case Qt::Key_End:
            from = m_list->count();
            step = -1;
            break;
        default:
            return QObject::eventFilter(watched, event);
        }
        for (int entry = from + step; entry >= 0 && entry < m_list->count(); entry += step) {
            if (m_list->model()->flags(m_list->model()->index(entry, m_list->modelColumn())) & Qt::ItemIsEnabled
                && m_allowed(entry)) {
                if (entry != m_list->currentIndex()) {
                    m_list->setCurrentIndex(entry);
                    emit m_list->activated(entry);
                }
                break;
            }
        }
        return true;
    }

private:
    QComboBox* m_list;
    std::function<bool(int)> m_allowed;
};

// Return, Enter and Escape as they reach a tool window from the control with the focus.
class DialogKeys : public QObject
{
public:
    DialogKeys(QWidget* window, QPushButton* onReturn, std::function<void()> onEscape)
        : QObject(window)
        , m_window(window)
        , m_onReturn(onReturn)
        , m_onEscape(std::move(onEscape))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_onReturn) {
                auto* focused = qobject_cast<QPushButton*>(m_window->focusWidget());
                QPushButton* pressed = focused && focused->isEnabled() ? focused : m_onReturn.data();
                if (pressed && pressed->isVisible() && pressed->isEnabled()) {
                    takeFocus(pressed);
                    pressed->click();
                }
            }
            return true;
        case Qt::Key_Escape:
            if (m_onEscape)
                m_onEscape();
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    QWidget* m_window;
    QPointer<QPushButton> m_onReturn;
    std::function<void()> m_onEscape;
};

// Return and Enter in a name box.
class NameBoxKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// What a name box takes: the characters the record file's code page holds. Anything else typed or pasted is
// dropped as it arrives, so the box always shows the name that will be stored.
// The line of a name box. It tells its validator whether the text changes by the player's hand (a key, an
// input method, a paste by key, menu, middle button or drop) or because the program puts a name there.
class NameLine : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    bool changingByHand() const { return m_byHand > 0; }

protected:
    void keyPressEvent(QKeyEvent* event) override { byHand([&] { QLineEdit::keyPressEvent(event); }); }
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        byHand([&] { QLineEdit::inputMethodEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override { byHand([&] { QLineEdit::mouseReleaseEvent(event); }); }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        byHand([&] { QLineEdit::contextMenuEvent(event); });
    }
    void dropEvent(QDropEvent* event) override { byHand([&] { QLineEdit::dropEvent(event); }); }

private:
    template <typename Action>
    void byHand(Action&& action)
    {
        ++m_byHand;
        struct Done
        {
            int& count;
            ~Done() { --count; }
        } done {m_byHand};
        action();
    }

    int m_byHand = 0;
};

class StorableNameValidator : public QValidator
{
public:
    StorableNameValidator(QObject* parent, const NameLine* line)
        : QValidator(parent)
        , m_line(line)
    { }

    State validate(QString& input, int& pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int keptBeforeCursor = 0;
        for (qsizetype i = 0; i < input.size();) {
            const bool pair = input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate();
            const qsizetype length = pair ? 2 : 1;
            const char32_t character
                = pair ? QChar::surrogateToUcs4(input[i], input[i + 1]) : char32_t {input[i].unicode()};
            // Control characters typed or pasted (a TAB or line break from elsewhere) would reach the file and
            // break the lists and tables that show the name, while the box shows them as spaces. A stored name
            // the program shows keeps them: it is written back as it was unless the player edits it.
            const bool control = (character < 0x20 || character == 0x7F) && m_line->changingByHand();
            if (!control && records::win1252Holds(character)) {
                kept.append(QStringView(input).mid(i, length));
                if (i < pos)
                    keptBeforeCursor += static_cast<int>(length);
            }
            i += length;
        }
        if (kept.size() != input.size()) {
            input = kept;
            pos = keptBeforeCursor;
        }
        return Acceptable;
    }

private:
    const NameLine* m_line;
};

} // namespace

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

constexpr double kReadableContrast = 4.5;

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& designed, const QColor& background)
{
    if (background.toHsl().lightnessF() >= 0.5 || contrastRatio(designed, background) >= kReadableContrast)
        return designed;
    // Lighter in steps of the same hue and saturation; white at the end reads on any dark background.
    const QColor hsl = designed.toHsl();
    for (int lightness = hsl.lightness() + 1; lightness <= 255; ++lightness) {
        const QColor lighter = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness, hsl.alpha());
        if (contrastRatio(lighter, background) >= kReadableContrast)
            return lighter.toRgb();
    }
    return QColor(Qt::white);
}

QLabel* styledLabel(const QString& text, const LabelStyle& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    applyLabelStyle(label, style);
    return label;
}

namespace {

constexpr const char* kDesignedColour = "zentharDesignedTextColour";
constexpr const char* kDesignedRole = "zentharDesignedTextRole";

// The part of `widget` its text is drawn on: a group's title, or the widget's contents.
QRect textArea(const QWidget* widget)
{
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.textAlignment = group->alignment();
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    }
    return widget->contentsRect();
}

// The colour that covers most of `area` of `image`: the background the text stands on.
QColor mostCommonColour(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb common = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    }
    return most < 0 ? QColor() : QColor::fromRgb(common);
}

void showDesignedColour(QWidget* widget, const QColor& background)
{
    const auto role = static_cast<QPalette::ColorRole>(widget->property(kDesignedRole).toInt());
    const QColor colour = readableOn(widget->property(kDesignedColour).value<QColor>(), background);
    if (widget->palette().color(role) == colour && widget->palette().isBrushSet(QPalette::Active, role))
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Measures what each text of designed colour stands on, as the window draws it, and keeps the text
// readable there. Runs once the event loop is free after a window, or a part of it, was shown, or the
// window's palette or style changed.
class DesignedColours : public QObject
{
public:
    static DesignedColours& instance()
    {
        static auto* colours = new DesignedColours(qApp);
        return *colours;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::PaletteChange || type == QEvent::StyleChange)
            && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // A part shown (a notebook's page) is measured with its window; palettes and styles are the
            // window's to change.
            if (type == QEvent::Show || widget->isWindow())
                schedule(widget->window());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit DesignedColours(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

    void schedule(QWidget* window)
    {
        if (m_pending.contains(window))
            return;
        const bool designed = std::any_of(m_widgets.cbegin(), m_widgets.cend(),
            [window](const QPointer<QWidget>& widget) { return widget && widget->window() == window; });
        if (!designed)
            return;
        m_pending.append(window);
        QTimer::singleShot(0, this, [this, guarded = QPointer<QWidget>(window)] {
            m_pending.removeAll(guarded.data());
            if (guarded && guarded->isVisible())
                measure(guarded);
        });
    }

    void measure(QWidget* window)
    {
        const QImage drawn = window->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        m_widgets.removeIf([](const QPointer<QWidget>& widget) { return widget.isNull(); });
        for (const QPointer<QWidget>& widget : m_widgets) {
            if (widget->window() != window || !widget->isVisible())
                continue;
            const QRect area = textArea(widget);
            const QRect onWindow(widget->mapTo(window, area.topLeft()), area.size());
            const QRect pixels(
                (QRectF(onWindow).topLeft() * ratio).toPoint(), (QSizeF(onWindow.size()) * ratio).toSize());
            const QColor background = mostCommonColour(drawn, pixels);
            if (background.isValid())
                showDesignedColour(widget, background);
        }
    }

public:
    void add(QWidget* widget)
    {
        if (!m_widgets.contains(widget))
            m_widgets.append(widget);
        if (widget->isVisible())
            schedule(widget->window());
    }

private:
    QList<QPointer<QWidget>> m_widgets;
    QList<QWidget*> m_pending;
};

} // namespace

void setDesignedTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& designed)
{
    widget->setProperty(kDesignedColour, designed);
    widget->setProperty(kDesignedRole, static_cast<int>(role));
    // Until the window is drawn, the colour the palette gives behind this kind of text.
    const QPalette::ColorRole behind = role == QPalette::Text ? QPalette::Base : widget->backgroundRole();
    showDesignedColour(widget, widget->palette().color(behind));
    DesignedColours::instance().add(widget);
}

std::optional<QColor> designedTextColour(const QWidget* widget)
{
    const QVariant colour = widget->property(kDesignedColour);
    if (!colour.isValid())
        return std::nullopt;
    return colour.value<QColor>();
}

void applyLabelStyle(QLabel* label, const LabelStyle& style)
{
    if (style.bold || style.italic || style.underline) {
        QFont font = label->font();
        font.setBold(style.bold);
        font.setItalic(style.italic);
        font.setUnderline(style.underline);
        label->setFont(font);
    }
    if (style.colour)
        setDesignedTextColour(label, QPalette::WindowText, *style.colour);
    label->setAlignment(style.alignment);
}

QLabel* boldLabel(const QString& text, QWidget* parent, Qt::Alignment alignment)
{
    return styledLabel(text, {.bold = true, .alignment = alignment}, parent);
}

void pressButton(QPushButton* button)
{
    takeFocus(button);
    button->click();
}

void dialogKeys(QWidget* window, QPushButton* onReturn, std::function<void()> onEscape)
{
    window->installEventFilter(new DialogKeys(window, onReturn, std::move(onEscape)));
}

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

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

void leaveFocusedBox(QWidget* window)
{
    if (QWidget* focus = window->focusWidget())
        leaveFor(focus, window);
}

void takeFocus(QPushButton* button)
{
    if (button->hasFocus())
        return;
    // In a window that is not the active one (a question's box in front of it, the main window's menu in
    // use) the focus moves without a word to the box it leaves: its leave action runs here instead, so
    // that what the button does works on the design as leaving the box makes it.
    QWidget* window = button->window();
    if (QWidget* focus = window->focusWidget(); !window->isActiveWindow() && focus && focus != button)
        leaveFor(focus, button);
    button->setFocus(Qt::OtherFocusReason);
}

void onFocusLeave(QWidget* area, std::function<void()> action)
{
    onFocusLeave(area, [action = std::move(action)](Qt::FocusReason) { action(); });
}

void onFocusLeave(QWidget* area, std::function<void(Qt::FocusReason)> action)
{
    auto* watcher = new FocusLeaveWatcher(area, std::move(action));
    area->installEventFilter(watcher);
    for (QWidget* inside : area->findChildren<QWidget*>()) {
        if (!inside->isWindow() && inside->focusPolicy() != Qt::NoFocus)
            inside->installEventFilter(watcher);
    }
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

QComboBox* nameBox(const QString& objectName, QWidget* parent, int nameLength)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    auto* line = new NameLine(box);
    box->setLineEdit(line);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    // The record holds `nameLength` characters of its code page: the box takes no more, typed or pasted.
    box->lineEdit()->setMaxLength(nameLength);
    box->setValidator(new StorableNameValidator(box, line));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(nameLength);
    if (auto* view = qobject_cast<QListView*>(box->view()))
        view->setUniformItemSizes(true);
    // Left with a typed text that matches an entry, a list whose text can be typed chooses that entry: a
    // name typed for a new design would load the stored design of that name.
    QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    auto* keys = new NameBoxKeys(box);
    box->installEventFilter(keys);
    box->lineEdit()->installEventFilter(keys);
    return box;
}

void stepOverRefused(QComboBox* list, std::function<bool(int entry)> allowed)
{
    list->installEventFilter(new RefusedEntrySkipper(list, std::move(allowed)));
}

void fillNames(QComboBox* list, const std::vector<std::string>& names)
{
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names)
        entries << QString::fromStdString(name);
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(entries);
}

QLineEdit* figureBox(const QString& objectName, QWidget* parent, bool bold)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    // Nothing typed, pasted or deleted changes a figure.
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    if (bold) {
        QFont font = box->font();
        font.setBold(true);
        box->setFont(font);
    }
    setDesignedTextColour(box, QPalette::Text, Qt::red);
    return box;
}

int widthToShow(const QLineEdit* box, const QString& text)
{
    const int advance = box->fontMetrics().horizontalAdvance(text);
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const QMargins margins = box->textMargins();
    return advance + 2 * frame + 2 * 2 + 1 + margins.left() + margins.right() + 3;
}

int widthToShow(const QLineEdit* box, const QStringList& texts)
{
    int widest = widthToShow(box, QString());
    for (const QString& text : texts)
        widest = std::max(widest, widthToShow(box, text));
    return widest;
}

QSize atLeastDesigned(const QWidget* window, QSize designed, Fit fit)
{
    return designed.expandedTo(fit == Fit::SizeHint ? window->sizeHint() : window->minimumSizeHint());
}

void resizeToAtLeast(QWidget* window, QSize designed, Fit fit)
{
    window->resize(atLeastDesigned(window, designed, fit));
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
    static constexpr QKeySequence::StandardKey kCommands[] = {QKeySequence::SelectAll, QKeySequence::Copy,
        QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Deselect,
        QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine, QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine};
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
