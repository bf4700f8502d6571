#include "records/Numbers.h"

#include "records/Error.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <system_error>

namespace zenthar {

std::int32_t parseInteger(std::string_view text)
{
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() == '+' || digits.front() == '-')
        throw ConversionError(text);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size())
        throw ConversionError(text);
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        throw ConversionError(text);
    return static_cast<std::int32_t>(value);
}

} // namespace zenthar
