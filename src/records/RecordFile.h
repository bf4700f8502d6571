#pragma once

#include "records/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace zenthar::records {

/// Whether an existing record file is opened to be changed or only to be read.
enum class Access
{
    ReadWrite,
    ReadOnly,
};

/// The size of the blocks in which whole files are scanned and copied: large enough that the cost of each
/// call into the operating system vanishes in the copying (a 6 MB file takes two dozen), small enough to
/// stay in the processor's cache.
inline constexpr std::size_t kBlockBytes = 256 * 1024;

/// How many records of `recordSize` bytes make one block (at least one, however large the record).
constexpr std::size_t recordsPerBlock(std::size_t recordSize)
{
    return recordSize >= kBlockBytes ? 1 : kBlockBytes / recordSize;
}

/// What a block read asks of the file.
enum class ReadExtent
{
    Whole, // every record the buffer holds must be there
    UpToEnd, // as many whole records as the file still has
};

/// What a file too short to hold even its header record counts as.
enum class ShortFile
{
    WrapsToMost, // a count of -1 held in 16 bits: the most entries a listing takes, of which the first
                 // fails to read ("Read beyond end of file")
    Empty, // no entries
};

/// A file of fixed-size records. Record 0 is a header slot that nothing reads; records 1 to size() - 1 are
/// the entries. Every operation either succeeds or throws FileError; a handle that is destroyed while
/// open closes its file.
class RecordFile
{
public:
    explicit RecordFile(FileSystem& fileSystem = nativeFileSystem());
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    /// Opens an existing file for reading and writing (or, with Access::ReadOnly, for reading only) at
    /// record 0, closing any file this handle still holds. Where the exact name is missing, a file whose name
    /// differs only in letter case is used.
    void openExisting(const std::string& name, std::size_t recordSize, Access access = Access::ReadWrite);
    /// Creates the file, or truncates an existing one, and opens it for reading and writing.
    void create(const std::string& name, std::size_t recordSize);
    /// Creates a new file and opens it for reading and writing. Anything already of that name (a file, a
    /// directory, a link) is left as it is: FileError with cause AlreadyExists.
    void createNew(const std::string& name, std::size_t recordSize);

    /// Whole records in the file (a trailing partial record does not count).
    std::uint32_t size() const;
    /// Moves to record `record`, which may lie beyond the end.
    void seek(std::uint32_t record);
    /// Reads one record into `buffer` (exactly recordSize() bytes) and moves to the next record.
    /// Fewer bytes than a record is "Read beyond end of file".
    void read(std::span<std::uint8_t> buffer);
    /// Writes one record at the position (extending the file at or past its end) and moves on.
    /// Fewer bytes written than a record is "Disk full".
    void write(std::span<const std::uint8_t> buffer);
    /// Reads the consecutive records from `first` on into `buffer`, whose size is a whole number of records,
    /// in one call, and moves past the last record read. Returns the number of whole records read. With
    /// ReadExtent::Whole a record missing from the requested range is "Read beyond end of file", as for
    /// read(); with ReadExtent::UpToEnd the read stops where the file ends (no record at or past its end),
    /// and a trailing partial record is not counted.
    std::size_t readRecords(std::uint32_t first, std::span<std::uint8_t> buffer, ReadExtent extent = ReadExtent::Whole);
    /// Writes the consecutive records of `buffer`, whose size is a whole number of records, from `first` on in
    /// one call (extending the file at or past its end) and moves past the last. Fewer bytes written than the
    /// buffer holds is "Disk full".
    void writeRecords(std::uint32_t first, std::span<const std::uint8_t> buffer);
    /// Forces everything written so far onto the disk.
    void flush();
    /// Closes the file. The handle is closed afterwards even when the close reports an error.
    void close();
    /// Closes the file if it is open and ignores any error (for windows losing their file on deactivation).
    void closeQuietly() noexcept;
    /// Makes sure that the open file is still the file its name leads to, so that nothing is written into a
    /// file deleted, moved away or replaced under that name since it was opened. Nothing at the name throws
    /// FileError as opening it would ("File not found", "Invalid filename" when the directory is gone);
    /// another file there (a backup restored, a copy synced in, a rebuild by another program) throws
    /// FileChanged.
    void requireStillAtName() const;
    /// Deletes the closed file by its name.
    void erase();
    /// Renames the closed file, replacing any file of the new name; the handle then carries the new name.
    void rename(const std::string& newName);

    bool isOpen() const { return m_file != nullptr; }
    const std::string& name() const { return m_name; }
    std::size_t recordSize() const { return m_recordSize; }
    std::uint32_t position() const { return m_position; }
    FileSystem& fileSystem() const { return m_fileSystem; }

private:
    void openCreated(const std::string& name, std::size_t recordSize, OpenMode mode);
    OpenFile& openFile() const;
    void requireClosed() const;

    FileSystem& m_fileSystem;
    std::unique_ptr<OpenFile> m_file;
    std::string m_name;
    std::size_t m_recordSize = 0;
    std::uint32_t m_position = 0;
};

} // namespace zenthar::records
