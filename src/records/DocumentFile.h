#pragma once

#include "records/Error.h"
#include "records/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zenthar::records {

// Document files: the fleet rosters and ground forces a player keeps. Unlike the record files they are
// small text files read and written whole, and a write replaces the whole file in one step.

/// A document file that is not what its kind must be (no JSON, a field missing or out of range). The
/// message names the problem, without a full stop: "\"lines\" must hold 18 lines".
class DocumentError : public Error
{
public:
    using Error::Error;
};

/// The most bytes a document file may hold: a roster or a force is a few kilobytes, so anything larger is
/// no document of ours, and is refused before it is read.
inline constexpr std::uint64_t kDocumentBytes = 1024 * 1024;

/// The most characters of a roster's or a force's title.
inline constexpr std::size_t kTitleLength = 60;
/// The largest points limit a roster or a force keeps; 0 is no limit.
inline constexpr std::int64_t kLargestLimit = 999'999'999;

/// Everything the file `path` holds. Throws FileError as the file system reports it, and DocumentError for
/// a file larger than kDocumentBytes.
std::string readDocumentFile(FileSystem& fileSystem, const std::string& path);

/// Writes `text` as the whole of the file `path` in one step: into a scratch file of its own beside it
/// (created new, named after it: ".PATROL.ZRF.1.tmp", the first such name that is free), forced onto the
/// disk, then renamed over `path`, whose permissions it takes. A failure at any step throws FileError,
/// leaves `path` as it was, and removes the scratch file. Other programs' files are never touched: a name
/// already taken is passed over.
void replaceDocumentFile(FileSystem& fileSystem, const std::string& path, std::string_view text);

/// Writes a roster or force `text` as the whole of the file `path` as replaceDocumentFile does, under the
/// write lock of the file's folder (WriteLock: FolderBusy when another program keeps it too long), so that
/// two programs saving there at once are kept apart. Where `expected` is given (what the file held when the
/// writer read it or last wrote it), the file is written only while it still holds exactly those bytes, or
/// is gone: a file that holds anything else, another program's change, throws FileChanged and is left as
/// it is. A folder that cannot be locked is written with that check alone. Returns `text`: what the file
/// holds now, for the next write to expect.
std::string replaceKeptDocument(
    FileSystem& fileSystem, const std::string& path, std::string text, const std::optional<std::string>& expected);

/// Whether `path` names a regular file that exists (a directory does not count). Never throws.
bool fileExists(FileSystem& fileSystem, const std::string& path);

/// A data file a document draws from, as the document keeps it: its name, and its path from the document's
/// folder with "/" between the folders ("FLEET.ZR2", "../ships/FLEET.ZR2"), or its absolute path where no
/// relative path leads there (on another drive).
struct LinkedFile
{
    std::string Name;
    std::string Path;

    bool operator==(const LinkedFile&) const = default;
};

/// How the document `document` keeps the data file `dataFile`: both names are taken as they stand, made
/// absolute against the current directory.
LinkedFile linkFrom(const std::string& document, const std::string& dataFile);

/// The data file `link` leads to from the document `document`, as an absolute path: the file at its path
/// (relative paths taken from the document's folder), else a file of its name beside the document, else
/// nothing. A name found only in other letter case counts, as for the record files.
std::optional<std::string> findLinkedFile(FileSystem& fileSystem, const std::string& document, const LinkedFile& link);

/// The name alone of a path (what follows its last "/" or "\").
std::string fileNameOf(const std::string& path);
/// `path` made absolute against the current directory and normalised; as it stands where that fails.
std::string absolutePath(const std::string& path);

/// Reads the document file `path` with `parse` (text to a document, throwing DocumentError for one that is
/// not what it must be). A file error throws FileError; a file that is no such document throws Error naming
/// the file and what it should have been (`kind`, "a fleet roster"): "PATROL.ZRF is not a fleet roster:
/// \"title\" is missing". `text`, where given, receives the bytes read, for a later write to expect.
template <typename Parse>
auto loadDocumentFile(
    FileSystem& fileSystem, const std::string& path, std::string_view kind, Parse&& parse, std::string* text = nullptr)
{
    try {
        std::string read = readDocumentFile(fileSystem, path);
        auto document = parse(read);
        if (text)
            *text = std::move(read);
        return document;
    } catch (const DocumentError& error) {
        throw Error(fileNameOf(path) + " is not " + std::string(kind) + ": " + error.message());
    }
}

/// A whole number with its thousands grouped by commas, as players write points: "1,240", "-65,535".
std::string groupedNumber(std::int64_t value);

/// A number of hundredths with two decimals, its whole part grouped as groupedNumber does when `grouped`:
/// 48990 is "489.90", -50 is "-0.50", 186190 is "1,861.90".
std::string hundredthsText(std::int64_t hundredths, bool grouped = true);

/// Where a line of a kept force finds its entry among the entries a file offers now: at `position` (1 for
/// the first) when the name there is still `name`, compared byte for byte; else the one entry of that
/// name, when exactly one has it; else nowhere, 0. `nameOf(i)` is the name of entry i (0-based) of the
/// `count` offered.
template <typename NameOf>
std::size_t relocateEntry(std::size_t count, NameOf&& nameOf, std::size_t position, std::string_view name)
{
    if (position >= 1 && position <= count && nameOf(position - 1) == name)
        return position;
    std::size_t found = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (nameOf(i) == name) {
            if (found)
                return 0;
            found = i + 1;
        }
    }
    return found;
}

/// How a line of a kept document finds its entry in the data file as it is now.
enum class EntryMatch
{
    None, // the line has no entry
    Same, // at its position, under its name
    Moved, // no longer at its position: the one entry offered under its name
    NotFound, // neither: the line now shows "None"
};

/// The word of a match in zrtool's report: "none", "same", "moved", "not found".
const char* matchWord(EntryMatch match);

/// How the line kept at `position` (0 for none) under `name` finds its entry among the `count` a file
/// offers now (relocateEntry), and its position there: 0 for a line with no entry or one not found.
template <typename NameOf>
std::pair<EntryMatch, std::size_t> relocateLine(
    std::size_t count, NameOf&& nameOf, std::uint32_t position, std::string_view name)
{
    if (position == 0)
        return {EntryMatch::None, 0};
    const std::size_t found = relocateEntry(count, std::forward<NameOf>(nameOf), position, name);
    if (found == 0)
        return {EntryMatch::NotFound, 0};
    return {found == position ? EntryMatch::Same : EntryMatch::Moved, found};
}

/// Line numbers as a sentence lists them: "2", "2 and 5", "2, 5 and 7".
std::string listOfLines(const std::vector<std::size_t>& lines);

/// The message for the lines of a kept document whose entries `dataFile` (a file name) no longer holds,
/// each named as saved ("Lancer (line 2)"), full stop included: "Not found in FLEET.ZR2, so their lines
/// show None: Lancer (line 2), Warden (line 5)."; nothing without such lines.
std::optional<std::string> notFoundText(std::string_view dataFile, const std::vector<std::string>& lines);

/// One line that says what changed in `dataFile` since the `document` ("roster") was saved, the changes
/// after one another: "Changed in FLEET.ZR2 since the roster was saved: line 3 costs 190 (was 184); line 2,
/// Warden, was not found."; nothing without changes.
std::optional<std::string> changesText(
    std::string_view dataFile, std::string_view document, const std::vector<std::string>& changes);

} // namespace zenthar::records
