#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zenthar::tool {

/// `zrtool fleet ROSTER.ZRF [--text|--json|--csv]`; `args` follow the word "fleet" (a file whose name ends in
/// ".ZRF"). Totals a kept roster as its window does: the ship file it names is found from the roster (its
/// path, else a file of its name beside the roster), each line's class found there by position and name,
/// and counted at the class's stored cost of now; what changed since the roster was saved is reported on
/// `err` as warnings. Writes a table by default, `--text` the roster's text (what "Copy as text" gives),
/// `--json` the roster with each line's figures and the total, `--csv` one row per line and the totals.
/// Returns the exit code: 0 written, 1 a file error (the roster or its ship file), 2 bad arguments.
int runRosterCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// `zrtool forces FORCE.TKF [--text|--json|--csv]`; `args` follow the word "forces". Totals a kept ground
/// force as its window does once every category is counted: the vehicle file found as for rosters, each
/// vehicle line's design found there and counted at its exact points of now. Writes the categories and
/// totals as a table by default, `--text` the force's text, `--json` the force with its figures, `--csv`
/// one row per category and total. Returns the exit code: 0 written, 1 a file error or a box that is no
/// whole number, 2 bad arguments.
int runForcesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
