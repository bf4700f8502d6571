#pragma once

#include "shell/AppState.h"
#include "shell/windows/PagePrinter.h"
#include "shell/windows/ToolContext.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

namespace zenthar::testing {

/// What a tool window is given, for a test: a fresh application state, a sink that records the boxes
/// instead of showing them, and a printer that writes a PDF.
class ToolWindowTest : public ::testing::Test
{
protected:
    shell::AppState state;
    RecordingMessageSink messages;
    shell::PdfPagePrinter printer {QStringLiteral("unused.pdf")};
    shell::ToolContext context {state, messages, printer};
};

} // namespace zenthar::testing
