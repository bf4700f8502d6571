#include "tool/FleetCommand.h"

#include "records/FileNames.h"
#include "records/FileSystem.h"
#include "ships/FleetDocument.h"
#include "ships/FleetRoster.h"
#include "tool/DocumentCommands.h"
#include "tool/Output.h"
#include "tool/TextOutput.h"
#include "tool/Usage.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace zenthar::tool {

using namespace zenthar::ships;

namespace {

// A whole number written with decimal digits only, up to `limit`.
std::optional<std::uint32_t> parseCount(std::string_view text, std::uint32_t limit)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > limit)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// POS:COUNT, with POS from 1 to the most classes a roster offers.
std::optional<FleetLine> parseLine(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto position = parseCount(text.substr(0, colon), kRosterClasses);
    const auto count = parseCount(text.substr(colon + 1), INT32_MAX);
    if (!position || *position == 0 || !count)
        return std::nullopt;
    return FleetLine {*position, static_cast<std::int32_t>(*count)};
}

} // namespace

int runFleetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return badArguments(err, "fleet", "no FILE given");
    // A kept roster stands on its own: it names its ship file and its lines.
    if (records::endsWithIgnoringCase(args[0], ships::kFleetExtension))
        return runRosterCommand(args, out, err);
    if (args[0].starts_with("-") && args[0] != "-")
        return badArguments(err, "fleet", "unknown option '" + args[0] + "'");
    if (args.size() < 2)
        return badArguments(err, "fleet", "no POS:COUNT given");
    const std::string& file = args[0];
    std::vector<FleetLine> lines;
    for (auto arg = args.begin() + 1; arg != args.end(); ++arg) {
        const std::optional<FleetLine> line = parseLine(*arg);
        if (!line)
            return badArguments(err, "fleet", "'" + *arg + "' is not POS:COUNT (POS from 1 to 100)");
        lines.push_back(*line);
    }

    std::vector<RosterClass> classes;
    try {
        classes = loadRosterClasses(file);
    } catch (const records::FileError& error) {
        return fileError(err, file, error);
    }

    std::vector<std::vector<std::string>> rows;
    FleetTally tally;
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
        rows.push_back({std::to_string(line.Position), printableName(shipClass.Name), std::to_string(shipClass.Cost),
            std::to_string(line.Count), std::to_string(cost)});
    }

    out << shownFileName(file) << ": " << lines.size() << (lines.size() == 1 ? " line\n\n" : " lines\n\n");
    writeTable(out, {"Pos", "Class", "Cost", "Count", "Line cost"}, rows, {true, false, true, true, true});
    out << "\nFleet total: " << tally.total() << '\n';
    return 0;
}

} // namespace zenthar::tool
