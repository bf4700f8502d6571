#include "tool/Output.h"

#include <algorithm>
#include <charconv>

namespace zenthar::tool {

namespace {

// The length of the valid UTF-8 sequence that starts at `at`, or 0 when the byte there starts none
// (a stray continuation byte, an overlong form, a surrogate, a code point past U+10FFFF, a cut sequence).
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // These bounds apply to the second byte only, where the remaining bad forms show: E0 80
    // (overlong), ED A0 (surrogate) and F4 90 (past U+10FFFF) all fall outside them. C0 and C1
    // could only start overlong forms, so they end in the last branch.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Has to come before the second byte is read, or a sequence cut by the end of the text would
    // be read past it.
    if (at + length > text.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    }
    return length;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

constexpr char kHex[] = "0123456789abcdef";

} // namespace

// m_next and m_end are computed from m_buffer, so m_buffer has to stay declared before them in the
// class.
Output::Output(std::ostream& out)
    : m_out(out)
    , m_buffer(new char[kBufferBytes])
    , m_next(m_buffer.get())
    , m_end(m_buffer.get() + kBufferBytes)
{ }

Output::~Output()
{
    if (m_next != m_buffer.get() && m_out)
        m_out.write(m_buffer.get(), m_next - m_buffer.get());
}

void Output::spill()
{
    const std::ptrdiff_t pending = m_next - m_buffer.get();
    // Emptied before the write, so that after a failure the destructor finds nothing pending and
    // does not write the same bytes again.
    m_next = m_buffer.get();
    if (pending > 0)
        m_out.write(m_buffer.get(), pending);
    if (!m_out)
        throw OutputFailed();
}

void Output::finish()
{
    spill();
    // The stream may hold bytes of its own, so a failure can show only at this flush.
    m_out.flush();
    if (!m_out)
        throw OutputFailed();
}

Output& Output::appendLong(std::string_view bytes)
{
    spill();
    // The whole buffer is free after spill, so this call of text cannot come back here. Anything
    // larger than the buffer goes straight to the stream.
    if (bytes.size() <= static_cast<std::size_t>(kBufferBytes))
        return text(bytes);
    m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!m_out)
        throw OutputFailed();
    return *this;
}

Output& Output::longNumber(std::int64_t value)
{
    // Cannot run out of room: number leaves at least 24 bytes free, and the longest value,
    // -9223372036854775808, takes 20.
    m_next = std::to_chars(m_next, m_end, value).ptr;
    return *this;
}

namespace {

// `value` as a JSON string, appended to `quoted`.
void quoteJson(std::string& quoted, std::string_view value)
{
    quoted.push_back('"');
    std::size_t at = 0;
    while (at < value.size()) {
        // A run of plain characters goes in at once.
        std::size_t plain = at;
        while (plain < value.size()) {
            const auto c = static_cast<unsigned char>(value[plain]);
            // Has to match what plainJson refuses: json skips this function when plainJson accepts
            // the value, so a byte escaped here but accepted there would go out unescaped.
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80)
                break;
            ++plain;
        }
        quoted.append(value.substr(at, plain - at));
        at = plain;
        if (at == value.size())
            break;
        const auto c = static_cast<unsigned char>(value[at]);
        if (c >= 0x80) {
            const std::size_t length = sequenceLength(value, at);
            if (length == 0) {
                quoted.append(kReplacement);
                // Only one byte is skipped, so the next is examined afresh: E2 82 41 gives two
                // U+FFFD and then A.
                ++at;
            } else {
                quoted.append(value.substr(at, length));
                at += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            quoted.append("\\\"");
            break;
        case '\\':
            quoted.append("\\\\");
            break;
        case '\n':
            quoted.append("\\n");
            break;
        case '\r':
            quoted.append("\\r");
            break;
        case '\t':
            quoted.append("\\t");
            break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
            quoted.append(escape, sizeof escape);
        }
        }
        ++at;
    }
    quoted.push_back('"');
}

bool plainJson(std::string_view value)
{
    return std::all_of(value.begin(), value.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
    });
}

} // namespace

Output& Output::json(std::string_view value)
{
    // Most names need no escape at all.
    if (plainJson(value))
        return jsonPlain(value);
    std::string quoted;
    quoteJson(quoted, value);
    return text(quoted);
}

Output& Output::csv(std::string_view value)
{
    if (value.find_first_of(",\"\r\n") == std::string_view::npos)
        return text(value);
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return text(quoted);
}

Output& Output::cell(std::string_view value, std::size_t width, bool rightAligned)
{
    const std::size_t characters = displayWidth(value);
    const std::size_t padding = characters < width ? width - characters : 0;
    if (rightAligned)
        spaces(padding);
    text(value);
    if (!rightAligned)
        spaces(padding);
    return *this;
}

Output& Output::spaces(std::size_t count)
{
    static constexpr std::string_view kSpaces = "                                                                ";
    while (count > 0) {
        const std::size_t run = std::min(count, kSpaces.size());
        text(kSpaces.substr(0, run));
        count -= run;
    }
    return *this;
}

std::size_t utf8Characters(std::string_view text)
{
    // Continuation bytes have 10 as their top bits, so C3 A9 counts once. Nothing is validated: a
    // stray continuation byte adds nothing.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

namespace {

struct CodeRange
{
    std::uint32_t First;
    std::uint32_t Last;
};

// Characters that take no column: combining marks, and the spaces, joiners and marks of no width.
constexpr CodeRange kNoWidth[]
    = {{0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0E31, 0x0E31},
        {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x202A, 0x202E},
        {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}};

// Characters that take two columns: the wide and full-width ones of East Asian scripts, and emoji.
constexpr CodeRange kWide[] = {{0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};

template <std::size_t N>
bool within(std::uint32_t code, const CodeRange (&ranges)[N])
{
    return std::any_of(std::begin(ranges), std::end(ranges),
        [&](const CodeRange& range) { return code >= range.First && code <= range.Last; });
}

} // namespace

std::size_t displayWidth(std::string_view text)
{
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++width;
            ++at;
            continue;
        }
        const std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            ++width; // shown as U+FFFD
            ++at;
            continue;
        }
        std::uint32_t code = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (std::size_t i = 1; i < length; ++i)
            code = code << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        at += length;
        if (within(code, kNoWidth))
            continue;
        width += within(code, kWide) ? 2 : 1;
    }
    return width;
}

std::string validUtf8(std::string_view text)
{
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            valid.append(kReplacement);
            ++at;
        } else {
            valid.append(text.substr(at, length));
            at += length;
        }
    }
    return valid;
}

std::string printableName(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x20 || c == 0x7F) {
            const char escape[] = {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
            shown.append(escape, sizeof escape);
        } else if (c == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0x80
            && static_cast<unsigned char>(text[at + 1]) <= 0x9F) {
            const auto code = static_cast<unsigned char>(text[at + 1]);
            const char escape[] = {'\\', 'u', '0', '0', kHex[code >> 4], kHex[code & 15]};
            shown.append(escape, sizeof escape);
            ++at;
        } else {
            shown.push_back(static_cast<char>(c));
        }
    }
    return shown;
}

void writeTableHead(Output& o, std::span<const TableColumn> columns)
{
    std::size_t rule = 0;
    for (const TableColumn& column : columns) {
        writeTableCell(o, column, column.Title);
        rule += column.Width + 2;
    }
    // 7 is the length of "Weapons": columns of width 4 and 10 give 6 + 12 + 7 = 25 dashes.
    o.text("Weapons\n").text(std::string(rule + 7, '-')).put('\n');
}

void writeTableNumber(Output& o, const TableColumn& column, std::int64_t value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    writeTableCell(o, column, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

} // namespace zenthar::tool
