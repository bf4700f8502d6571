#pragma once

#include "shell/windows/FileSelection.h"

namespace zenthar::shell {

/// The Terrak file selection: the vehicle files (".TK2") of DataDirectory, or of the current directory
/// while none is chosen. "&OK" stores the highlighted file's full name into VehicleFileName.
class TfrmSelectTKFile : public FileSelectionWindow
{
    Q_OBJECT

public:
    explicit TfrmSelectTKFile(ui::ToolContext& context, QWidget* parent = nullptr);
};

} // namespace zenthar::shell
