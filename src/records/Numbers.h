#pragma once

#include <cstdint>
#include <string_view>

// In the namespace of the ConversionError it throws, which every layer reports as it does any Error.
namespace zenthar {

/// Converts the text of a number box the way the editors do: an optional sign followed by decimal digits,
/// fitting a signed 32-bit integer. Anything else, the empty text included, throws ConversionError.
std::int32_t parseInteger(std::string_view text);

} // namespace zenthar
