#pragma once

#include "shell/AppState.h"
#include "ui/ToolContext.h"

namespace zenthar::app {

/// Creates a fresh, hidden, parentless window for `tool` (any tool but Tool::None); the caller takes
/// ownership. A CreateToolWindow.
QWidget* createToolWindow(shell::Tool tool, ui::ToolContext& context);

} // namespace zenthar::app
