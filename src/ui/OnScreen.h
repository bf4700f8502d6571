#pragma once

class QWidget;

namespace zenthar::ui {

/// Keeps every control of the top-level `window` within reach on a screen smaller than the window (a
/// laptop's, or any screen at 1.5 or 2 times scaling): the window's contents go into a frameless scroll
/// area, which shows scroll bars only when the window is made smaller than its contents; and each time the
/// window is shown, a window larger than its screen's available area is made as large as that area (its
/// least size lowered where it must be) and placed on it. A window that fits is left as it is, shown where
/// the window manager puts it. Contents that grow while the window is shown (a notice that appears) make
/// the window larger, as far as its screen allows. Call it once the window's layout is complete, before it is
/// first shown.
void keepOnScreen(QWidget* window);

} // namespace zenthar::ui
