#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zenthar::tool {

/// `zrtool ulmethi [--json|--csv]`; `args` follow the word "ulmethi". Writes the Ul'Methi design tables,
/// page by page: a table for each ship class by default, one JSON document {"format": 2, "kind": "ulmethi", "pages":
/// [{"name": ..., "rows": [{"mass": ..., "power": ..., "damage": ..., "cost": ...}, ...]}, ...]}, or CSV rows
/// page,mass,power,damage,cost under a header row. Returns the exit code: 0 written, 2 bad arguments (the
/// usage on `err`).
int runUlmethiCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
