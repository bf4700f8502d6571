#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zenthar::records {

/// Names in the record files are 8-bit text in the Windows-1252 code page, one byte per character.
/// The program itself works in UTF-8.

/// Encodes UTF-8 text as Windows-1252 bytes, keeping at most `maxChars` characters (counted as
/// characters, not bytes). A character the code page lacks, and each malformed UTF-8 byte, becomes '?'.
std::string encodeWin1252(std::string_view utf8, std::size_t maxChars = std::string_view::npos);

/// Whether the code page has a byte for the character `codePoint`, so that it is stored as itself and reads
/// back the same (the characters encodeWin1252 would turn into '?' are those it lacks).
bool win1252Holds(char32_t codePoint);

/// Decodes Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined decode to the
/// control characters of the same value, so that they survive a round trip.
std::string decodeWin1252(std::string_view bytes);

} // namespace zenthar::records
