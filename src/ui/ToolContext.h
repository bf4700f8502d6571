#pragma once

#include "records/FileSystem.h"
#include "shell/AppState.h"
#include "ui/Clock.h"
#include "ui/FileDialogs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace zenthar::vehicles {
struct VehicleCard;
} // namespace zenthar::vehicles

namespace zenthar::ui {

class MessageSink;
class PagePrinter;
class PrintDocument;

/// Makes data cards into a printout of their own, as Print Cards prints them (four to a page, the title
/// bands in the print colour `printColor`, 0x00BBGGRR), for a window that prints them after a printout of
/// its own.
using CardSheetMaker
    = std::function<std::unique_ptr<PrintDocument>(std::vector<vehicles::VehicleCard> cards, std::uint32_t printColor)>;

/// What every tool window is given: the application state it reads and writes, where its message boxes
/// go, where it prints, the file system its files are on, the clock that seeds the random generator,
/// where it asks for file names (the desktop's dialogs unless a test gives its own) and how it opens another
/// tool window. All of them outlive the window.
struct ToolContext
{
    shell::AppState& state;
    MessageSink& messages;
    PagePrinter& printer;
    records::FileSystem& fileSystem;
    Clock clock;
    FileDialogs& fileDialogs = desktopFileDialogs();
    /// Opens a tool window as its menu command does (the precondition checked, the open tool window's
    /// unsaved work settled first, and that window replaced), once the event that asks for it has ended:
    /// so a window may ask for the tool that replaces it. Empty where no main window opens tools.
    std::function<void(shell::Tool tool, shell::Needs needs)> openTool {};
    /// Prints data cards for a window of another subsystem (a ground force's vehicles after its sheet). The
    /// program's dispatch gives it, as the one that knows the card's painter; where nothing gives it, a
    /// window offers no cards.
    CardSheetMaker cardSheet {};
};

/// Creates a fresh, hidden, parentless window for a tool (any but Tool::None); the caller takes ownership.
/// The program's dispatch table is the one that knows every window; the main window is handed it.
using CreateToolWindow = QWidget* (*)(shell::Tool tool, ToolContext& context);

} // namespace zenthar::ui
