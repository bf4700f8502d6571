/*
 * Converts between UTF-8 text and length-prefixed Windows-1252 record fields, leaving the
 * character conversion to encodeWin1252 and decodeWin1252.
 */
#include "records/ShortString.h"

#include "records/Win1252.h"

#include <algorithm>
#include <cassert>

namespace zenthar::records {

void writeShortString(std::span<std::uint8_t> field, std::string_view text)
{
    // A longer field could hold more than 255 characters, too many for the length byte.
    assert(!field.empty() && field.size() <= 256);
    const std::string bytes = encodeWin1252(text, field.size() - 1);
    std::fill(field.begin(), field.end(), std::uint8_t {0});
    field[0] = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(field.data() + 1));
}

std::string readShortString(std::span<const std::uint8_t> field)
{
    assert(!field.empty());
    // A length byte of 200 in a 21-byte field gives 20, which keeps the read inside the field.
    const std::size_t length = std::min<std::size_t>(field[0], field.size() - 1);
    return decodeWin1252(std::string_view(reinterpret_cast<const char*>(field.data() + 1), length));
}

} // namespace zenthar::records
