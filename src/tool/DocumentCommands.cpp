#include "tool/DocumentCommands.h"

#include "forces/GroundForce.h"
#include "records/DocumentFile.h"
#include "records/Error.h"
#include "records/FileNames.h"
#include "shell/ForceVehicles.h"
#include "ships/FleetDocument.h"
#include "tool/ListedFile.h"
#include "tool/Output.h"
#include "tool/TextOutput.h"
#include "tool/Usage.h"

#include <algorithm>
#include <optional>

namespace zenthar::tool {

namespace {

enum class ReportFormat
{
    Table,
    Text,
    Json,
    Csv,
};

// FILE and at most one of --text, --json and --csv; after "--", the FILE whatever it looks like.
struct ReportArguments
{
    std::optional<std::string> File;
    ReportFormat Format = ReportFormat::Table;
    bool OperandsOnly = false;

    std::optional<std::string> take(const std::string& arg)
    {
        if (!OperandsOnly && arg == kEndOfOptions) {
            OperandsOnly = true;
            return std::nullopt;
        }
        if (OperandsOnly)
            return takeFile(arg);
        const std::pair<const char*, ReportFormat> options[]
            = {{"--text", ReportFormat::Text}, {"--json", ReportFormat::Json}, {"--csv", ReportFormat::Csv}};
        for (const auto& [word, format] : options) {
            if (arg != word)
                continue;
            if (Format != ReportFormat::Table && Format != format)
                return std::string("--text, --json and --csv cannot be given together");
            Format = format;
            return std::nullopt;
        }
        if (arg.starts_with("-") && arg != "-")
            return "unknown option '" + arg + "'";
        return takeFile(arg);
    }

    std::optional<std::string> takeFile(const std::string& arg)
    {
        if (File)
            return "one FILE only: '" + arg + "' is a second";
        File = arg;
        return std::nullopt;
    }
};

std::optional<std::string> parseArguments(const std::vector<std::string>& args, ReportArguments& report)
{
    for (const std::string& arg : args) {
        if (auto problem = report.take(arg))
            return problem;
    }
    if (!report.File)
        return std::string("no FILE given");
    return std::nullopt;
}

// The data file a document names, or the reason there is none.
std::optional<std::string> linkedFile(const std::string& document, const records::LinkedFile& link)
{
    return records::findLinkedFile(records::nativeFileSystem(), document, link);
}

std::string notFound(const std::string& what, const records::LinkedFile& link)
{
    return "its " + what + " " + link.Name + " was not found (at " + link.Path + ", nor beside it)";
}

void csvRow(Output& o, std::initializer_list<std::string_view> fields)
{
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first)
            o.put(',');
        o.csv(field);
        first = false;
    }
    o.text("\r\n");
}

// The titles of a table's columns and a rule under them; the last column ends the line.
template <std::size_t N>
void writeHead(Output& o, const TableColumn (&columns)[N])
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (i + 1 < N)
            writeTableCell(o, columns[i], columns[i].Title);
        else
            o.cell(columns[i].Title, columns[i].Width, columns[i].Right);
        width += columns[i].Width + (i + 1 < N ? 2 : 0);
    }
    o.put('\n').text(std::string(width, '-')).put('\n');
}

} // namespace

int runRosterCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ReportArguments report;
    if (const auto problem = parseArguments(args, report))
        return badArguments(err, "fleet", *problem);
    const std::string& file = *report.File;

    ListingFiles files; // "-": standard input
    ships::FleetDocument saved;
    ships::RosterOffer offer;
    std::string shipFile;
    try {
        try {
            saved = ships::parseFleetDocument(records::readDocumentFile(files, file));
        } catch (const records::DocumentError& error) {
            return fileError(err, file, Error("not a fleet roster: " + error.message()));
        }
        const std::optional<std::string> found = linkedFile(file, saved.ShipFile);
        if (!found)
            return fileError(err, file, Error(notFound("ship file", saved.ShipFile)));
        shipFile = *found;
        offer = ships::loadRoster(shipFile);
    } catch (const records::FileError& error) {
        return fileError(err, shipFile.empty() ? file : shipFile, error);
    }
    const ships::RosterMatch match = ships::matchRoster(saved, offer.classes);
    const std::string shipName = records::fileNameOf(shipFile);
    if (const auto message = ships::notFoundMessage(match, shipName))
        warning(err, file, *message);
    if (const auto notice = ships::changeNotice(match, shipName))
        warning(err, file, *notice);
    const ships::FleetDocument& roster = match.Now;
    const ships::FleetFigures figures = ships::fleetFigures(roster, offer);

    Output o(out);
    switch (report.Format) {
    case ReportFormat::Text:
        o.text(ships::fleetText(roster, figures));
        break;
    case ReportFormat::Json:
        o.text(ships::writeFleetDocument(roster, &match, &figures));
        break;
    case ReportFormat::Csv: {
        csvRow(o, {"line", "position", "name", "class", "mass", "cost", "count", "line_cost"});
        for (std::size_t i = 0; i < ships::kRosterLines; ++i) {
            const ships::RosterLine& line = roster.Lines[i];
            const auto shown = std::find_if(figures.Lines.begin(), figures.Lines.end(),
                [&](const ships::RosterLineFigures& f) { return f.Line == i + 1; });
            const bool any = shown != figures.Lines.end();
            csvRow(o,
                {std::to_string(i + 1), std::to_string(line.Position), line.Name, any ? shown->Class : "",
                    any ? std::to_string(shown->Mass) : "", std::to_string(line.Cost), std::to_string(line.Count),
                    std::to_string(any ? shown->LineCost : 0)});
        }
        const auto remaining = figures.remaining();
        csvRow(o, {"total", "", "", "", "", "", "", std::to_string(figures.Total)});
        csvRow(o, {"limit", "", "", "", "", "", "", std::to_string(figures.Limit)});
        csvRow(o, {"remaining", "", "", "", "", "", "", remaining ? std::to_string(*remaining) : ""});
        break;
    }
    case ReportFormat::Table: {
        o.text(shownFileName(file)).text(": ").text(printableName(roster.Title.empty() ? "Untitled" : roster.Title));
        o.text(", ").text(ships::factionName(roster.Faction)).text(" fleet from ").text(shownFileName(shipFile));
        o.text("\n\n");
        const TableColumn columns[] = {{"Line", 4, true}, {"Pos", 3, true}, {"Class", 20, false}, {"Type", 12, false},
            {"Mass", 6, true}, {"Cost", 5, true}, {"Count", 10, true}, {"Line cost", 16, true}};
        writeHead(o, columns);
        for (const ships::RosterLineFigures& line : figures.Lines) {
            writeTableNumber(o, columns[0], static_cast<std::int64_t>(line.Line));
            writeTableNumber(o, columns[1], roster.Lines[line.Line - 1].Position);
            writeTableCell(o, columns[2], printableName(line.Name));
            writeTableCell(o, columns[3], line.Class);
            writeTableNumber(o, columns[4], line.Mass);
            writeTableNumber(o, columns[5], line.Cost);
            writeTableNumber(o, columns[6], line.Count);
            o.cell(std::to_string(line.LineCost), columns[7].Width, true).put('\n');
        }
        o.text("\nFleet total: ").number(figures.Total).put('\n');
        if (const auto remaining = figures.remaining())
            o.text("Limit: ").number(figures.Limit).text(", ").text(ships::limitText(remaining)).put('\n');
        else
            o.text("Limit: none\n");
        break;
    }
    }
    o.finish();
    return 0;
}

int runForcesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ReportArguments report;
    if (const auto problem = parseArguments(args, report))
        return badArguments(err, "forces", *problem);
    const std::string& file = *report.File;

    forces::GroundForce saved;
    std::vector<forces::OfferedDesign> offered;
    std::string vehicleFile;
    ListingFiles files; // "-": standard input
    try {
        try {
            saved = forces::parseGroundForce(records::readDocumentFile(files, file));
        } catch (const records::DocumentError& error) {
            return fileError(err, file, Error("not a ground force: " + error.message()));
        }
        const std::optional<std::string> found = linkedFile(file, saved.VehicleFile);
        if (!found)
            return fileError(err, file, Error(notFound("vehicle file", saved.VehicleFile)));
        vehicleFile = *found;
        offered = shell::offeredDesigns(vehicleFile);
    } catch (const records::FileError& error) {
        return fileError(err, vehicleFile.empty() ? file : vehicleFile, error);
    }
    const forces::ForceMatch match = forces::matchForce(saved, offered);
    const std::string vehicleName = records::fileNameOf(vehicleFile);
    if (const auto message = forces::notFoundMessage(match, vehicleName))
        warning(err, file, *message);
    if (const auto notice = forces::changeNotice(match, vehicleName))
        warning(err, file, *notice);
    for (const forces::VehicleLine& line : match.Now.Vehicles) {
        if (line.Position >= 1 && line.Position <= offered.size() && !offered[line.Position - 1].Points)
            warning(err, file, line.Name + " cannot be evaluated: it counts no points");
    }
    const forces::GroundForce& force = match.Now;
    forces::ForceFigures figures;
    try {
        figures = forces::forceFigures(force, offered);
    } catch (const ConversionError& error) {
        return fileError(err, file, error);
    }

    Output o(out);
    const auto remaining = figures.remaining();
    const std::pair<const char*, std::string> rows[] = {
        {"vehicles", records::hundredthsText(figures.Sums.vehicles, false)},
        {"infantry", std::to_string(figures.Sums.infantry)},
        {"ammo", std::to_string(figures.Sums.ammo)},
        {"leaders", std::to_string(figures.Sums.leaders)},
        {"total", records::hundredthsText(figures.Total, false)},
        {"maximum_points", std::to_string(figures.Allowance)},
        {"limit", std::to_string(figures.Limit)},
        {"remaining", remaining ? records::hundredthsText(*remaining, false) : std::string()},
    };
    switch (report.Format) {
    case ReportFormat::Text:
        o.text(forces::forceText(force, figures));
        break;
    case ReportFormat::Json:
        o.text(forces::writeGroundForce(force, &match, &figures));
        break;
    case ReportFormat::Csv:
        csvRow(o, {"category", "points"});
        for (const auto& [name, value] : rows)
            csvRow(o, {name, value});
        break;
    case ReportFormat::Table: {
        o.text(shownFileName(file)).text(": ").text(printableName(force.Title.empty() ? "Untitled" : force.Title));
        o.text(", vehicles from ").text(shownFileName(vehicleFile)).text("\n\n");
        const TableColumn columns[] = {{"Line", 4, true}, {"Pos", 5, true}, {"Vehicle", 20, false},
            {"Points", 14, true}, {"Count", 10, true}, {"Line points", 18, true}};
        writeHead(o, columns);
        for (const forces::VehicleLineFigures& line : figures.Vehicles) {
            writeTableNumber(o, columns[0], static_cast<std::int64_t>(line.Line));
            writeTableNumber(o, columns[1], force.Vehicles[line.Line - 1].Position);
            writeTableCell(o, columns[2], printableName(line.Name));
            writeTableCell(o, columns[3], records::hundredthsText(line.Points, false));
            writeTableNumber(o, columns[4], line.Count);
            o.cell(records::hundredthsText(line.LinePoints, false), columns[5].Width, true).put('\n');
        }
        o.put('\n');
        const char* captions[]
            = {"Vehicles", "Infantry", "Ammo", "Leaders", "Total", "Maximum Points", "Limit", "Remaining"};
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const std::string value = i == 7 ? (remaining ? forces::limitText(remaining) : "no limit")
                                             : (i == 6 && figures.Limit == 0 ? "none" : rows[i].second);
            o.cell(captions[i], 16).text(value).put('\n');
        }
        break;
    }
    }
    o.finish();
    return 0;
}

} // namespace zenthar::tool
