#pragma once

#include <optional>
#include <QColor>
#include <QPalette>

class QWidget;

namespace zenthar::ui {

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

/// Gives the text of `widget` its palette's colour again: setDesignedTextColour no longer holds for it, also
/// when the widget is shown again or the window's palette changes.
void clearDesignedTextColour(QWidget* widget);

/// The colour a widget was designed to draw its text in (setDesignedTextColour), if any.
std::optional<QColor> designedTextColour(const QWidget* widget);

} // namespace zenthar::ui
