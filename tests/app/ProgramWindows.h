#pragma once

#include "support/TempDir.h"
#include "support/ToolWindowTest.h"

#include <functional>
#include <memory>
#include <QString>
#include <QWidget>
#include <vector>

namespace zenthar::testing {

/// One window of the program, made fresh for a test: what a player opens it as, and how to make it.
struct ProgramWindow
{
    QString label;
    std::function<std::unique_ptr<QWidget>()> create;
};

/// Every window of the program on a test's context, each made through the program's own dispatch table
/// where it has a tool: the main window, every tool window (the editors and the roster on files of a few
/// designs of a temporary folder) and the vehicle data card. A window added to the dispatch table is in
/// it at once.
class ProgramWindowsTest : public ToolWindowTest
{
protected:
    ProgramWindowsTest();

    /// The windows, to be made (and shown) one at a time.
    std::vector<ProgramWindow> everyWindow();

    TempDir dir;
};

/// Shows `window` and waits until it is exposed and active.
void showAndActivate(QWidget* window);

} // namespace zenthar::testing
