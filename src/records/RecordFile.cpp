#include "records/RecordFile.h"

#include <cassert>

namespace zenthar::records {

namespace {
// I/O error codes for misuse of a handle, as record-file runtimes number them: 103 "file not open",
// 102 "file still open" (an erase or rename of an open file).
constexpr int kFileNotOpen = 103;
constexpr int kFileStillOpen = 102;
} // namespace

RecordFile::RecordFile(FileSystem& fileSystem)
    : m_fileSystem(fileSystem)
{ }

RecordFile::~RecordFile()
{
    closeQuietly();
}

void RecordFile::openExisting(const std::string& name, std::size_t recordSize, Access access)
{
    assert(recordSize > 0);
    closeQuietly();
    // The name is set before the open, so if opening throws, the handle is closed but already
    // carries the new name; the file held before is gone too.
    m_name = m_fileSystem.resolveExisting(name);
    m_recordSize = recordSize;
    m_position = 0;
    m_file = m_fileSystem.open(
        m_name, access == Access::ReadOnly ? OpenMode::ExistingReadOnly : OpenMode::ExistingReadWrite);
}

void RecordFile::create(const std::string& name, std::size_t recordSize)
{
    openCreated(name, recordSize, OpenMode::CreateReadWrite);
}

void RecordFile::createNew(const std::string& name, std::size_t recordSize)
{
    openCreated(name, recordSize, OpenMode::CreateNew);
}

void RecordFile::openCreated(const std::string& name, std::size_t recordSize, OpenMode mode)
{
    assert(recordSize > 0);
    closeQuietly();
    m_name = name;
    m_recordSize = recordSize;
    m_position = 0;
    m_file = m_fileSystem.open(name, mode);
}

OpenFile& RecordFile::openFile() const
{
    if (!m_file)
        throw FileError(FileErrorCause::Other, kFileNotOpen);
    return *m_file;
}

void RecordFile::requireClosed() const
{
    if (m_file)
        throw FileError(FileErrorCause::Other, kFileStillOpen);
}

std::uint32_t RecordFile::size() const
{
    // The division drops a partial record: 1050 bytes at 100 per record count as 10. On a closed
    // handle openFile() throws before a record size of 0 could be divided by.
    const std::uint64_t records = openFile().size() / m_recordSize;
    return records > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(records);
}

void RecordFile::seek(std::uint32_t record)
{
    // Called only for its check, so that seeking on a closed handle throws.
    openFile();
    m_position = record;
}

void RecordFile::read(std::span<std::uint8_t> buffer)
{
    OpenFile& file = openFile(); // a closed handle is an I/O error before anything is checked against its size
    assert(buffer.size() == m_recordSize);
    const std::size_t got = file.readAt(std::uint64_t {m_position} * m_recordSize, buffer);
    if (got < m_recordSize)
        throw FileError(FileErrorCause::ReadBeyondEnd);
    ++m_position;
}

void RecordFile::write(std::span<const std::uint8_t> buffer)
{
    OpenFile& file = openFile();
    assert(buffer.size() == m_recordSize);
    const std::size_t put = file.writeAt(std::uint64_t {m_position} * m_recordSize, buffer);
    if (put < m_recordSize)
        throw FileError(FileErrorCause::DiskFull);
    ++m_position;
}

std::size_t RecordFile::readRecords(std::uint32_t first, std::span<std::uint8_t> buffer, ReadExtent extent)
{
    OpenFile& file = openFile();
    assert(buffer.size() % m_recordSize == 0);
    const std::size_t got = file.readAt(std::uint64_t {first} * m_recordSize, buffer);
    if (extent == ReadExtent::Whole && got < buffer.size())
        throw FileError(FileErrorCause::ReadBeyondEnd);
    const std::size_t records = got / m_recordSize;
    m_position = first + static_cast<std::uint32_t>(records);
    return records;
}

void RecordFile::writeRecords(std::uint32_t first, std::span<const std::uint8_t> buffer)
{
    OpenFile& file = openFile();
    assert(buffer.size() % m_recordSize == 0);
    const std::size_t put = file.writeAt(std::uint64_t {first} * m_recordSize, buffer);
    if (put < buffer.size())
        throw FileError(FileErrorCause::DiskFull);
    m_position = first + static_cast<std::uint32_t>(buffer.size() / m_recordSize);
}

void RecordFile::flush()
{
    openFile().sync();
}

void RecordFile::close()
{
    // Taking the file out of m_file first leaves the handle closed even if the close below throws.
    std::unique_ptr<OpenFile> file = std::move(m_file);
    if (!file)
        throw FileError(FileErrorCause::Other, kFileNotOpen);
    file->close();
}

void RecordFile::closeQuietly() noexcept
{
    std::unique_ptr<OpenFile> file = std::move(m_file);
    if (!file)
        return;
    try {
        file->close();
    } catch (...) {
        // Deliberately ignored: the handle is released either way.
    }
}

void RecordFile::requireStillAtName() const
{
    const FileIdentity held = openFile().identity();
    // The name as opening would find it now: a name whose letter case alone changed still leads to the file.
    if (m_fileSystem.identityOf(m_fileSystem.resolveExisting(m_name)) != held)
        throw FileChanged();
}

void RecordFile::erase()
{
    requireClosed();
    m_fileSystem.remove(m_fileSystem.resolveExisting(m_name));
}

void RecordFile::rename(const std::string& newName)
{
    requireClosed();
    m_fileSystem.rename(m_fileSystem.resolveExisting(m_name), newName);
    // Comes after the rename, so a failed one keeps the old name.
    m_name = newName;
}

} // namespace zenthar::records
