#include "shell/windows/Selxtfil.h"

namespace zenthar::shell {

namespace {
// ShipFileName is also the target of TfrmSelectZRFile, so a choice confirmed in either window
// replaces the other's.
constexpr FileSelection kSelection {
    "frmSelectXTFile", "lbSelectXTFile", DataFileKind::XantorShips, &AppState::ShipFileName, false};
} // namespace

TfrmSelectXTFile::TfrmSelectXTFile(ui::ToolContext& context, QWidget* parent)
    : FileSelectionWindow(context, kSelection, parent)
{ }

} // namespace zenthar::shell
