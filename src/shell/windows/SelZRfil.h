#pragma once

#include "shell/windows/FileSelection.h"

namespace zenthar::shell {

/// The Human file selection: the ship files (".ZR2") of DataDirectory, or of the current directory
/// while none is chosen. "&OK" stores the highlighted file's full name into ShipFileName.
class TfrmSelectZRFile : public FileSelectionWindow
{
    Q_OBJECT

public:
    explicit TfrmSelectZRFile(ui::ToolContext& context, QWidget* parent = nullptr);
};

} // namespace zenthar::shell
