#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zenthar::records {

/// A short string of N characters occupies N + 1 bytes of a record: a length byte L (0..N), then L
/// Windows-1252 characters. The bytes after the text are written as zeros and ignored on reading.

/// Stores UTF-8 `text` in `field` (N + 1 bytes, N = field.size() - 1, at most 255), cut to its first N
/// characters.
void writeShortString(std::span<std::uint8_t> field, std::string_view text);

/// Reads the text of `field` as UTF-8. A length byte above N reads the N characters there are.
std::string readShortString(std::span<const std::uint8_t> field);

} // namespace zenthar::records
