#include "records/Error.h"

#include <string>

namespace zenthar {

ConversionError::ConversionError(std::string_view text)
    : Error("'" + std::string(text) + "' is not a valid integer value")
{ }

} // namespace zenthar
