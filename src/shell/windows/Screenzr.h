#pragma once

#include "shell/AppState.h"
#include "ui/ToolContext.h"

#include <array>
#include <QMainWindow>
#include <QPointer>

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
    ~TZRScreen() override;

    AppState& state() { return m_state; }
    /// The tool window that exists (shown or hidden), or nullptr.
    QWidget* toolWindow() const;

    /// Opens tool `tool` after checking `needs`: on a failed precondition shows "No file selected." and
    /// changes nothing; otherwise lets the existing tool window settle its unsaved work (a player who
    /// cancels keeps it, and no tool opens), destroys it outright (its close handler does not run) and
    /// shows a fresh one, centred and in front.
    void openTool(Tool tool, Needs needs);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    QAction* addTool(QMenu* menu, const char* name, const QString& caption, Tool tool, Needs needs = Needs::Nothing);
    QAction* addDisabled(QMenu* menu, const char* name, const QString& caption);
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
