#include "ui/Labels.h"

#include "ui/ReadableColours.h"

#include <QFont>
#include <QLabel>

namespace zenthar::ui {

QLabel* styledLabel(const QString& text, const LabelStyle& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    applyLabelStyle(label, style);
    return label;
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

} // namespace zenthar::ui
