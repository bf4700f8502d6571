#pragma once

#include <optional>
#include <QString>
#include <string>

class QWidget;

namespace zenthar::ui {

/// Where windows ask the player for a file to open or a name to save under. The program's dialogs are the
/// desktop's file dialogs; a test's answer with the names it chose, so no test ever waits on a dialog.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    /// Asks for an existing file, starting in the folder (or at the file) `start`. `filter` is a Qt file
    /// dialog filter ("Fleet rosters (*.ZRF *.zrf)"). Nothing when the player cancels.
    virtual std::optional<std::string> openFile(
        QWidget* parent, const QString& title, const std::string& start, const QString& filter)
        = 0;
    /// Asks for a name to save under, suggesting `suggested`. The dialog does not ask about a file that
    /// exists already: the window asks that itself. Nothing when the player cancels.
    virtual std::optional<std::string> saveFile(
        QWidget* parent, const QString& title, const std::string& suggested, const QString& filter)
        = 0;
};

/// The program's file dialogs: the desktop's own, modal over the window that asks.
FileDialogs& desktopFileDialogs();

} // namespace zenthar::ui
