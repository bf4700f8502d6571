#include "app/ToolWindows.h"

#include "forces/windows/Gndforce.h"
#include "shell/windows/About.h"
#include "shell/windows/Createfl.h"
#include "shell/windows/Directry.h"
#include "shell/windows/SelTKfil.h"
#include "shell/windows/Selxtfil.h"
#include "shell/windows/SelZRfil.h"
#include "ships/windows/Editship.h"
#include "ships/windows/Editxant.h"
#include "ships/windows/EdtFrcZR.h"
#include "ships/windows/Options.h"
#include "ships/windows/Ulmethi.h"
#include "tabletop/windows/Drawchit.h"
#include "tabletop/windows/Explore.h"
#include "tabletop/windows/Generate.h"
#include "tabletop/windows/Rolldice.h"
#include "tabletop/windows/Tkcrt.h"
#include "ui/OnScreen.h"
#include "vehicles/windows/CardPainter.h"
#include "vehicles/windows/Edittank.h"
#include "vehicles/windows/Prtcards.h"

#include <cstddef>
#include <iterator>
#include <QWidget>

namespace zenthar::app {

using shell::Tool;

namespace {

using Factory = QWidget* (*)(ui::ToolContext&);

// Gives every window class the same plain function signature, so that their addresses fit in one
// constant table. No parent is passed, which leaves the new window to the caller to delete.
template <typename Window>
QWidget* make(ui::ToolContext& context)
{
    return new Window(context);
}

struct ToolFactory
{
    // Read only by the order check; creation goes by the line's position.
    Tool tool;
    Factory create;
};

// One line per tool, in the order of their numbers: the line of tool n is entry n - 1.
constexpr ToolFactory kFactories[] = {
    {Tool::RollDice, &make<tabletop::TfrmRollDice>},
    {Tool::About, &make<shell::TfrmAbout>},
    {Tool::CreateFile, &make<shell::TfrmCreateFile>},
    {Tool::SelectHumanShipFile, &make<shell::TfrmSelectZRFile>},
    {Tool::SelectXantorShipFile, &make<shell::TfrmSelectXTFile>},
    {Tool::SelectDirectory, &make<shell::TfrmSelectDirectory>},
    {Tool::EditHumanShips, &make<ships::TfrmEditShips>},
    {Tool::EditXantorShips, &make<ships::TfrmEditXant>},
    {Tool::OptionalRules, &make<ships::TfrmOptionalRules>},
    {Tool::FleetRoster, &make<ships::TfrmEdtZR>},
    {Tool::UlmethiTables, &make<ships::TfrmUlmethi>},
    {Tool::EditVehicles, &make<vehicles::TfrmEditTank>},
    {Tool::GroundForces, &make<forces::TfrmGroundForces>},
    {Tool::DrawChit, &make<tabletop::TfrmDrawChit>},
    {Tool::CombatTables, &make<tabletop::TnbTKCRT>},
    {Tool::SelectVehicleFile, &make<shell::TfrmSelectTKFile>},
    {Tool::GenerateTerritory, &make<tabletop::TfrmGenerateTerritory>},
    {Tool::Explore, &make<tabletop::TfrmExplore>},
    {Tool::PrintCards, &make<vehicles::TfrmPrintCards>},
};

// Checks both order and length: a swapped, repeated or left-out line fails the comparison, and
// tools missing at the end fail the count.
constexpr bool inToolOrder()
{
    for (std::size_t k = 0; k < std::size(kFactories); ++k) {
        if (static_cast<std::size_t>(kFactories[k].tool) != k + 1)
            return false;
    }
    return std::size(kFactories) == static_cast<std::size_t>(shell::kToolCount);
}
static_assert(inToolOrder(), "every tool has its window, at the line of its number");

} // namespace

QWidget* createToolWindow(Tool tool, ui::ToolContext& context)
{
    const auto number = static_cast<std::size_t>(tool);
    Q_ASSERT(number >= 1 && number <= std::size(kFactories));
    // A window prints another subsystem's printout through the context: the ground forces print their
    // vehicles' cards. The dispatch knows every window's unit, so it hands them over.
    if (!context.cardSheet)
        context.cardSheet = &vehicles::cardSheetOf;
    QWidget* window = kFactories[number - 1].create(context);
    // On a small screen, or at a large scale, a window larger than the screen scrolls and stays on it.
    ui::keepOnScreen(window);
    return window;
}

} // namespace zenthar::app
