#pragma once

#include "ui/ToolContext.h"

#include <QWidget>
#include <string>

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace zenthar::shell {

/// The directory window: a drive list and a directory tree list. Double-clicking a directory makes it the
/// list's directory and the process's current directory; whenever the directory list gives the focus to
/// another control of the window, the list's directory becomes DataDirectory. "&OK" and "&Cancel" close the
/// window and undo nothing; pressed while the list still holds the focus (by their mnemonics), they take
/// the focus from it on the way, and so store DataDirectory too.
///
/// A directory removed while in use is never the list's directory: the window opens on the nearest existing
/// parent of a current directory that is gone, and a double-click that finds the list's own directory gone
/// reports it and moves the list to the nearest existing parent of the line chosen.
class TfrmSelectDirectory : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmSelectDirectory(ui::ToolContext& context, QWidget* parent = nullptr);

    /// The list's directory, as a full path.
    const std::string& directory() const { return m_directory; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillDrives();
    void fillDirectories();
    void lbDirectoryDblClick(QListWidgetItem* item);
    void lbDirectoryExit();
    void pbCloseClick();

    ui::ToolContext& m_context;
    QComboBox* m_cbDrive;
    QListWidget* m_lbDirectory;
    std::string m_directory;
};

} // namespace zenthar::shell
