#pragma once

#include "shell/AppState.h"
#include "shell/windows/ToolContext.h"

class QWidget;

namespace zenthar::shell {

/// Creates a fresh, hidden, parentless window for `tool` (any tool but Tool::None); the caller takes
/// ownership.
QWidget* createToolWindow(Tool tool, ToolContext& context);

} // namespace zenthar::shell
