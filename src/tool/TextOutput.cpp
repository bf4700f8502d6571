#include "tool/TextOutput.h"

#include "tool/Output.h"

#include <algorithm>
#include <cstdio>

namespace zenthar::tool {

std::optional<std::string> ListingArguments::take(const std::string& arg)
{
    if (!OperandsOnly && arg == "--") {
        OperandsOnly = true;
        return std::nullopt;
    }
    if (OperandsOnly)
        return takeOperand(arg);
    if (arg == "--json" || arg == "--csv") {
        const ListingFormat chosen = arg == "--json" ? ListingFormat::Json : ListingFormat::Csv;
        if (Format && *Format != chosen)
            return "--json and --csv cannot be given together";
        Format = chosen;
        return std::nullopt;
    }
    if (arg.starts_with("-") && arg != "-")
        return "unknown option '" + arg + "'";
    return takeOperand(arg);
}

std::optional<std::string> ListingArguments::takeOperand(const std::string& arg)
{
    if (File)
        return "one FILE only: '" + arg + "' is a second";
    File = arg;
    return std::nullopt;
}

std::optional<std::string> ListingArguments::requireFile() const
{
    if (File)
        return std::nullopt;
    return std::string("no FILE given");
}

std::string jsonQuote(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                quoted += escape;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

// Quotes only when a comma, quote or line break requires it, doubling inner quotes: a"b becomes
// "a""b".
std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void writeTable(std::ostream& out, const std::vector<std::string>& header,
    const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& rightAligned)
{
    std::vector<std::size_t> widths(header.size(), 0);
    auto measure = [&](const std::vector<std::string>& row) {
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], displayWidth(row[i]));
    };
    measure(header);
    for (const auto& row : rows)
        measure(row);

    auto writeRow = [&](const std::vector<std::string>& row) {
        std::string line;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const std::string cell = i < row.size() ? row[i] : std::string();
            const std::string padding(widths[i] - displayWidth(cell), ' ');
            if (i > 0)
                line += "  ";
            const bool right = i < rightAligned.size() && rightAligned[i];
            line += right ? padding + cell : cell + padding;
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out << line << '\n';
    };
    writeRow(header);
    std::size_t total = 0;
    for (const std::size_t width : widths)
        total += width;
    out << std::string(total + 2 * (widths.empty() ? 0 : widths.size() - 1), '-') << '\n';
    for (const auto& row : rows)
        writeRow(row);
}

} // namespace zenthar::tool
