#include "records/Win1252.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zenthar::records {

namespace {

// Code points of the bytes 0x80..0x9F; the others equal their byte value (Latin-1).
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

char32_t codePointOf(std::uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

// The byte of a character the code page holds, or nothing.
std::optional<char> byteOf(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(static_cast<std::uint8_t>(cp));
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp)
            return static_cast<char>(static_cast<std::uint8_t>(0x80 + i));
    }
    return std::nullopt;
}

char byteFor(char32_t cp)
{
    return byteOf(cp).value_or('?');
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one UTF-8 sequence at `pos`, advancing it; returns U+FFFD for a malformed byte (consuming one byte).
char32_t nextCodePoint(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + static_cast<std::size_t>(length) > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += static_cast<std::size_t>(length);
    return cp;
}

} // namespace

bool win1252Holds(char32_t codePoint)
{
    return byteOf(codePoint).has_value();
}

std::string encodeWin1252(std::string_view utf8, std::size_t maxChars)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size() && out.size() < maxChars)
        out += byteFor(nextCodePoint(utf8, pos));
    return out;
}

std::string decodeWin1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    // Runs of ASCII bytes are their own UTF-8 and are copied as they stand (most names are nothing else).
    std::size_t run = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (byte < 0x80)
            continue;
        out.append(bytes.substr(run, i - run));
        appendUtf8(out, codePointOf(byte));
        run = i + 1;
    }
    out.append(bytes.substr(run));
    return out;
}

} // namespace zenthar::records
