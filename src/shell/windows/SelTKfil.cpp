/*
 * Holds only the settings that turn the shared FileSelectionWindow into the vehicle file chooser;
 * the base class does the work.
 */
#include "shell/windows/SelTKfil.h"

namespace zenthar::shell {

namespace {
constexpr FileSelection kSelection {
    "frmSelectTKFile", "lbSelectTKFile", DataFileKind::Vehicles, &AppState::VehicleFileName, true};
} // namespace

TfrmSelectTKFile::TfrmSelectTKFile(ui::ToolContext& context, QWidget* parent)
    : FileSelectionWindow(context, kSelection, parent)
{ }

} // namespace zenthar::shell
