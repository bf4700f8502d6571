#pragma once

#include "shell/AppState.h"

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

} // namespace zenthar::shell
