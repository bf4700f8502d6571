#pragma once

#include <string>
#include <string_view>

namespace zenthar::records {

/// File names compared the way the data folders need: without regard to the case of the letters A to Z
/// (data folders come from machines that wrote names in upper or in lower case).

/// Whether two names are the same but for letter case.
bool sameIgnoringCase(std::string_view a, std::string_view b);

/// Whether `name` ends with `suffix` (an extension such as ".ZR2") but for letter case.
bool endsWithIgnoringCase(std::string_view name, std::string_view suffix);

/// Alphabetical order without regard to case; names that differ only in case keep a fixed order among
/// themselves (by their bytes), so a sort is the same on every run.
bool lessIgnoringCase(std::string_view a, std::string_view b);

} // namespace zenthar::records
