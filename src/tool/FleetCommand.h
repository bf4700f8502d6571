#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace zenthar::tool {

/// One line of a fleet: the roster position of a class (1 to 100) and the number of its ships.
struct FleetLine
{
    std::uint32_t Position = 0;
    std::int32_t Count = 0;
};

/// `zrtool fleet FILE POS:COUNT... [--json|--csv]`; `args` follow the word "fleet". Adds up a fleet as
/// the fleet roster does: each line costs the stored cost of the class at POS (among the roster's first 100
/// classes of the ship file) times COUNT, the fleet the sum of its lines, neither cut to 16 bits. Writes each
/// line's position, class, cost, count and line cost, then the total: as a table, as one JSON document
/// {"format": 2, "kind": "fleet-total", "file": ..., "lines": [...], "total": ...}, or as CSV rows of the lines.
/// Returns the exit code: 0 written, 1 a file error (its message and a full stop on `err`), 2 bad arguments (the usage
/// on `err`): no line, a malformed line, a position of 0 or past the classes the roster offers, or a count that is not
/// a whole number from 0 to 2147483647.
int runFleetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
