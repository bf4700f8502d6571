#pragma once

#include "ships/FleetDocument.h"
#include "ui/PrintSheet.h"

#include <memory>
#include <string>

namespace zenthar::ships {

/// The damage tracks a fleet sheet gives one line at most: a track for each of its first ships up to this
/// many, and a note of how many more the line has. A fleet at the table is a few dozen ships; a count typed
/// by the thousand would otherwise print for hours.
inline constexpr int kMostTrackedShips = 100;

/// The fleet roster on paper, for the table: in the head of every page the roster's title ("Fleet roster"
/// when it has none), its faction, ship file, total and points limit; the optional rules in force; then, for
/// each line with ships, their count and class with the figures they are played with (the class figure,
/// mass, damage boxes, thrust, screens, extra armour, FTL drive, weapon lines with arcs and amount, fighter
/// groups, the cost of each and of the line), and under it a damage track for each ship, named after its
/// class and numbered through the fleet ("Lancer 3"), one box per point of Damage to tick off in the game;
/// and the total at the end. `figures` are the roster's (fleetFigures), `shipFile` the name of the ship file
/// it draws from. The sheet is upright, on as many pages as it takes.
std::unique_ptr<ui::SheetDocument> fleetSheet(
    const FleetDocument& roster, const FleetFigures& figures, const std::string& shipFile);

} // namespace zenthar::ships
