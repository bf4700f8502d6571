#include "tool/FleetCommand.h"

#include "records/FileNames.h"
#include "records/FileSystem.h"
#include "ships/FleetDocument.h"
#include "ships/FleetRoster.h"
#include "tool/DocumentCommands.h"
#include "tool/ListedFile.h"
#include "tool/Output.h"
#include "tool/TextOutput.h"
#include "tool/Usage.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace zenthar::tool {

using namespace zenthar::ships;

namespace {

// A whole number written with decimal digits only, up to `limit`.
std::optional<std::uint32_t> parseCount(std::string_view text, std::uint32_t limit)
{
    // Refuses empty text, signs and spaces, so "+3" and " 3" are not numbers here.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Sixty-four bits let a number above `limit` be compared instead of wrapping: 4294967297 is
    // refused, not read as 1.
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > limit)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// POS:COUNT, with POS from 1 to the most classes a roster offers and COUNT a 32-bit count; else the problem
// with it, naming the part that is wrong.
std::variant<FleetLine, std::string> parseLine(const std::string& text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return "'" + text + "' is not POS:COUNT";
    const auto position = parseCount(std::string_view(text).substr(0, colon), kRosterClasses);
    if (!position || *position == 0)
        return "'" + text + "' is not POS:COUNT (POS from 1 to " + std::to_string(kRosterClasses) + ")";
    const auto count = parseCount(std::string_view(text).substr(colon + 1), INT32_MAX);
    if (!count)
        return "'" + text + "' is not POS:COUNT (COUNT from 0 to " + std::to_string(INT32_MAX) + ")";
    return FleetLine {*position, static_cast<std::int32_t>(*count)};
}

// Whether the words name a kept roster rather than a ship file and its lines: a first FILE whose name ends in
// ".ZRF", or standard input and no line (a roster names its lines).
bool namesRoster(const std::vector<std::string>& args)
{
    std::vector<std::string_view> operands;
    bool ended = false;
    for (const std::string& arg : args) {
        if (!ended && arg == kEndOfOptions)
            ended = true;
        else if (ended || arg == kStandardInput || !arg.starts_with("-"))
            operands.push_back(arg);
    }
    return !operands.empty()
        && (records::endsWithIgnoringCase(operands[0], ships::kFleetExtension)
            || (operands[0] == kStandardInput && operands.size() == 1));
}

// One line of the fleet as it is written: the class, its cost and the line's cost.
struct FleetRow
{
    FleetLine Line;
    std::string Name;
    std::uint16_t Cost = 0;
    std::int64_t LineCost = 0;
};

void writeFleetText(std::ostream& out, const std::string& file, const std::vector<FleetRow>& rows, std::int64_t total)
{
    std::vector<std::vector<std::string>> cells;
    for (const FleetRow& row : rows) {
        cells.push_back({std::to_string(row.Line.Position), printableName(row.Name), std::to_string(row.Cost),
            std::to_string(row.Line.Count), std::to_string(row.LineCost)});
    }
    out << shownFileName(file) << ": " << rows.size() << (rows.size() == 1 ? " line\n\n" : " lines\n\n");
    writeTable(out, {"Pos", "Class", "Cost", "Count", "Line cost"}, cells, {true, false, true, true, true});
    out << "\nFleet total: " << total << '\n';
}

void writeFleetJson(Output& o, const std::string& file, const std::vector<FleetRow>& rows, std::int64_t total)
{
    o.text("{\"format\": 2, \"kind\": \"fleet-total\", \"file\": ").json(file).text(", \"lines\": [");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FleetRow& row = rows[i];
        o.text(i ? ",\n  {\"position\": " : "\n  {\"position\": ").number(row.Line.Position);
        o.text(", \"name\": ").json(row.Name).text(", \"cost\": ").number(row.Cost);
        o.text(", \"count\": ").number(row.Line.Count).text(", \"line_cost\": ").number(row.LineCost).put('}');
    }
    o.text(rows.empty() ? "], \"total\": " : "\n], \"total\": ").number(total).text("}\n");
}

// The lines alone: their costs add up to the total.
void writeFleetCsv(Output& o, const std::vector<FleetRow>& rows)
{
    o.text("position,name,cost,count,line_cost\r\n");
    for (const FleetRow& row : rows) {
        o.number(row.Line.Position).put(',').csv(row.Name).put(',').number(row.Cost).put(',');
        o.number(row.Line.Count).put(',').number(row.LineCost).text("\r\n");
    }
}

void writeFleet(std::ostream& out, ListingFormat format, const std::string& file, const std::vector<FleetRow>& rows,
    std::int64_t total)
{
    if (format == ListingFormat::Text) {
        writeFleetText(out, file, rows, total);
        return;
    }
    Output o(out);
    if (format == ListingFormat::Json)
        writeFleetJson(o, file, rows, total);
    else
        writeFleetCsv(o, rows);
    o.finish();
}

// FILE, then the lines; the format and "--" anywhere among them.
struct FleetArguments
{
    ListingArguments Listing;
    std::vector<FleetLine> Lines;
};

// The problem of bad arguments, if they are.
std::optional<std::string> parseFleetArguments(const std::vector<std::string>& args, FleetArguments& parsed)
{
    ListingArguments& listing = parsed.Listing;
    std::vector<std::string> lineArgs;
    for (const std::string& arg : args) {
        const bool operand = listing.OperandsOnly || arg == "-" || !arg.starts_with("-")
            || (listing.File && arg.find(':') != std::string::npos); // "-1:3" is a malformed line
        if (operand && listing.File) {
            lineArgs.push_back(arg);
        } else if (auto problem = listing.take(arg)) {
            return problem;
        }
    }
    if (!listing.File)
        return std::string("no FILE given");
    if (lineArgs.empty())
        return std::string("no POS:COUNT given");
    for (const std::string& arg : lineArgs) {
        std::variant<FleetLine, std::string> line = parseLine(arg);
        if (auto* problem = std::get_if<std::string>(&line))
            return std::move(*problem);
        parsed.Lines.push_back(std::get<FleetLine>(line));
    }
    return std::nullopt;
}

// Each line with its class and cost, added to `tally`. Returns 0, or the exit code of bad arguments reported
// on `err`: a position past the classes offered, a total out of range.
int tallyLines(const std::vector<FleetLine>& lines, const std::vector<RosterClass>& classes, FleetTally& tally,
    std::vector<FleetRow>& rows, std::ostream& err)
{
    for (const FleetLine& line : lines) {
        if (line.Position > classes.size()) {
            return badArguments(err, "fleet",
                "position " + std::to_string(line.Position) + " is past the " + std::to_string(classes.size())
                    + " classes offered");
        }
        const RosterClass& shipClass = classes[line.Position - 1];
        std::int64_t cost = 0;
        try {
            cost = tally.addLine(shipClass.Cost, line.Count);
        } catch (const std::overflow_error&) {
            err << "The fleet's total is out of range.\n";
            return 2;
        }
        rows.push_back({line, shipClass.Name, shipClass.Cost, cost});
    }
    return 0;
}

} // namespace

int runFleetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return badArguments(err, "fleet", "no FILE given");
    // A kept roster stands on its own: it names its ship file and its lines.
    if (namesRoster(args))
        return runRosterCommand(args, out, err);
    FleetArguments parsed;
    if (const auto problem = parseFleetArguments(args, parsed))
        return badArguments(err, "fleet", *problem);
    const std::string& file = *parsed.Listing.File;
    if (const auto other = otherKindOfFile(file, RecordFileKind::Ships))
        return refusedFile(err, file, *other);

    std::vector<RosterClass> classes;
    try {
        ListingFiles files;
        classes = loadRosterClasses(file, files);
    } catch (const records::FileError& error) {
        return fileError(err, file, error);
    }
    std::vector<FleetRow> rows;
    FleetTally tally;
    if (const int status = tallyLines(parsed.Lines, classes, tally, rows, err))
        return status;
    writeFleet(out, parsed.Listing.format(), file, rows, tally.total());
    return 0;
}

} // namespace zenthar::tool
