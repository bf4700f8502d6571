#pragma once

#include "shell/DataFiles.h"
#include "ui/ToolContext.h"

#include <QWidget>
#include <string>

class QListWidget;

namespace zenthar::shell {

/// What distinguishes one file-selection window from another.
struct FileSelection
{
    const char* windowName; // the window's object name
    const char* listName; // the file list's object name
    DataFileKind kind; // whose extension the list matches
    std::string AppState::*target; // the state field "&OK" stores into
    bool followsDataDirectory; // moves to DataDirectory whenever shown or activated
};

/// A file-selection window: the names of one kind of data file in the list's directory, "&OK" and
/// "&Cancel". "&OK" stores the highlighted file's full name into the target field and closes; with no file
/// highlighted it says "No file selected." and the window stays. Only a highlighted line looks chosen, and
/// with nothing highlighted a move by key highlights the line the list stands on. "&Cancel" closes and
/// changes nothing; double-clicking does nothing.
///
/// A window that follows the data directory lists the current directory until one is chosen; each time it
/// is shown or becomes the active window it moves the list, and the process's current directory, to a
/// non-empty DataDirectory and lists it afresh. The others list the current directory once, at opening.
/// A directory that cannot be entered, or that is no longer there, is reported once ("Invalid filename."
/// for a removed one) and lists nothing.
class FileSelectionWindow : public QWidget
{
    Q_OBJECT

public:
    FileSelectionWindow(ui::ToolContext& context, const FileSelection& selection, QWidget* parent = nullptr);

    /// The list's directory, as a full path.
    const std::string& directory() const { return m_directory; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followDataDirectory();
    void fillList();
    void reportDirectory(const Error& error);
    void pbOKClick();

    ui::ToolContext& m_context;
    const FileSelection m_selection;
    QListWidget* m_list;
    std::string m_directory;
    bool m_reportedDirectory = false;
};

} // namespace zenthar::shell
