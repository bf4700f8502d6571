#pragma once

#include "records/FileSystem.h"
#include "records/RecordFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zenthar::tool {

/// The most entries a record file counts: neither file stores a count, which is the file's size in records
/// less the header, held in 16 bits.
inline constexpr std::uint32_t kMostEntries = 65535;

/// What a file shorter than its header counts as: the ship file's count wraps, the vehicle file's is empty.
using records::ShortFile;

/// A record file read for a listing: opened for reading only, its entries counted as the editors count
/// them, and handed over one block of records at a time, so that memory stays flat however long the file.
class RecordScan
{
public:
    /// Opens `file`. A file error throws records::FileError.
    RecordScan(const std::string& file, std::size_t recordSize, ShortFile shortFile,
        records::FileSystem& fileSystem = records::nativeFileSystem());
    ~RecordScan();
    RecordScan(const RecordScan&) = delete;
    RecordScan& operator=(const RecordScan&) = delete;

    /// The entries listed: at most kMostEntries.
    std::uint32_t count() const { return m_count; }
    /// The entries the file holds past the header, before the 16-bit limit.
    std::uint64_t held() const { return m_held; }
    /// Bytes after the last whole record (a file of some other record size).
    std::size_t tailBytes() const { return m_tailBytes; }

    /// Reads the records of entries `first` on into the scan's block (as many as it holds, up to the last
    /// entry counted) and returns them; an empty span past the last. A record missing from the file
    /// throws records::FileError "Read beyond end of file".
    std::span<const std::uint8_t> readBlock(std::uint32_t first);
    std::size_t recordSize() const { return m_recordSize; }
    void close();

private:
    std::unique_ptr<records::OpenFile> m_file;
    std::size_t m_recordSize;
    std::uint32_t m_count = 0;
    std::uint64_t m_held = 0;
    std::size_t m_tailBytes = 0;
    std::vector<std::uint8_t> m_block;
};

/// The warnings a listing of the scanned file gives on standard error, each a whole line after
/// "zrtool: FILE: warning: ": a size that is not a whole number of records, and more entries than a file
/// can count. `kind` names the records ("ship", "vehicle").
std::vector<std::string> scanWarnings(const RecordScan& scan, const char* kind);

} // namespace zenthar::tool
