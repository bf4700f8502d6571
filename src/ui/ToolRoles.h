#pragma once

#include "shell/AppState.h"

#include <string>

namespace zenthar::ui {

/// A tool window that two menu items open, one for each faction ("Edit Forces" > "Human" and "Xan'Tor"):
/// the main window tells it which, once it is made and before it is shown.
class FactionTool
{
public:
    virtual ~FactionTool() = default;
    virtual void useFaction(shell::Faction faction) = 0;
};

/// A tool window that keeps its work in document files (a fleet roster, a ground force), so that a document
/// named on the command line or opened from the file manager opens in it.
class DocumentTool
{
public:
    virtual ~DocumentTool() = default;
    /// Opens the document `path` as the window's Open does, asking nothing about the work shown (the window
    /// was just made). Returns whether it opened; a document that could not be is reported.
    virtual bool openDocument(const std::string& path) = 0;
};

} // namespace zenthar::ui
