/*
 * Turns a Tool value into a new window through one constant table that pairs each value with a
 * function constructing its window type. Asking whether a tool is available and creating its
 * window both go through the same lookup, so the two answers cannot disagree. A further tool
 * window needs its header included here and a row in the table.
 */
#include "shell/windows/ToolWindows.h"

#include "forces/windows/Gndforce.h"
#include "shell/windows/About.h"
#include "shell/windows/Createfl.h"
#include "shell/windows/Directry.h"
#include "shell/windows/SelTKfil.h"
#include "shell/windows/Selxtfil.h"
#include "shell/windows/SelZRfil.h"
#include "ships/windows/EdtFrcZR.h"
#include "ships/windows/Editship.h"
#include "ships/windows/Editxant.h"
#include "ships/windows/Options.h"
#include "ships/windows/Ulmethi.h"
#include "tabletop/windows/Drawchit.h"
#include "tabletop/windows/Explore.h"
#include "tabletop/windows/Generate.h"
#include "tabletop/windows/Rolldice.h"
#include "tabletop/windows/Tkcrt.h"
#include "vehicles/windows/Edittank.h"

#include <QWidget>

namespace zenthar::shell {

namespace {

using Factory = QWidget* (*)(ToolContext&);

// Gives every window type a creation function of the same signature, so that plain pointers to
// them fit in one constexpr table. A type used here must be constructible from a ToolContext&
// alone.
template <typename Window>
QWidget* make(ToolContext& context)
{
    return new Window(context);
}

struct ToolFactory
{
    Tool tool;
    Factory create;
};

// One line per tool window that this build has.
constexpr ToolFactory kFactories[] = {
    {Tool::RollDice, &make<tabletop::TfrmRollDice>},
    {Tool::About, &make<TfrmAbout>},
    {Tool::CreateFile, &make<TfrmCreateFile>},
    {Tool::SelectZRFile, &make<TfrmSelectZRFile>},
    {Tool::SelectXTFile, &make<TfrmSelectXTFile>},
    {Tool::SelectDirectory, &make<TfrmSelectDirectory>},
    {Tool::EditShips, &make<ships::TfrmEditShips>},
    {Tool::EditXant, &make<ships::TfrmEditXant>},
    {Tool::OptionalRules, &make<ships::TfrmOptionalRules>},
    {Tool::EdtZR, &make<ships::TfrmEdtZR>},
    {Tool::Ulmethi, &make<ships::TfrmUlmethi>},
    {Tool::GroundForces, &make<forces::TfrmGroundForces>},
    {Tool::DrawChit, &make<tabletop::TfrmDrawChit>},
    {Tool::TKCRT, &make<tabletop::TnbTKCRT>},
    {Tool::SelectTKFile, &make<TfrmSelectTKFile>},
    {Tool::GenerateTerritory, &make<tabletop::TfrmGenerateTerritory>},
    {Tool::Explore, &make<tabletop::TfrmExplore>},
    {Tool::EditTank, &make<vehicles::TfrmEditTank>},
};

// Searches from the top and stops at the first match, so a second row for the same tool would
// never be reached. A value without a row, such as Tool::None, gives nullptr.
Factory factoryFor(Tool tool)
{
    for (const ToolFactory& entry : kFactories) {
        if (entry.tool == tool)
            return entry.create;
    }
    return nullptr;
}

} // namespace

bool toolAvailable(Tool tool)
{
    return factoryFor(tool) != nullptr;
}

// Gives nullptr, constructing nothing, when the tool has no row, so test the result before using
// it.
QWidget* createToolWindow(Tool tool, ToolContext& context)
{
    const Factory create = factoryFor(tool);
    return create ? create(context) : nullptr;
}

} // namespace zenthar::shell
