#pragma once

#include "shell/windows/FileSelection.h"

namespace zenthar::shell {

/// The Xan'Tor file selection: the Xan'Tor ship files (".ZR1") of the current directory as it is when
/// the window opens. "&OK" stores the highlighted file's full name into ShipFileName.
class TfrmSelectXTFile : public FileSelectionWindow
{
    Q_OBJECT

public:
    explicit TfrmSelectXTFile(ui::ToolContext& context, QWidget* parent = nullptr);
};

} // namespace zenthar::shell
