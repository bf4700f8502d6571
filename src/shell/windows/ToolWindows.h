#pragma once

#include "shell/AppState.h"
#include "shell/windows/ToolContext.h"

class QWidget;

namespace zenthar::shell {

/// Whether this build has a window for `tool`. Menu commands of tools without one stay disabled.
bool toolAvailable(Tool tool);

/// Creates a fresh, hidden, parentless window for `tool`; the caller takes ownership. nullptr when the
/// tool has no window in this build.
QWidget* createToolWindow(Tool tool, ToolContext& context);

} // namespace zenthar::shell
