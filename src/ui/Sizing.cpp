#include "ui/Sizing.h"

#include <algorithm>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMargins>
#include <QStyle>
#include <QWidget>

namespace zenthar::ui {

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

} // namespace zenthar::ui
