#pragma once

#include "tool/Usage.h"

#include <sstream>
#include <string>
#include <vector>

namespace zenthar::testing {

/// What one zrtool run gave: its exit code and everything it wrote.
struct ToolRun
{
    int status;
    std::string out;
    std::string err;
};

/// Runs zrtool with `args` (the words after the program's name).
inline ToolRun runTool(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = tool::runZrtool(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace zenthar::testing
