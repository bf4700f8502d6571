#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zenthar::samples {

/// `text` without the spaces, tabs and carriage returns around it.
std::string trimmed(std::string_view text);

/// The parts of `text` between the separators, each trimmed.
std::vector<std::string> splitOn(std::string_view text, char separator);

/// Throws zenthar::Error "line N: what" for a line of a sample source that cannot be read.
[[noreturn]] void failAt(int line, const std::string& what);

/// The main program of a sample file generator: `program SOURCE OUTPUT`. Reads SOURCE, lets `build`
/// write the file, and reports a zenthar::Error as "SOURCE: message" (removing the half-written output).
/// Returns the exit status: 0 built, 1 an error, 2 bad arguments.
int generateSampleFile(int argc, char* argv[], const std::function<void(std::istream&, std::ostream&)>& build);

} // namespace zenthar::samples
