#pragma once

#include "shell/AppState.h"

class QWidget;

namespace zenthar::shell {

class MessageSink;
class PagePrinter;

/// What every tool window is given: the application state it reads and writes, where its message boxes
/// go and where it prints. All three outlive the window.
struct ToolContext
{
    AppState& state;
    MessageSink& messages;
    PagePrinter& printer;
};

/// Creates a fresh, hidden, parentless window for a tool (any but Tool::None); the caller takes ownership.
/// The program's dispatch table is the one that knows every window; the main window is handed it.
using CreateToolWindow = QWidget* (*)(Tool tool, ToolContext& context);

} // namespace zenthar::shell
