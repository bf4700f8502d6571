/*
 * Tells whether the file a menu command needs is selected, by comparing the state's file names
 * with kNoFile.
 */
#include "shell/AppState.h"

namespace zenthar::shell {

bool fileSelected(const std::string& fileName)
{
    // An empty name differs from kNoFile and so counts as selected.
    return fileName != kNoFile;
}

bool preconditionHolds(const AppState& state, Needs needs)
{
    switch (needs) {
    case Needs::Nothing:
        return true;
    case Needs::ShipFile:
        return fileSelected(state.ShipFileName);
    case Needs::VehicleFile:
        return fileSelected(state.VehicleFileName);
    }
    return false;
}

} // namespace zenthar::shell
