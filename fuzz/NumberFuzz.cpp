// The number boxes' conversion: any text either is a 32-bit integer or is refused with its message.
#include "FuzzCheck.h"
#include "records/Error.h"
#include "records/Numbers.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::int32_t value = zenthar::parseInteger(text);
        // Accepted text is a sign and digits only, and the number's own spelling reads as the same number.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            zenthar::fuzz::require((c >= '0' && c <= '9') || (i == 0 && (c == '+' || c == '-')),
                "accepted text is an optional sign and digits");
        }
        zenthar::fuzz::require(zenthar::parseInteger(std::to_string(value)) == value, "a number reads as itself");
    } catch (const zenthar::ConversionError& error) {
        zenthar::fuzz::require(
            error.message() == "'" + std::string(text) + "' is not a valid integer value", "a refusal quotes the text");
    }
    return 0;
}
