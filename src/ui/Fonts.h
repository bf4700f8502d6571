#pragma once

#include <QLatin1String>
#include <QStringList>

namespace zenthar::ui {

/// The family that stands in for Arial where a machine has none: Liberation Sans, whose letters have
/// Arial's widths, compiled into the program.
inline constexpr QLatin1String kArialStandIn("Liberation Sans");

/// Makes "Arial", which the data card names at fixed pixel heights, a face with Arial's metrics on every
/// machine, so that the card has the same size on the screen and on paper wherever it is drawn. When
/// `installedFamilies` (the font database's families) hold an Arial, it is used as it is and nothing
/// changes; otherwise the Liberation Sans faces compiled into the program are loaded and "Arial" is mapped
/// to them. The application's default font is left as the platform chose it. Call it after the
/// QApplication is made and before the first window; calling it again does no harm. Returns false when the
/// compiled-in faces could not be loaded (then "Arial" stays whatever the platform makes of it).
bool provideArial(const QStringList& installedFamilies);

/// The same for the fonts the platform's font database lists.
bool provideArial();

} // namespace zenthar::ui
