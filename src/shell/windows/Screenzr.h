#pragma once

#include "shell/AppState.h"
#include "ui/ToolContext.h"

#include <array>
#include <functional>
#include <QMainWindow>
#include <QPointer>
#include <string>

class QAction;
class QMenu;

namespace zenthar::ui {
class MessageSink;
class PagePrinter;
} // namespace zenthar::ui

namespace zenthar::shell {

/// The main window: owns the application state, carries the menu from which every tool window is
/// opened, and keeps at most one tool window in existence.
class TZRScreen : public QMainWindow
{
    Q_OBJECT

public:
    /// The main window over the program's seams: its message sink, its printer, the file system and the
    /// clock its tool windows are given, and the dispatch table that creates them.
    TZRScreen(ui::MessageSink& messages, ui::PagePrinter& printer, records::FileSystem& fileSystem, ui::Clock clock,
        ui::CreateToolWindow createToolWindow, QWidget* parent = nullptr);
    /// The same with the file dialogs its tool windows ask for file names with.
    TZRScreen(ui::MessageSink& messages, ui::PagePrinter& printer, records::FileSystem& fileSystem,
        ui::FileDialogs& fileDialogs, ui::Clock clock, ui::CreateToolWindow createToolWindow,
        QWidget* parent = nullptr);
    ~TZRScreen() override;

    AppState& state() { return m_state; }
    /// The tool window that exists (shown or hidden), or nullptr.
    QWidget* toolWindow() const;

    /// Opens tool `tool` after checking `needs`: on a failed precondition shows "No file selected." and
    /// changes nothing; otherwise lets the existing tool window settle its unsaved work (a player who
    /// cancels keeps it, and no tool opens), destroys it outright (its close handler does not run) and
    /// shows a fresh one, centred and in front.
    void openTool(Tool tool, Needs needs, const std::function<void(QWidget*)>& prepare = {});

    /// Opens the file `path` as a file manager asks the program to (or the command line names it): a
    /// fleet roster (".ZRF") in a fresh fleet roster window, a ground force (".TKF") in a fresh ground force
    /// window, each over the data file it names; a ship file (".ZR2", ".ZR1") or a vehicle file (".TK2")
    /// becomes the selected file, with the faction of its kind, and opens in its editor. Any other file is
    /// refused with a message. Letter case does not matter.
    void openDocument(const std::string& path);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// The menu bar, menu by menu in the order it shows them.
    void buildMenu();
    void buildAdminMenu();
    void buildZentharMenu();
    void buildTerrakMenu();
    QAction* addTool(QMenu* menu, const char* name, const QString& caption, Tool tool, Needs needs = Needs::Nothing,
        std::function<void(QWidget*)> prepare = {});
    QAction* addDisabled(QMenu* menu, const char* name, const QString& caption);
    QMenu* addTopMenu(const char* name, const QString& caption);
    QMenu* addSubmenu(QMenu* menu, const char* name, const QString& caption);
    void refreshCheckMarks();
    void destroyToolWindow();
    /// Whether the tool window that exists may be discarded: it has no unsaved work, or has settled it.
    bool settleToolWindow();

    AppState m_state;
    ui::ToolContext m_context;
    ui::CreateToolWindow m_createToolWindow;
    std::array<QPointer<QWidget>, kToolCount + 1> m_tools;
    bool m_shownOnce = false;

    QAction* m_editHuman = nullptr;
    QAction* m_editXantor = nullptr;
    QAction* m_selectHuman = nullptr;
    QAction* m_selectXantor = nullptr;
};

} // namespace zenthar::shell
