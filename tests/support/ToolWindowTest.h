#pragma once

#include "shell/AppState.h"
#include "support/RecordingMessageSink.h"
#include "ui/PagePrinter.h"
#include "ui/ToolContext.h"

#include <gtest/gtest.h>
#include <memory>
#include <QTest>

namespace zenthar::testing {

/// What a tool window is given, for a test: a fresh application state, a sink that records the boxes
/// instead of showing them, and a printer that writes a PDF.
class ToolWindowTest : public ::testing::Test
{
protected:
    shell::AppState state;
    RecordingMessageSink messages;
    ui::PdfPagePrinter printer {QStringLiteral("unused.pdf")};
    ui::ToolContext context {
        state, messages, printer, zenthar::records::nativeFileSystem(), &zenthar::ui::timeOfDayNow};

    /// A fresh window of type W on this test's context, shown and active, so that focus and keys behave
    /// as on a desktop. Fails the test when the window does not become active.
    template <typename W>
    std::unique_ptr<W> openWindow()
    {
        return openWindow<W>(context);
    }
    /// The same on another context (one with a file system of the test's own, say).
    template <typename W>
    std::unique_ptr<W> openWindow(ui::ToolContext& on)
    {
        auto window = std::make_unique<W>(on);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }
};

} // namespace zenthar::testing
