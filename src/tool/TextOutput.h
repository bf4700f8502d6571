#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zenthar::tool {

/// How a command lists the entries of a record file: a table for people (the default), one JSON document,
/// or CSV rows under a header row.
enum class ListingFormat
{
    Text,
    Json,
    Csv,
};

/// The words the listing commands share: the one FILE and at most one of --json and --csv (a table without
/// either). After "--" every word is an operand.
struct ListingArguments
{
    std::optional<std::string> File;
    std::optional<ListingFormat> Format;
    bool OperandsOnly = false; // "--" has been given

    /// Takes `arg` as the format, the end of the options ("--") or the file. For an option it does not know,
    /// a second file, or both formats, the problem to report as bad arguments.
    std::optional<std::string> take(const std::string& arg);
    /// Takes `arg` as the file, whatever it looks like.
    std::optional<std::string> takeOperand(const std::string& arg);
    /// The problem of arguments that named no file, if they did not.
    std::optional<std::string> requireFile() const;
    ListingFormat format() const { return Format.value_or(ListingFormat::Text); }
};

/// `text` (UTF-8) as a JSON string literal, quotes included.
std::string jsonQuote(std::string_view text);

/// `text` as one CSV field: quoted, with inner quotes doubled, when it holds a comma, a quote or a line
/// break; as it is otherwise.
std::string csvField(std::string_view text);

/// A table for people: a header row, a rule, and the rows, columns padded to their widest cell (counted
/// in the columns a terminal shows, displayWidth, not in bytes). Columns whose `rightAligned` entry is true are aligned
/// on the right.
void writeTable(std::ostream& out, const std::vector<std::string>& header,
    const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& rightAligned);

} // namespace zenthar::tool
