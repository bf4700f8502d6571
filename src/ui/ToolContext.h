#pragma once

#include "records/FileSystem.h"
#include "shell/AppState.h"
#include "ui/Clock.h"
#include "ui/FileDialogs.h"

class QWidget;

namespace zenthar::ui {

class MessageSink;
class PagePrinter;

/// What every tool window is given: the application state it reads and writes, where its message boxes
/// go, where it prints, the file system its files are on, the clock that seeds the random generator and
/// where it asks for file names (the desktop's dialogs unless a test gives its own). All of them outlive
/// the window.
struct ToolContext
{
    shell::AppState& state;
    MessageSink& messages;
    PagePrinter& printer;
    records::FileSystem& fileSystem;
    Clock clock;
    FileDialogs& fileDialogs = desktopFileDialogs();
};

/// Creates a fresh, hidden, parentless window for a tool (any but Tool::None); the caller takes ownership.
/// The program's dispatch table is the one that knows every window; the main window is handed it.
using CreateToolWindow = QWidget* (*)(shell::Tool tool, ToolContext& context);

} // namespace zenthar::ui
