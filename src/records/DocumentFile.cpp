#include "records/DocumentFile.h"

#include <filesystem>
#include <span>

namespace fs = std::filesystem;

namespace zenthar::records {

std::string readDocumentFile(FileSystem& fileSystem, const std::string& path)
{
    const std::unique_ptr<OpenFile> file
        = fileSystem.open(fileSystem.resolveExisting(path), OpenMode::ExistingReadOnly);
    const std::uint64_t size = file->size();
    if (size > kDocumentBytes)
        throw DocumentError("the file is larger than any such file (" + std::to_string(size) + " bytes)");
    std::string text(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const std::size_t read
            = file->readAt(got, std::span(reinterpret_cast<std::uint8_t*>(text.data()) + got, text.size() - got));
        if (read == 0)
            break; // the file shrank meanwhile: what it holds now is what is read
        got += read;
    }
    text.resize(got);
    file->close();
    return text;
}

namespace {

// The scratch file of a document: hidden where a leading dot hides, numbered so that a name another
// program left (or is writing) is never touched.
std::string scratchName(const std::string& path, int number)
{
    const fs::path target(path);
    const std::string name = "." + target.filename().string() + "." + std::to_string(number) + ".tmp";
    return target.has_parent_path() ? (target.parent_path() / name).string() : name;
}

constexpr int kScratchNames = 100;

} // namespace

void replaceDocumentFile(FileSystem& fileSystem, const std::string& path, std::string_view text)
{
    std::unique_ptr<OpenFile> scratch;
    std::string scratchPath;
    for (int number = 1; number <= kScratchNames && !scratch; ++number) {
        scratchPath = scratchName(path, number);
        try {
            scratch = fileSystem.open(scratchPath, OpenMode::CreateNew);
        } catch (const FileError& error) {
            if (error.cause() != FileErrorCause::AlreadyExists)
                throw;
        }
    }
    if (!scratch)
        throw FileError(FileErrorCause::AccessDenied);
    try {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        // A write that stops short (a full disk) leaves a document cut off: nothing replaces the file.
        if (!text.empty() && scratch->writeAt(0, std::span(bytes, text.size())) < text.size())
            throw FileError(FileErrorCause::DiskFull);
        scratch->sync();
        scratch->close();
        scratch.reset();
        fileSystem.rename(scratchPath, path);
    } catch (...) {
        scratch.reset(); // closes it, if it is still open
        try {
            fileSystem.remove(scratchPath);
        } catch (const FileError&) {
            // The first error is the one to report; a leftover scratch file is never read.
        }
        throw;
    }
}

namespace {

// Whether the file `path` holds exactly `expected`, or is gone: written over, it loses nothing then. A file
// of another length is another file, whatever its size, and is not read.
bool holdsOrIsGone(FileSystem& fileSystem, const std::string& path, std::string_view expected)
{
    std::unique_ptr<OpenFile> file;
    try {
        file = fileSystem.open(path, OpenMode::ExistingReadOnly);
    } catch (const FileError& error) {
        if (error.cause() == FileErrorCause::FileNotFound)
            return true;
        throw;
    }
    if (file->size() != expected.size())
        return false;
    std::string text(expected.size(), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const std::size_t read
            = file->readAt(got, std::span(reinterpret_cast<std::uint8_t*>(text.data()) + got, text.size() - got));
        if (read == 0)
            return false; // it shrank meanwhile: it is being changed
        got += read;
    }
    file->close();
    return text == expected;
}

} // namespace

std::string replaceKeptDocument(
    FileSystem& fileSystem, const std::string& path, std::string text, const std::optional<std::string>& expected)
{
    const WriteLock lock(fileSystem, path);
    if (expected && !holdsOrIsGone(fileSystem, path, *expected))
        throw FileChanged();
    replaceDocumentFile(fileSystem, path, text);
    return text;
}

bool fileExists(FileSystem& fileSystem, const std::string& path)
{
    if (path.empty() || fileSystem.isDirectory(path))
        return false;
    try {
        fileSystem.identityOf(path);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

namespace {

fs::path absoluteOf(const std::string& path)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(path), ec);
    if (ec)
        absolute = fs::path(path);
    return absolute.lexically_normal();
}

} // namespace

std::string absolutePath(const std::string& path)
{
    return absoluteOf(path).string();
}

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

LinkedFile linkFrom(const std::string& document, const std::string& dataFile)
{
    const fs::path folder = absoluteOf(document).parent_path();
    const fs::path data = absoluteOf(dataFile);
    LinkedFile link;
    link.Name = data.filename().string();
    // No relative path joins two drives (or two network shares): there the path is absolute.
    const fs::path relative = data.root_name() == folder.root_name() ? data.lexically_relative(folder) : fs::path();
    link.Path = (relative.empty() ? data : relative).generic_string();
    return link;
}

std::optional<std::string> findLinkedFile(FileSystem& fileSystem, const std::string& document, const LinkedFile& link)
{
    const fs::path folder = absoluteOf(document).parent_path();
    std::vector<fs::path> candidates;
    if (!link.Path.empty()) {
        const fs::path kept(link.Path);
        candidates.push_back((kept.is_absolute() ? kept : folder / kept).lexically_normal());
    }
    if (!link.Name.empty() && link.Name.find_first_of("/\\") == std::string::npos)
        candidates.push_back(folder / link.Name);
    for (const fs::path& candidate : candidates) {
        const std::string found = fileSystem.resolveExisting(candidate.string());
        if (fileExists(fileSystem, found))
            return found;
    }
    return std::nullopt;
}

std::string groupedNumber(std::int64_t value)
{
    // The magnitude as unsigned, so that the most negative number has one too.
    const std::uint64_t magnitude
        = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string grouped = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

std::string hundredthsText(std::int64_t hundredths, bool grouped)
{
    const std::uint64_t magnitude
        = hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
    const std::uint64_t whole = magnitude / 100;
    const auto cents = static_cast<unsigned>(magnitude % 100);
    std::string text = hundredths < 0 ? "-" : "";
    text += grouped ? groupedNumber(static_cast<std::int64_t>(whole)) : std::to_string(whole);
    text.push_back('.');
    text.push_back(static_cast<char>('0' + cents / 10));
    text.push_back(static_cast<char>('0' + cents % 10));
    return text;
}

std::string listOfLines(const std::vector<std::size_t>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += i + 1 == lines.size() ? " and " : ", ";
        text += std::to_string(lines[i]);
    }
    return text;
}

const char* matchWord(EntryMatch match)
{
    switch (match) {
    case EntryMatch::Same:
        return "same";
    case EntryMatch::Moved:
        return "moved";
    case EntryMatch::NotFound:
        return "not found";
    case EntryMatch::None:
        break;
    }
    return "none";
}

std::optional<std::string> notFoundText(std::string_view dataFile, const std::vector<std::string>& lines)
{
    if (lines.empty())
        return std::nullopt;
    std::string names;
    for (std::size_t i = 0; i < lines.size(); ++i)
        (names += i ? ", " : "") += lines[i];
    return "Not found in " + std::string(dataFile)
        + (lines.size() == 1 ? ", so its line shows None: " : ", so their lines show None: ") + names + ".";
}

std::optional<std::string> changesText(
    std::string_view dataFile, std::string_view document, const std::vector<std::string>& changes)
{
    if (changes.empty())
        return std::nullopt;
    std::string text = "Changed in " + std::string(dataFile) + " since the " + std::string(document) + " was saved: ";
    for (std::size_t i = 0; i < changes.size(); ++i)
        (text += i ? "; " : "") += changes[i];
    return text + ".";
}

} // namespace zenthar::records
