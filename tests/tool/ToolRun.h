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

/// A file name as a JSON string holds it: backslashes (the folder separator on Windows) doubled. The
/// temporary folders the tests use hold no other character that JSON escapes.
inline std::string jsonPath(const std::string& path)
{
    std::string text;
    for (const char c : path) {
        if (c == '\\')
            text += '\\';
        text += c;
    }
    return text;
}

} // namespace zenthar::testing
