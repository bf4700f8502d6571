#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zenthar::tool {

/// Where a JsonReader takes its bytes from, a block at a time.
class JsonSource
{
public:
    virtual ~JsonSource() = default;
    /// Reads up to `size` bytes into `buffer`; returns how many, 0 only at the end. A failure throws.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

/// The bytes of a text held in memory.
class JsonText : public JsonSource
{
public:
    explicit JsonText(std::string_view text)
        : m_text(text)
    { }
    std::size_t read(char* buffer, std::size_t size) override;

private:
    std::string_view m_text;
};

/// A document that is no JSON text (RFC 8259): where and why, "line 3, column 17: ...".
class JsonSyntaxError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A JSON document read as it comes, one token after another, each checked against the grammar of RFC 8259
/// as it is read: strings are valid UTF-8 whose escapes (surrogate pairs included) are decoded, numbers have
/// the grammar's form, and nothing but white space follows the document (a UTF-8 byte order mark before it is
/// passed over, as editors on Windows write one). Nothing of the document is kept but the token at hand, and
/// of a string or a number no more than its first kKeptBytes bytes: memory stays flat however large the
/// document and whatever it holds. Lists and objects may be nested kDeepest levels deep. A document that
/// breaks the grammar throws JsonSyntaxError, saying where (lines and columns counted from 1, columns in
/// bytes); a failing source throws what it throws.
class JsonReader
{
public:
    enum class Token : std::uint8_t
    {
        BeginObject,
        EndObject,
        BeginArray,
        EndArray,
        Key, // a member's name; its value follows
        String,
        Number,
        True,
        False,
        Null,
        End, // the document is complete
    };

    static constexpr std::size_t kKeptBytes = 1024;
    static constexpr std::size_t kDeepest = 512;

    explicit JsonReader(JsonSource& source);

    /// The next token.
    Token next();

    /// A key's or a string's text (decoded, UTF-8), or a number's as written: its first kKeptBytes bytes.
    std::string_view text() const { return m_text; }
    /// Whether the text was longer than what text() keeps.
    bool cut() const { return m_cut; }
    /// Whether the number is a whole one: written without a fraction or an exponent.
    bool whole() const { return m_whole; }
    /// A whole number's value held in 64 bits: one beyond them is held at the end of the range it lies past.
    std::int64_t integer() const { return m_integer; }

    /// Passes over the value that `token`, just read, begins: for the beginning of an object or a list, up to
    /// its end. Every byte passed over is checked as next() checks it.
    void skip(Token token);

    /// How many lists and objects are open.
    std::size_t depth() const { return m_open.size(); }

private:
    enum class Expect : std::uint8_t
    {
        Value,
        ValueOrEnd, // the first element of a list, or its end
        Key,
        KeyOrEnd, // the first member of an object, or its end
        CommaOrEnd,
        Nothing, // the document is complete
    };

    [[noreturn]] void fail(const std::string& what) const;
    // At the byte get() has just taken.
    [[noreturn]] void failAtLast(const std::string& what);
    bool fill();
    int peek()
    {
        if (m_next == m_end && !fill())
            return -1;
        return static_cast<unsigned char>(*m_next);
    }
    int get()
    {
        const int c = peek();
        if (c >= 0)
            ++m_next;
        return c;
    }
    std::uint64_t offset() const { return m_consumed + static_cast<std::uint64_t>(m_next - m_buffer.data()); }
    // The next byte that is no white space, left unread; -1 at the end.
    int skipWhiteSpace()
    {
        // Most tokens follow a single space, or none.
        if (m_next < m_end && *m_next == ' ')
            ++m_next;
        if (m_next < m_end) {
            const char c = *m_next;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                return static_cast<unsigned char>(c);
        }
        return skipMoreWhiteSpace();
    }
    int skipMoreWhiteSpace();
    Token value(int c);
    Token open(char bracket, Expect expect);
    Token close();
    void afterValue() { m_expect = m_open.empty() ? Expect::Nothing : Expect::CommaOrEnd; }
    void readString();
    void readEscape();
    void readUtf8(int lead);
    void readNumber();
    void readLiteral(std::string_view literal);
    void keep(char c)
    {
        if (m_text.size() < kKeptBytes)
            m_text.push_back(c);
        else
            m_cut = true;
    }
    void keepCodePoint(std::uint32_t code);

    JsonSource& m_source;
    std::vector<char> m_buffer;
    const char* m_next = nullptr;
    const char* m_end = nullptr;
    std::uint64_t m_consumed = 0; // bytes before the buffer's first
    bool m_atEnd = false;
    std::uint64_t m_line = 1;
    std::uint64_t m_lineStart = 0; // the offset of the line's first byte
    std::vector<char> m_open; // '{' or '[' of each open object or list, innermost last
    Expect m_expect = Expect::Value;
    bool m_started = false;
    std::string m_text;
    bool m_cut = false;
    bool m_whole = false;
    std::int64_t m_integer = 0;
};

/// The token's kind in words, for messages: "an object", "a list", "a text", "a number", "true", ...
std::string_view describeToken(JsonReader::Token token);

} // namespace zenthar::tool
