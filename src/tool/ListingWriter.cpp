#include "tool/ListingWriter.h"

namespace zenthar::tool {

void openJsonListing(Output& o, const ListedRecords& records, const std::string& file)
{
    o.text("{\"format\": 2, \"kind\": \"").text(records.Document).text("\", \"file\": ").json(file);
}

void writeJsonCount(Output& o, std::uint32_t count)
{
    o.text(", \"count\": ").number(count).text(", \"entries\": [");
}

void writeTextHead(Output& o, const ListedRecords& records, const std::string& file, std::uint32_t count)
{
    o.text(shownFileName(file)).text(": ").number(count).text(count == 1 ? records.CountOfOne : records.CountOfMany);
    o.text("\n\n");
    writeTableHead(o, records.Columns);
}

} // namespace zenthar::tool
