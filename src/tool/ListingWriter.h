#pragma once

#include "records/Error.h"
#include "tool/ListedFile.h"
#include "tool/Output.h"
#include "tool/RecordScan.h"
#include "tool/TextOutput.h"
#include "tool/Usage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace zenthar::tool {

/// Calls `entry(position, bytes)` for each record the scan counts, in order from position 1, reading a block
/// of records at a time; `bytes` are the record's RecordSize bytes. A file error throws records::FileError.
template <std::size_t RecordSize, typename Entry>
void forEachRecord(RecordScan& scan, Entry&& entry)
{
    for (std::uint32_t position = 1; position <= scan.count();) {
        const std::span<const std::uint8_t> block = scan.readBlock(position);
        for (std::size_t at = 0; at < block.size(); at += RecordSize, ++position)
            entry(position, block.subspan(at).template first<RecordSize>());
    }
}

/// What a listing says of the kind of record file it lists: how its records are read, and the words and
/// columns of the heads every format writes.
struct ListedRecords
{
    RecordFileKind File;
    std::size_t RecordSize;
    ShortFile Short;
    const char* Record; // "ship": the word of the warnings about the file's size
    const char* Document; // "ships": the JSON document's kind
    const char* CountOfOne; // " ship class": the table's head after a count of 1
    const char* CountOfMany; // " ship classes": after any other count
    std::span<const TableColumn> Columns; // the table's fixed columns, before the weapons
};

/// The JSON document's opening up to its file: `{"format": 2, "kind": KIND, "file": FILE`.
void openJsonListing(Output& o, const ListedRecords& records, const std::string& file);

/// The rest of the JSON document's head, after the fields of the kind's own: the count and the opening of the
/// entries.
void writeJsonCount(Output& o, std::uint32_t count);

/// The table's head: "FILE: COUNT ship classes", a blank line, the columns' titles and the rule under them.
void writeTextHead(Output& o, const ListedRecords& records, const std::string& file, std::uint32_t count);

/// `key` and a text that an entry may lack, as a JSON string, or null for none.
inline void writeJsonOptional(Output& o, std::string_view key, const std::optional<std::string>& text)
{
    o.text(key);
    if (text)
        o.json(*text);
    else
        o.text("null");
}

/// A text that an entry may lack as a CSV field, after its comma: an empty field for none.
inline void writeCsvOptional(Output& o, const std::optional<std::string>& text)
{
    o.put(',');
    if (text)
        o.csv(*text);
}

/// The items of a table row's last column (the weapons): separated by ", ", "-" for none, then the end of
/// the row.
class TableItems
{
public:
    explicit TableItems(Output& o)
        : m_o(o)
    { }
    /// Where the next item is written, after the separator it needs.
    Output& next()
    {
        m_o.text(m_any ? ", " : "");
        m_any = true;
        return m_o;
    }
    /// Ends the row.
    void end() { m_o.text(m_any ? "\n" : "-\n"); }

private:
    Output& m_o;
    bool m_any = false;
};

/// Lists the record file `file` on `out` in `format`, an entry at a time as the records are read, so that
/// memory stays flat however long the file; standard input under the name "-". A file of another kind
/// (by its extension) is refused. Warnings about the file's size go to `err` first; the first block is read
/// before anything is written, so that a file that cannot be listed at all leaves `out` empty. Returns the
/// exit code: 0 listed, 1 a file error (on `err`). A stream that fails throws OutputFailed.
///
/// `kind` is what is the listing's own:
/// - `kind.records()`: its ListedRecords;
/// - `kind.forEachEntry(scan, entry)`: calls `entry` with each entry of the scanned file in turn;
/// - `kind.writeJsonFields(o)`: the fields of the JSON head between the file and the count (", \"...\": ...");
/// - `kind.writeCsvHeader(o)`: the CSV header row;
/// - `kind.writeJson(o, entry)`, `kind.writeCsv(o, entry)`, `kind.writeText(o, entry)`: one entry as a JSON
///   object (the writer puts the entries' separators), a CSV row and a table row, each with its line's end
///   where the format has one.
template <typename Kind>
int writeListing(const std::string& file, ListingFormat format, const Kind& kind, std::ostream& out, std::ostream& err)
{
    const ListedRecords& records = kind.records();
    if (const auto other = otherKindOfFile(file, records.File))
        return refusedFile(err, file, *other);

    Output o(out);
    try {
        ListingFiles files;
        RecordScan scan(file, records.RecordSize, records.Short, files);
        for (const std::string& text : scanWarnings(scan, records.Record))
            warning(err, file, text);
        scan.readBlock(1); // before anything is written
        switch (format) {
        case ListingFormat::Json:
            openJsonListing(o, records, file);
            kind.writeJsonFields(o);
            writeJsonCount(o, scan.count());
            break;
        case ListingFormat::Csv:
            kind.writeCsvHeader(o);
            break;
        case ListingFormat::Text:
            writeTextHead(o, records, file, scan.count());
            break;
        }
        bool first = true;
        kind.forEachEntry(scan, [&](const auto& entry) {
            switch (format) {
            case ListingFormat::Json:
                o.text(first ? "\n  " : ",\n  ");
                kind.writeJson(o, entry);
                break;
            case ListingFormat::Csv:
                kind.writeCsv(o, entry);
                break;
            case ListingFormat::Text:
                kind.writeText(o, entry);
                break;
            }
            first = false;
        });
        if (format == ListingFormat::Json)
            o.text(first ? "]}\n" : "\n]}\n");
        scan.close();
    } catch (const records::FileError& error) {
        o.finish();
        return fileError(err, file, error);
    }
    o.finish();
    return 0;
}

} // namespace zenthar::tool
