#include "records/Rebuild.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <vector>

namespace zenthar::records {

std::string scratchFileFor(const std::string& dataFile)
{
    const std::string folder = realFolderOf(dataFile);
    return folder.empty() ? std::string(kScratchFileName) : (std::filesystem::path(folder) / kScratchFileName).string();
}

namespace {

// Creates `name` new for `scratch`; false when something of that name is there already.
bool createIfFree(RecordFile& scratch, const std::string& name, std::size_t recordSize)
{
    try {
        scratch.createNew(name, recordSize);
        return true;
    } catch (const FileError& error) {
        if (error.cause() != FileErrorCause::AlreadyExists)
            throw;
        return false;
    }
}

} // namespace

std::string createScratchFile(RecordFile& scratch, const std::string& dataFile, std::size_t recordSize, bool locked)
{
    FileSystem& fileSystem = scratch.fileSystem();
    const std::string first = scratchFileFor(dataFile);
    if (!fileSystem.sameFile(first, dataFile)) {
        if (locked) {
            try {
                fileSystem.remove(first);
            } catch (const FileError& error) {
                if (error.cause() != FileErrorCause::FileNotFound)
                    throw;
            }
        }
        if (createIfFree(scratch, first, recordSize))
            return first;
    }
    const std::filesystem::path dir = std::filesystem::path(first).parent_path();
    for (char digit = '1'; digit <= '9'; ++digit) {
        const std::string name = std::string("TEMP") + digit + ".DAT";
        const std::string candidate = dir.empty() ? name : (dir / name).string();
        if (createIfFree(scratch, candidate, recordSize))
            return candidate;
    }
    throw FileError(FileErrorCause::AccessDenied);
}

namespace {

// Copies the entries [first, end) of `from` to `to`, the first of them to record `target`, a block at a time;
// returns the record after the last one written.
std::uint32_t copyRun(RecordFile& from, std::uint32_t first, std::uint32_t end, RecordFile& to, std::uint32_t target,
    std::span<std::uint8_t> block)
{
    const std::size_t recordSize = from.recordSize();
    const std::size_t blockRecords = block.size() / recordSize;
    while (first < end) {
        const std::size_t count = std::min<std::size_t>(blockRecords, end - first);
        const std::span<std::uint8_t> records = block.first(count * recordSize);
        // Every entry of the run lies within the file's size: a short read means the file shrank meanwhile.
        from.readRecords(first, records);
        to.writeRecords(target, records);
        first += static_cast<std::uint32_t>(count);
        target += static_cast<std::uint32_t>(count);
    }
    return target;
}

// Writes into `scratch` a header of zeros and every entry of `file` but `entry`: the entries before it and
// those after it, in two runs.
void copyAllBut(RecordFile& file, std::uint32_t entry, RecordFile& scratch)
{
    const std::size_t recordSize = file.recordSize();
    const std::vector<std::uint8_t> header(recordSize, 0);
    scratch.writeRecords(0, header);
    // Entries 1 to end - 1 survive but the deleted one.
    const std::uint32_t end = std::max<std::uint32_t>(file.size(), 1);
    std::vector<std::uint8_t> block(recordsPerBlock(recordSize) * recordSize);
    if (entry >= 1 && entry < end) {
        const std::uint32_t next = copyRun(file, 1, entry, scratch, 1, block);
        copyRun(file, entry + 1, end, scratch, next, block);
    } else {
        copyRun(file, 1, end, scratch, 1, block);
    }
}

// Closes the scratch file of a failed delete and removes it, where the delete made it (`scratchName` not
// empty).
void discardScratch(RecordFile& scratch, const std::string& scratchName)
{
    scratch.closeQuietly();
    if (scratchName.empty())
        return;
    try {
        scratch.fileSystem().remove(scratchName);
    } catch (const FileError&) {
        // Nothing more can be done; a leftover scratch file is overwritten by the next delete.
    }
}

// Opens the data file again where a failed delete had closed it.
void reopenQuietly(RecordFile& file, const std::string& dataName, std::size_t recordSize)
{
    if (!file.isOpen()) {
        try {
            file.openExisting(dataName, recordSize);
        } catch (const FileError&) {
            // The first error is the one to report.
        }
    }
}

} // namespace

void deleteEntry(RecordFile& file, std::uint32_t entry)
{
    const WriteLock lock(file.fileSystem(), file.name());
    deleteEntry(file, entry, lock);
}

void deleteEntry(RecordFile& file, std::uint32_t entry, const WriteLock& lock)
{
    const std::string dataName = file.name();
    const std::size_t recordSize = file.recordSize();
    FileSystem& fileSystem = file.fileSystem();

    RecordFile scratch(fileSystem);
    std::string scratchName; // named only once this delete has made it
    try {
        scratchName = createScratchFile(scratch, dataName, recordSize, lock.held());
        copyAllBut(file, entry, scratch);
        scratch.flush();
        scratch.close();
        // What was copied must still be the file at the name: a file put there meanwhile stays.
        file.requireStillAtName();
        file.close();
        fileSystem.rename(scratchName, dataName);
    } catch (...) {
        // Only a scratch file of this delete's own making is ever removed.
        discardScratch(scratch, scratchName);
        reopenQuietly(file, dataName, recordSize);
        throw;
    }
    file.openExisting(dataName, recordSize);
}

} // namespace zenthar::records
