/*
 * Configures the shared FileSelectionWindow for ship files; the constructor adds nothing beyond
 * passing the constant settings to the base.
 */
#include "shell/windows/SelZRfil.h"

namespace zenthar::shell {

namespace {
constexpr FileSelection kSelection {
    "frmSelectZRFile", "lbSelectZRFile", DataFileKind::Ships, &AppState::ShipFileName, true};
} // namespace

TfrmSelectZRFile::TfrmSelectZRFile(ui::ToolContext& context, QWidget* parent)
    : FileSelectionWindow(context, kSelection, parent)
{ }

} // namespace zenthar::shell
