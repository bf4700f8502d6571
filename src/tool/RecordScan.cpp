/*
 * Reads a file of fixed-size records block by block, taking entries from record 1 on and leaving
 * record 0 out of the count. The constructor derives all counts from the file's size; readBlock
 * then serves blocks from one shared buffer until close.
 */
#include "tool/RecordScan.h"

#include "records/RecordFile.h"

#include <algorithm>

namespace zenthar::tool {

RecordScan::RecordScan(
    const std::string& file, std::size_t recordSize, ShortFile shortFile, records::FileSystem& fileSystem)
    : m_recordSize(recordSize)
{
    m_file = fileSystem.open(fileSystem.resolveExisting(file), records::OpenMode::ExistingReadOnly);
    const std::uint64_t bytes = m_file->size();
    // With records of 100 bytes, a file of 1050 gives 10 records, a tail of 50 and 9 entries.
    // recordSize must not be 0.
    const std::uint64_t records = bytes / recordSize;
    m_tailBytes = static_cast<std::size_t>(bytes % recordSize);
    m_held = records > 0 ? records - 1 : 0;
    if (records == 0 && shortFile == ShortFile::WrapsToMost)
        m_count = kMostEntries;
    else
        m_count = static_cast<std::uint32_t>(std::min<std::uint64_t>(m_held, kMostEntries));
    m_block.resize(records::recordsPerBlock(recordSize) * recordSize);
}

RecordScan::~RecordScan()
{
    if (m_file) {
        try {
            m_file->close();
        } catch (...) {
            // Only read: nothing can be lost by a failed close.
        }
    }
}

std::span<const std::uint8_t> RecordScan::readBlock(std::uint32_t first)
{
    // An empty span marks the end of the entries. With 9 entries and blocks of 4, reads at 1, 5
    // and 9 give 4, 4 and 1 records, and 10 gives none. Each read overwrites the span returned
    // before.
    if (first < 1 || first > m_count)
        return {};
    const std::size_t wanted = std::min<std::size_t>(m_block.size() / m_recordSize, m_count - first + 1);
    const std::span<std::uint8_t> buffer = std::span(m_block).first(wanted * m_recordSize);
    const std::size_t got = m_file->readAt(std::uint64_t {first} * m_recordSize, buffer);
    if (got < buffer.size())
        throw records::FileError(records::FileErrorCause::ReadBeyondEnd);
    return buffer;
}

void RecordScan::close()
{
    // Moved out first, so that a close that throws is not tried again by the destructor. No block
    // can be read afterwards.
    std::unique_ptr<records::OpenFile> file = std::move(m_file);
    if (file)
        file->close();
}

std::vector<std::string> scanWarnings(const RecordScan& scan, const char* kind)
{
    std::vector<std::string> warnings;
    if (scan.tailBytes() != 0) {
        warnings.push_back(std::to_string(scan.tailBytes()) + " bytes after the last whole " + kind + " record ("
            + std::to_string(scan.recordSize()) + " bytes each) are ignored: is this a " + kind + " file?");
    }
    if (scan.held() > kMostEntries) {
        warnings.push_back("the file holds " + std::to_string(scan.held()) + " entries, more than the "
            + std::to_string(kMostEntries) + " a file can count: the first " + std::to_string(kMostEntries)
            + " are listed");
    }
    return warnings;
}

} // namespace zenthar::tool
