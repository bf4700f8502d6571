/*
 * Builds the labels and figure boxes that windows share, measures the room their text needs, and
 * screens typed keys. The shorter helpers lean on the fuller ones: boldLabel on styledLabel,
 * resizeToAtLeast on atLeastDesigned, so each rule stands in one place. TypingFilter, installed on
 * a widget, swallows a key press that passesKey refuses before the widget sees it, and lets other
 * events through.
 */
#include "shell/windows/Controls.h"

#include <algorithm>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QWidget>

namespace zenthar::shell {

QLabel* styledLabel(const QString& text, const LabelStyle& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // A label with no font style asked for keeps following the font it inherits.
    if (style.bold || style.italic || style.underline) {
        QFont font = label->font();
        font.setBold(style.bold);
        font.setItalic(style.italic);
        font.setUnderline(style.underline);
        label->setFont(font);
    }
    if (style.colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *style.colour);
        label->setPalette(palette);
    }
    label->setAlignment(style.alignment);
    return label;
}

QLabel* boldLabel(const QString& text, QWidget* parent, Qt::Alignment alignment)
{
    return styledLabel(text, {.bold = true, .alignment = alignment}, parent);
}

QLineEdit* figureBox(const QString& objectName, QWidget* parent, bool bold)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    // Nothing typed, pasted or deleted changes a figure.
    box->setReadOnly(true);
    // Tab passes the box by, but a click still lets its text be selected and copied.
    box->setFocusPolicy(Qt::ClickFocus);
    if (bold) {
        QFont font = box->font();
        font.setBold(true);
        box->setFont(font);
    }
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, Qt::red);
    box->setPalette(palette);
    return box;
}

int widthToShow(const QLineEdit* box, const QString& text)
{
    const int advance = box->fontMetrics().horizontalAdvance(text);
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const QMargins margins = box->textMargins();
    // With a frame of 2 and no text margins, a text 40 pixels wide needs 40 + 4 + 4 + 1 + 0 + 3 =
    // 52.
    return advance + 2 * frame + 2 * 2 + 1 + margins.left() + margins.right() + 3;
}

int widthToShow(const QLineEdit* box, const QStringList& texts)
{
    // Starting from the empty text gives an empty list a usable width too.
    int widest = widthToShow(box, QString());
    for (const QString& text : texts)
        widest = std::max(widest, widthToShow(box, text));
    return widest;
}

QSize atLeastDesigned(const QWidget* window, QSize designed, Fit fit)
{
    // Width and height grow separately: 260 x 140 designed against a hint of 300 x 120 gives 300 x
    // 140.
    return designed.expandedTo(fit == Fit::SizeHint ? window->sizeHint() : window->minimumSizeHint());
}

void resizeToAtLeast(QWidget* window, QSize designed, Fit fit)
{
    window->resize(atLeastDesigned(window, designed, fit));
}

bool isAsciiDigit(QChar c)
{
    // QChar::isDigit would also take the digits of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool passesKey(const TypingRule& rule, const QKeyEvent& key)
{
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
    // Arrows, Shift and the like carry no text and pass.
    if (text.isEmpty())
        return true;
    // One refused character refuses the whole key, and a rule without an accepts function refuses
    // any text that gets this far.
    return rule.accepts && std::all_of(text.begin(), text.end(), rule.accepts);
}

bool TypingFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !passesKey(m_rule, *static_cast<const QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace zenthar::shell
