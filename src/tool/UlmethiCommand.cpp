#include "tool/UlmethiCommand.h"

#include "ships/UlmethiTables.h"
#include "tool/TextOutput.h"
#include "tool/Usage.h"

namespace zenthar::tool {

using namespace zenthar::ships;

namespace {

void writeJson(std::ostream& out)
{
    out << "{\"format\": 2, \"kind\": \"ulmethi\", \"pages\": [";
    for (std::size_t page = 0; page < kUlmethiPages.size(); ++page) {
        out << (page ? ",\n  " : "\n  ") << "{\"name\": " << jsonQuote(kUlmethiPages[page].Name) << ", \"rows\": [";
        const std::vector<UlmethiRow> rows = ulmethiTable(kUlmethiPages[page]);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const UlmethiRow& row = rows[i];
            out << (i ? ",\n    " : "\n    ") << "{\"mass\": " << row.Mass << ", \"power\": " << row.Power
                << ", \"damage\": " << row.Damage << ", \"cost\": " << row.Cost << "}";
        }
        out << "\n  ]}";
    }
    out << "\n]}\n";
}

void writeCsv(std::ostream& out)
{
    out << "page,mass,power,damage,cost\r\n";
    // The page name is repeated on each row, so a row can be read without those before it.
    for (const UlmethiPage& page : kUlmethiPages) {
        for (const UlmethiRow& row : ulmethiTable(page))
            out << csvField(page.Name) << ',' << row.Mass << ',' << row.Power << ',' << row.Damage << ',' << row.Cost
                << "\r\n";
    }
}

void writeText(std::ostream& out)
{
    for (std::size_t page = 0; page < kUlmethiPages.size(); ++page) {
        out << (page ? "\n" : "") << kUlmethiPages[page].Name << "\n\n";
        // The rows are collected afresh for each page, so each table gets its own column widths.
        std::vector<std::vector<std::string>> rows;
        for (const UlmethiRow& row : ulmethiTable(kUlmethiPages[page]))
            rows.push_back({std::to_string(row.Mass), std::to_string(row.Power), std::to_string(row.Damage),
                std::to_string(row.Cost)});
        writeTable(out, {"Mass", "Power", "Damage", "Cost"}, rows, {true, true, true, true});
    }
}

} // namespace

int runUlmethiCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ListingArguments listing;
    for (const std::string& arg : args) {
        // The tables come from no file: only the format may be given.
        if (auto problem = listing.take(arg))
            return badArguments(err, "ulmethi", *problem);
        // Tested after each word, so `arg` is still the very word that `take` stored as the file
        // when the message quotes it.
        if (listing.File)
            return badArguments(err, "ulmethi", "no FILE is read: '" + arg + "' is not wanted");
    }
    switch (listing.format()) {
    case ListingFormat::Json:
        writeJson(out);
        break;
    case ListingFormat::Csv:
        writeCsv(out);
        break;
    case ListingFormat::Text:
        writeText(out);
        break;
    }
    return 0;
}

} // namespace zenthar::tool
