#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zenthar::tool {

/// The stream a listing writes to has failed (a full disk, a closed pipe): the listing stops there.
class OutputFailed : public std::runtime_error
{
public:
    OutputFailed()
        : std::runtime_error("output failed")
    { }
};

/// The text of a listing, gathered in one large buffer that goes to the stream a block at a time, so that
/// writing 100 MB costs a few thousand calls of the stream rather than one per value. Everything is
/// appended as bytes; JSON and CSV escapes are done here, once per value.
class Output
{
public:
    explicit Output(std::ostream& out);
    ~Output(); // writes what is left, ignoring a failure (call finish() to see it)
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& text(std::string_view bytes)
    {
        if (bytes.size() > static_cast<std::size_t>(m_end - m_next))
            return appendLong(bytes);
        std::memcpy(m_next, bytes.data(), bytes.size());
        m_next += bytes.size();
        return *this;
    }
    Output& put(char c)
    {
        if (m_next == m_end)
            spill();
        *m_next++ = c;
        return *this;
    }
    Output& number(std::int64_t value)
    {
        if (m_end - m_next < 24)
            spill();
        // Most values of a record are small: one or two digits without the general conversion.
        if (value >= 0 && value < 100) {
            if (value >= 10)
                *m_next++ = static_cast<char>('0' + value / 10);
            *m_next++ = static_cast<char>('0' + value % 10);
            return *this;
        }
        return longNumber(value);
    }
    /// `value` as a JSON string: quotes, escapes, and U+FFFD for each byte that is not valid UTF-8.
    Output& json(std::string_view value);
    /// A text of the program's own tables (printable ASCII, no quote or backslash) as a JSON string.
    Output& jsonPlain(std::string_view value) { return put('"').text(value).put('"'); }
    /// `value` as one CSV field: quoted, with inner quotes doubled, when it holds a comma, a quote or a
    /// line break; as it is otherwise.
    Output& csv(std::string_view value);
    /// `value` padded with spaces to `width` columns of a terminal (displayWidth, not bytes), on the right or
    /// the left. A longer value is written whole.
    Output& cell(std::string_view value, std::size_t width, bool rightAligned = false);
    Output& spaces(std::size_t count);
    /// Writes everything gathered to the stream; OutputFailed when the stream has failed.
    void finish();

private:
    // Writes the buffer out, leaving it empty.
    void spill();
    Output& appendLong(std::string_view bytes);
    Output& longNumber(std::int64_t value);

    static constexpr std::ptrdiff_t kBufferBytes = 256 * 1024;
    std::ostream& m_out;
    std::unique_ptr<char[]> m_buffer;
    char* m_next;
    char* m_end;
};

/// Characters of a UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t utf8Characters(std::string_view text);

/// The columns a UTF-8 text takes on a terminal: none for a combining mark or a character of no width (a
/// zero-width space, a joiner), two for a wide character of East Asian scripts (and emoji), one for every
/// other. A byte that is no valid UTF-8 takes one, as the U+FFFD it is shown as.
std::size_t displayWidth(std::string_view text);

/// `text` (UTF-8) with each byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);

/// A stored name as a table shows it: control characters (below 0x20, and DEL) as `\xHH`, and the C1
/// controls that the code page's undefined bytes decode to (U+0080..U+009F) as `\uHHHH`, so that no byte of
/// a name reaches the terminal as a command. Every other character, the backslash included, is as stored.
std::string printableName(std::string_view text);

/// A column of the listings' tables: its title, its width in characters and whether values are
/// right-aligned. Every column is as wide as the widest value a record can give, so that rows are written
/// as they come.
struct TableColumn
{
    std::string_view Title;
    std::size_t Width;
    bool Right;
};

/// The titles of `columns`, then of the weapons (the last column, of any length), and a rule under them.
void writeTableHead(Output& o, std::span<const TableColumn> columns);

/// `value` in its column, and the gap to the next.
inline void writeTableCell(Output& o, const TableColumn& column, std::string_view value)
{
    o.cell(value, column.Width, column.Right).spaces(2);
}

/// A number in its column, and the gap to the next.
void writeTableNumber(Output& o, const TableColumn& column, std::int64_t value);

} // namespace zenthar::tool
