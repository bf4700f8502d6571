#pragma once

#include "forces/GroundForce.h"
#include "ui/PrintSheet.h"

#include <memory>
#include <string>

namespace zenthar::forces {

/// The ground force on paper, for the table: in the head of every page the force's title ("Ground force"
/// when it has none), its vehicle file, total and points limit; then its categories, each with its points
/// and the lines it holds (the vehicles of each design with their count and points, each kind of unit,
/// battery, munition, installation and leader with its count, points each and points), and the totals
/// against the limit with the leaders' allowance at the end. `figures` are the force's (forceFigures),
/// `vehicleFile` the name of the vehicle file it draws from. The sheet is upright, on as many pages as it
/// takes.
std::unique_ptr<ui::SheetDocument> forceSheet(
    const GroundForce& force, const ForceFigures& figures, const std::string& vehicleFile);

} // namespace zenthar::forces
