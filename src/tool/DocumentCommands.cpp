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
#include <array>
#include <functional>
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

// The words of a kind of document in its errors.
struct DocumentWords
{
    const char* NotA; // "not a fleet roster": a document that does not parse
    const char* DataFile; // "ship file": the file of the designs it counts
};

constexpr DocumentWords kRosterWords {"not a fleet roster", "ship file"};
constexpr DocumentWords kForceWords {"not a ground force", "vehicle file"};

// Reads the document `file` ("-": standard input) with `parse` into `saved`, finds the data file its `link`
// names (its path, else a file of its name beside the document) and hands it to `load`, which reads it.
// Returns 0, or the exit code of the error reported on `err`: a document that does not parse, a data file
// that is not found, a file error of the document or of the data file.
template <typename Document, typename Parse, typename Load>
int readLinkedDocument(const std::string& file, const DocumentWords& words, Parse&& parse,
    records::LinkedFile Document::*link, Document& saved, std::string& dataFile, Load&& load, std::ostream& err)
{
    ListingFiles files;
    try {
        try {
            saved = parse(records::readDocumentFile(files, file));
        } catch (const records::DocumentError& error) {
            return fileError(err, file, Error(std::string(words.NotA) + ": " + error.message()));
        }
        const std::optional<std::string> found = linkedFile(file, saved.*link);
        if (!found)
            return fileError(err, file, Error(notFound(words.DataFile, saved.*link)));
        dataFile = *found;
        load(dataFile);
    } catch (const records::FileError& error) {
        return fileError(err, dataFile.empty() ? file : dataFile, error);
    }
    return 0;
}

// The warnings of a document matched against its data file: lines whose design is not found, and designs
// that changed since the document was saved. The messages come from the match's own namespace.
template <typename Match>
void warnOfMatch(std::ostream& err, const std::string& file, const Match& match, const std::string& dataFile)
{
    const std::string dataName = records::fileNameOf(dataFile);
    if (const auto message = notFoundMessage(match, dataName))
        warning(err, file, *message);
    if (const auto notice = changeNotice(match, dataName))
        warning(err, file, *notice);
}

// How each format of a report is written: the document's own text and JSON, the command's CSV and table.
struct ReportWriters
{
    std::function<std::string()> Text;
    std::function<std::string()> Json;
    std::function<void(Output&)> Csv;
    std::function<void(Output&)> Table;
};

int writeReport(std::ostream& out, ReportFormat format, const ReportWriters& writers)
{
    Output o(out);
    switch (format) {
    case ReportFormat::Text:
        o.text(writers.Text());
        break;
    case ReportFormat::Json:
        o.text(writers.Json());
        break;
    case ReportFormat::Csv:
        writers.Csv(o);
        break;
    case ReportFormat::Table:
        writers.Table(o);
        break;
    }
    o.finish();
    return 0;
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

// The first line of a report's table: "FILE: TITLE, " ("Untitled" for none), the rest of it the caller's.
void writeTitle(Output& o, const std::string& file, const std::string& title)
{
    o.text(shownFileName(file)).text(": ").text(printableName(title.empty() ? "Untitled" : title)).text(", ");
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

// ---- Rosters

void writeRosterCsv(Output& o, const ships::FleetDocument& roster, const ships::FleetFigures& figures)
{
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
}

void writeRosterTable(Output& o, const std::string& file, const std::string& shipFile,
    const ships::FleetDocument& roster, const ships::FleetFigures& figures)
{
    writeTitle(o, file, roster.Title);
    o.text(ships::factionName(roster.Faction)).text(" fleet from ").text(shownFileName(shipFile));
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
}

// ---- Ground forces

// The categories of a force's total and its limits, in the order of its window: each with its CSV name and
// its points ("remaining" empty without a limit).
using ForceRows = std::array<std::pair<const char*, std::string>, 8>;

ForceRows forceRows(const forces::ForceFigures& figures)
{
    const auto remaining = figures.remaining();
    return {{
        {"vehicles", records::hundredthsText(figures.Sums.vehicles, false)},
        {"infantry", std::to_string(figures.Sums.infantry)},
        {"ammo", std::to_string(figures.Sums.ammo)},
        {"leaders", std::to_string(figures.Sums.leaders)},
        {"total", records::hundredthsText(figures.Total, false)},
        {"maximum_points", std::to_string(figures.Allowance)},
        {"limit", std::to_string(figures.Limit)},
        {"remaining", remaining ? records::hundredthsText(*remaining, false) : std::string()},
    }};
}

void writeForceCsv(Output& o, const forces::ForceFigures& figures)
{
    csvRow(o, {"category", "points"});
    for (const auto& [name, value] : forceRows(figures))
        csvRow(o, {name, value});
}

void writeForceTable(Output& o, const std::string& file, const std::string& vehicleFile,
    const forces::GroundForce& force, const forces::ForceFigures& figures)
{
    writeTitle(o, file, force.Title);
    o.text("vehicles from ").text(shownFileName(vehicleFile)).text("\n\n");
    const TableColumn columns[] = {{"Line", 4, true}, {"Pos", 5, true}, {"Vehicle", 20, false}, {"Points", 14, true},
        {"Count", 10, true}, {"Line points", 18, true}};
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
    const auto remaining = figures.remaining();
    const ForceRows rows = forceRows(figures);
    const char* captions[]
        = {"Vehicles", "Infantry", "Ammo", "Leaders", "Total", "Maximum Points", "Limit", "Remaining"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string value = i == 7 ? (remaining ? forces::limitText(remaining) : "no limit")
                                         : (i == 6 && figures.Limit == 0 ? "none" : rows[i].second);
        o.cell(captions[i], 16).text(value).put('\n');
    }
}

// Vehicle lines whose design is found but counts no points (its numbers cannot be converted).
void warnOfUncountedLines(std::ostream& err, const std::string& file, const forces::GroundForce& force,
    const std::vector<forces::OfferedDesign>& offered)
{
    for (const forces::VehicleLine& line : force.Vehicles) {
        if (line.Position >= 1 && line.Position <= offered.size() && !offered[line.Position - 1].Points)
            warning(err, file, line.Name + " cannot be evaluated: it counts no points");
    }
}

} // namespace

int runRosterCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ReportArguments report;
    if (const auto problem = parseArguments(args, report))
        return badArguments(err, "fleet", *problem);
    const std::string& file = *report.File;

    ships::FleetDocument saved;
    ships::RosterOffer offer;
    std::string shipFile;
    const auto load = [&](const std::string& found) { offer = ships::loadRoster(found); };
    if (const int status = readLinkedDocument(
            file, kRosterWords, ships::parseFleetDocument, &ships::FleetDocument::ShipFile, saved, shipFile, load, err))
        return status;
    const ships::RosterMatch match = ships::matchRoster(saved, offer.classes);
    warnOfMatch(err, file, match, shipFile);
    const ships::FleetDocument& roster = match.Now;
    const ships::FleetFigures figures = ships::fleetFigures(roster, offer);

    return writeReport(out, report.Format,
        {[&] { return ships::fleetText(roster, figures); },
            [&] { return ships::writeFleetDocument(roster, &match, &figures); },
            [&](Output& o) { writeRosterCsv(o, roster, figures); },
            [&](Output& o) { writeRosterTable(o, file, shipFile, roster, figures); }});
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
    const auto load = [&](const std::string& found) { offered = shell::offeredDesigns(found); };
    if (const int status = readLinkedDocument(file, kForceWords, forces::parseGroundForce,
            &forces::GroundForce::VehicleFile, saved, vehicleFile, load, err))
        return status;
    const forces::ForceMatch match = forces::matchForce(saved, offered);
    warnOfMatch(err, file, match, vehicleFile);
    const forces::GroundForce& force = match.Now;
    warnOfUncountedLines(err, file, force, offered);
    forces::ForceFigures figures;
    try {
        figures = forces::forceFigures(force, offered);
    } catch (const ConversionError& error) {
        return fileError(err, file, error);
    }

    return writeReport(out, report.Format,
        {[&] { return forces::forceText(force, figures); },
            [&] { return forces::writeGroundForce(force, &match, &figures); },
            [&](Output& o) { writeForceCsv(o, figures); },
            [&](Output& o) { writeForceTable(o, file, vehicleFile, force, figures); }});
}

} // namespace zenthar::tool
