#pragma once

#include <optional>
#include <QColor>
#include <QObject>
#include <QString>

class QLabel;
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

/// A new label showing `text` drawn in `style`; `parent` owns it.
QLabel* styledLabel(const QString& text, const LabelStyle& style, QWidget* parent);
/// Gives an existing label the style's font, colour (readableOn the label's background) and alignment.
void applyLabelStyle(QLabel* label, const LabelStyle& style);

/// A new bold caption in the style's text colour; `parent` owns it.
QLabel* boldLabel(const QString& text, QWidget* parent, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

} // namespace zenthar::ui
