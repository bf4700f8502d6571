#include "tool/JsonReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zenthar::tool {

std::size_t JsonText::read(char* buffer, std::size_t size)
{
    const std::size_t count = std::min(size, m_text.size());
    std::memcpy(buffer, m_text.data(), count);
    m_text.remove_prefix(count);
    return count;
}

namespace {

constexpr std::size_t kBlockBytes = 256 * 1024;

// A byte of a string that needs no look of its own: printable ASCII other than the quote and the backslash.
constexpr bool plainByte(unsigned char c)
{
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

int hexValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string shownByte(int c)
{
    if (c < 0)
        return "the end of the document";
    if (c >= 0x20 && c < 0x7F)
        return std::string("'") + static_cast<char>(c) + "'";
    constexpr char kHex[] = "0123456789abcdef";
    return std::string("byte 0x") + kHex[(c >> 4) & 15] + kHex[c & 15];
}

} // namespace

JsonReader::JsonReader(JsonSource& source)
    : m_source(source)
    , m_buffer(kBlockBytes)
{
    m_next = m_end = m_buffer.data();
    m_text.reserve(kKeptBytes);
}

bool JsonReader::fill()
{
    if (m_atEnd)
        return false;
    m_consumed += static_cast<std::uint64_t>(m_end - m_buffer.data());
    const std::size_t got = m_source.read(m_buffer.data(), m_buffer.size());
    m_next = m_buffer.data();
    m_end = m_buffer.data() + got;
    m_atEnd = got == 0;
    return got > 0;
}

void JsonReader::failAtLast(const std::string& what)
{
    --m_next; // get() took it from the block at hand
    fail(what);
}

void JsonReader::fail(const std::string& what) const
{
    const std::uint64_t column = offset() - m_lineStart + 1;
    throw JsonSyntaxError("line " + std::to_string(m_line) + ", column " + std::to_string(column) + ": " + what);
}

int JsonReader::skipMoreWhiteSpace()
{
    for (;;) {
        while (m_next < m_end) {
            const char c = *m_next;
            if (c == ' ' || c == '\t' || c == '\r') {
                ++m_next;
            } else if (c == '\n') {
                ++m_next;
                ++m_line;
                m_lineStart = offset();
            } else {
                return static_cast<unsigned char>(c);
            }
        }
        if (!fill())
            return -1;
    }
}

JsonReader::Token JsonReader::next()
{
    if (!m_started) {
        m_started = true;
        // A byte order mark before the document.
        if (peek() == 0xEF && m_end - m_next >= 3 && static_cast<unsigned char>(m_next[1]) == 0xBB
            && static_cast<unsigned char>(m_next[2]) == 0xBF) {
            m_next += 3;
            m_lineStart = offset();
        }
    }
    for (;;) {
        const int c = skipWhiteSpace();
        switch (m_expect) {
        case Expect::Value:
            return value(c);
        case Expect::ValueOrEnd:
            if (c == ']') {
                ++m_next;
                return close();
            }
            return value(c);
        case Expect::KeyOrEnd:
        case Expect::Key:
            if (c == '}' && m_expect == Expect::KeyOrEnd) {
                ++m_next;
                return close();
            }
            if (c != '"')
                fail("expected a key in quotes, found " + shownByte(c));
            ++m_next;
            readString();
            if (skipWhiteSpace() != ':')
                fail("expected ':' after the key, found " + shownByte(peek()));
            ++m_next;
            m_expect = Expect::Value;
            return Token::Key;
        case Expect::CommaOrEnd: {
            const char open = m_open.back();
            if (c == ',') {
                ++m_next;
                m_expect = open == '{' ? Expect::Key : Expect::Value;
                continue;
            }
            if ((c == '}' && open == '{') || (c == ']' && open == '[')) {
                ++m_next;
                return close();
            }
            fail(std::string(open == '{' ? "expected ',' or '}' after a member of an object, found "
                                         : "expected ',' or ']' after an element of a list, found ")
                + shownByte(c));
        }
        case Expect::Nothing:
            if (c < 0)
                return Token::End;
            fail("the document goes on after its end, with " + shownByte(c));
        }
    }
}

JsonReader::Token JsonReader::value(int c)
{
    switch (c) {
    case '{':
        ++m_next;
        return open('{', Expect::KeyOrEnd);
    case '[':
        ++m_next;
        return open('[', Expect::ValueOrEnd);
    case '"':
        ++m_next;
        readString();
        afterValue();
        return Token::String;
    case 't':
        readLiteral("true");
        afterValue();
        return Token::True;
    case 'f':
        readLiteral("false");
        afterValue();
        return Token::False;
    case 'n':
        readLiteral("null");
        afterValue();
        return Token::Null;
    default:
        if (c == '-' || (c >= '0' && c <= '9')) {
            readNumber();
            afterValue();
            return Token::Number;
        }
        fail("expected a value, found " + shownByte(c));
    }
}

JsonReader::Token JsonReader::open(char bracket, Expect expect)
{
    if (m_open.size() >= kDeepest)
        fail("lists and objects nested more than " + std::to_string(kDeepest) + " deep");
    m_open.push_back(bracket);
    m_expect = expect;
    return bracket == '{' ? Token::BeginObject : Token::BeginArray;
}

JsonReader::Token JsonReader::close()
{
    const char bracket = m_open.back();
    m_open.pop_back();
    afterValue();
    return bracket == '{' ? Token::EndObject : Token::EndArray;
}

void JsonReader::skip(Token token)
{
    if (token != Token::BeginObject && token != Token::BeginArray)
        return;
    const std::size_t level = m_open.size();
    while (m_open.size() >= level)
        next();
}

void JsonReader::readString()
{
    m_text.clear();
    m_cut = false;
    for (;;) {
        // A run of plain bytes at once.
        const char* run = m_next;
        while (run < m_end && plainByte(static_cast<unsigned char>(*run)))
            ++run;
        const std::size_t length = static_cast<std::size_t>(run - m_next);
        if (length > 0) {
            const std::size_t room = kKeptBytes - m_text.size();
            m_text.append(m_next, std::min(length, room));
            m_cut = m_cut || length > room;
            m_next = run;
        }
        const int c = get();
        if (c == '"')
            return;
        if (c == '\\')
            readEscape();
        else if (c >= 0x80)
            readUtf8(c);
        else if (c < 0)
            fail("the document ends inside a text");
        else if (c < 0x20)
            failAtLast("a control character (" + shownByte(c) + ") inside a text: it must be escaped");
        // A plain byte here is the first of a new block: the next run takes it.
        else
            keep(static_cast<char>(c));
    }
}

void JsonReader::readEscape()
{
    const int c = get();
    switch (c) {
    case '"':
    case '\\':
    case '/':
        keep(static_cast<char>(c));
        return;
    case 'b':
        keep('\b');
        return;
    case 'f':
        keep('\f');
        return;
    case 'n':
        keep('\n');
        return;
    case 'r':
        keep('\r');
        return;
    case 't':
        keep('\t');
        return;
    case 'u':
        break;
    default:
        failAtLast("an unknown escape \\"
            + (c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : shownByte(c)) + " in a text");
    }
    auto fourHex = [&] {
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(get());
            if (digit < 0)
                fail("\\u must be followed by four hexadecimal digits");
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return code;
    };
    std::uint32_t code = fourHex();
    if (code >= 0xDC00 && code <= 0xDFFF)
        fail("a low surrogate \\u escape without the high one before it");
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (get() != '\\' || get() != 'u')
            fail("a high surrogate \\u escape must be followed by a low one");
        const std::uint32_t low = fourHex();
        if (low < 0xDC00 || low > 0xDFFF)
            fail("a high surrogate \\u escape must be followed by a low one");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    keepCodePoint(code);
}

void JsonReader::keepCodePoint(std::uint32_t code)
{
    if (code < 0x80) {
        keep(static_cast<char>(code));
    } else if (code < 0x800) {
        keep(static_cast<char>(0xC0 | (code >> 6)));
        keep(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        keep(static_cast<char>(0xE0 | (code >> 12)));
        keep(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        keep(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        keep(static_cast<char>(0xF0 | (code >> 18)));
        keep(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        keep(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        keep(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

void JsonReader::readUtf8(int lead)
{
    // The well-formed sequences of RFC 3629: no overlong form, no surrogate, nothing past U+10FFFF.
    int length = 0;
    int low = 0x80;
    int high = 0xBF;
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
        failAtLast("a text that is not valid UTF-8 (" + shownByte(lead) + ")");
    }
    keep(static_cast<char>(lead));
    for (int i = 1; i < length; ++i) {
        const int c = get();
        if (c < 0)
            fail("the document ends inside a text");
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF))
            failAtLast("a text that is not valid UTF-8 (" + shownByte(c) + " in a sequence)");
        keep(static_cast<char>(c));
    }
}

namespace {

// A whole number's value, held at the bounds of 64 bits where it lies beyond them (`beyond`: its magnitude
// ran past 64 bits unsigned).
std::int64_t clampedInteger(bool negative, std::uint64_t magnitude, bool beyond)
{
    constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative)
        return beyond || magnitude > kMost + 1 ? std::numeric_limits<std::int64_t>::min()
                                               : static_cast<std::int64_t>(0 - magnitude);
    return beyond || magnitude > kMost ? std::numeric_limits<std::int64_t>::max()
                                       : static_cast<std::int64_t>(magnitude);
}

} // namespace

void JsonReader::readNumber()
{
    m_text.clear();
    m_cut = false;
    m_whole = true;
    bool negative = false;
    std::uint64_t magnitude = 0;
    bool beyond = false;
    auto digits = [&](bool count) {
        int n = 0;
        for (int c = peek(); c >= '0' && c <= '9'; c = peek()) {
            keep(static_cast<char>(c));
            ++m_next;
            ++n;
            if (count && !beyond) {
                const auto digit = static_cast<std::uint64_t>(c - '0');
                if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
                    beyond = true;
                else
                    magnitude = magnitude * 10 + digit;
            }
        }
        return n;
    };
    if (peek() == '-') {
        negative = true;
        keep('-');
        ++m_next;
    }
    const int first = peek();
    if (first == '0') {
        keep('0');
        ++m_next;
    } else if (first >= '1' && first <= '9') {
        digits(true);
    } else {
        fail("a number needs a digit after its '-'");
    }
    if (peek() == '.') {
        m_whole = false;
        keep('.');
        ++m_next;
        if (digits(false) == 0)
            fail("a number needs a digit after its '.'");
    }
    if (peek() == 'e' || peek() == 'E') {
        m_whole = false;
        keep(static_cast<char>(get()));
        if (peek() == '+' || peek() == '-')
            keep(static_cast<char>(get()));
        if (digits(false) == 0)
            fail("a number needs a digit in its exponent");
    }
    m_integer = clampedInteger(negative, magnitude, beyond);
}

void JsonReader::readLiteral(std::string_view literal)
{
    for (const char expected : literal) {
        const int c = get();
        if (c < 0)
            fail("the document ends inside a word");
        if (c != static_cast<unsigned char>(expected))
            failAtLast("an unknown word: true, false or null was expected");
    }
}

std::string_view describeToken(JsonReader::Token token)
{
    switch (token) {
    case JsonReader::Token::BeginObject:
        return "an object";
    case JsonReader::Token::BeginArray:
        return "a list";
    case JsonReader::Token::String:
        return "a text";
    case JsonReader::Token::Number:
        return "a number";
    case JsonReader::Token::True:
        return "true";
    case JsonReader::Token::False:
        return "false";
    case JsonReader::Token::Null:
        return "null";
    default:
        return "nothing";
    }
}

} // namespace zenthar::tool
