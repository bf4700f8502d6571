#pragma once

#include "shell/AppState.h"
#include "ui/ToolContext.h"

namespace zenthar::shell {

/// Creates a fresh, hidden, parentless window for `tool` (any tool but Tool::None); the caller takes
/// ownership. A CreateToolWindow.
QWidget* createToolWindow(Tool tool, ToolContext& context);

} // namespace zenthar::shell
