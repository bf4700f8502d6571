#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zenthar::tool {

/// How to call zrtool.
void writeUsage(std::ostream& out);

/// Writes the usage to `err` and returns the exit code of bad arguments, 2.
int usageError(std::ostream& err);

/// zrtool's entry: `args` are the words after the program's name. Returns the exit code.
int runZrtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
