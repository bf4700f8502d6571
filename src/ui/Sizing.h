#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace zenthar::ui {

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

} // namespace zenthar::ui
