#pragma once

#include "records/Error.h"
#include "records/Rebuild.h"
#include "records/RecordFile.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zenthar::records {

// This clang-format puts each requirement's braces on lines of their own.
// clang-format off
/// One kind of record kept in a record file: the decoded record, its size, its codec, how its name alone
/// is read for a listing, how many positions a listing covers, what a file too short for its header
/// counts as, and what a write to a position that holds no entry says.
template <typename Kind>
concept RecordKind = requires(
    const typename Kind::Record& record, std::span<const std::uint8_t, Kind::kRecordSize> bytes) {
    { Kind::kRecordSize } -> std::convertible_to<std::size_t>;
    { Kind::encode(record) } -> std::same_as<std::array<std::uint8_t, Kind::kRecordSize>>;
    { Kind::decode(bytes) } -> std::same_as<typename Kind::Record>;
    { Kind::nameOf(bytes) } -> std::same_as<std::string>;
    { Kind::kListLimit } -> std::convertible_to<std::uint32_t>;
    { Kind::kShortFile } -> std::convertible_to<ShortFile>;
    { Kind::kNoEntrySelected } -> std::convertible_to<const char*>;
};
// clang-format on

/// A record file of one kind of record: positions 1..count() hold the entries in the order they were first
/// saved, record 0 is the header. Every failure of the file throws FileError and the operation stops there.
template <RecordKind K>
class TypedRecordFile
{
public:
    using Kind = K;
    using Record = typename Kind::Record;
    static constexpr std::size_t kRecordSize = Kind::kRecordSize;

    explicit TypedRecordFile(FileSystem& fileSystem = nativeFileSystem())
        : m_file(fileSystem)
    { }

    /// Opens the file for reading and writing (or, with Access::ReadOnly, only for reading) and counts its
    /// entries.
    void open(const std::string& name, Access access = Access::ReadWrite)
    {
        m_count = 0;
        m_shorterThanHeader = false;
        m_file.openExisting(name, kRecordSize, access);
        recount();
    }

    /// The entries: whole records less the header (0 for a file too short to hold the header). A trailing
    /// partial record does not count.
    std::uint32_t count() const { return m_count; }

    /// The positions a listing covers, 1..listedCount(): the entries up to the kind's limit. A file too
    /// short for its header lists nothing, or, for a kind whose count wraps, fails at position 1.
    std::uint32_t listedCount() const
    {
        if (m_shorterThanHeader && Kind::kShortFile == ShortFile::WrapsToMost)
            return Kind::kListLimit;
        return std::min<std::uint32_t>(m_count, Kind::kListLimit);
    }

    /// The names of positions 1..listedCount(), in file order. A block of records at a time, of which only
    /// the names are decoded: an editor lists its whole file each time its window becomes active.
    std::vector<std::string> listNames()
    {
        const std::uint32_t last = listedCount();
        std::vector<std::string> names;
        names.reserve(std::min({m_count, last, kReserveLimit}));
        constexpr std::size_t kBlockRecords = recordsPerBlock(kRecordSize);
        std::vector<std::uint8_t> block(kBlockRecords * kRecordSize);
        for (std::uint32_t position = 1; position <= last;) {
            const std::size_t count = std::min<std::size_t>(kBlockRecords, last - position + 1);
            m_file.readRecords(position, std::span(block).first(count * kRecordSize));
            for (std::size_t i = 0; i < count; ++i)
                names.push_back(Kind::nameOf(std::span(block).subspan(i * kRecordSize).template first<kRecordSize>()));
            position += static_cast<std::uint32_t>(count);
        }
        return names;
    }

    /// Reads position p (1..count()).
    Record read(std::uint32_t position)
    {
        std::array<std::uint8_t, kRecordSize> bytes {};
        m_file.seek(position);
        m_file.read(bytes);
        return Kind::decode(bytes);
    }

    /// Writes position p: up to count() it overwrites in place, count() + 1 appends and grows the count. Any
    /// other position (the header at 0, or beyond the one after the last, which would leave records
    /// unwritten before it) throws zenthar::Error with the kind's "no entry selected" text and writes
    /// nothing. A file too short for its header takes its first entry at position 1. The write is made under
    /// the folder's write lock (FolderBusy when another program keeps it), into the file at the name only
    /// (FileChanged for another file there, see RecordFile::requireStillAtName), and forced onto the disk.
    void write(std::uint32_t position, const Record& record)
    {
        if (position < 1 || position > m_count + std::uint64_t {1})
            throw Error(Kind::kNoEntrySelected);
        const WriteLock lock = takeLock();
        m_file.requireStillAtName();
        writeAt(position, record);
    }

    /// The editors' Save: writes `record` at position p only if p still holds what the editor last read
    /// or wrote there, `loaded`, or, for a new entry (`loaded` empty), p is still the one after the last.
    /// Under the folder's write lock, it first makes sure the file at the name is the one open and reads
    /// position p again; a file or record that changed meanwhile (another program saved, deleted or put
    /// another file in its place) throws FileChanged and nothing is written. Positions outside 1..count()
    /// + 1 throw as write() does. Returns the record as the file now holds it (what a later save expects).
    Record save(std::uint32_t position, const Record& record, const std::optional<Record>& loaded)
    {
        if (position < 1 || position > m_count + std::uint64_t {1})
            throw Error(Kind::kNoEntrySelected);
        const WriteLock lock = takeLock();
        requireUnchanged(position, loaded);
        writeAt(position, record);
        return Kind::decode(Kind::encode(record));
    }

    /// Deletes position p by rebuilding the file and reopening it; later entries move down by one.
    /// Position 0, or one past the last, copies every entry. A failure leaves the count of the file still
    /// open, or none when the rebuilt file could not be reopened. The whole rebuild holds the folder's
    /// write lock.
    void remove(std::uint32_t position)
    {
        const WriteLock lock = takeLock();
        removeLocked(position, lock);
    }

    /// The editors' Delete: deletes position p only if it still holds `loaded`, the record the editor read
    /// or wrote there, checked under the folder's write lock as for save(); otherwise FileChanged, and
    /// nothing changes.
    void remove(std::uint32_t position, const Record& loaded)
    {
        const WriteLock lock = takeLock();
        requireUnchanged(position, loaded);
        removeLocked(position, lock);
    }

    /// The positions among 1..listedCount() that hold `record` as the format compares records (bytes
    /// that carry no meaning do not count), the first `most` of them at most: where a design is after
    /// another program changed the file.
    std::vector<std::uint32_t> find(const Record& record, std::size_t most = 2)
    {
        std::vector<std::uint32_t> found;
        const std::uint32_t last = std::min<std::uint32_t>(m_count, Kind::kListLimit);
        constexpr std::size_t kBlockRecords = recordsPerBlock(kRecordSize);
        std::vector<std::uint8_t> block(kBlockRecords * kRecordSize);
        for (std::uint32_t position = 1; position <= last && found.size() < most;) {
            const std::size_t count = std::min<std::size_t>(kBlockRecords, last - position + 1);
            const std::size_t got
                = m_file.readRecords(position, std::span(block).first(count * kRecordSize), ReadExtent::UpToEnd);
            for (std::size_t i = 0; i < got && found.size() < most; ++i) {
                if (Kind::decode(std::span(block).subspan(i * kRecordSize).template first<kRecordSize>()) == record)
                    found.push_back(position + static_cast<std::uint32_t>(i));
            }
            if (got < count)
                break;
            position += static_cast<std::uint32_t>(count);
        }
        return found;
    }

    /// Whether the last write or delete went ahead without the folder's lock, because the folder cannot be
    /// locked: two programs writing there at once are then kept apart by the checks of save() alone.
    bool wroteWithoutLock() const { return m_wroteWithoutLock; }

    /// Makes sure the open file is still the file at its name (see RecordFile::requireStillAtName).
    void requireStillAtName() const { m_file.requireStillAtName(); }
    /// Closes the file; an error closing it throws FileError.
    void close() { m_file.close(); }
    /// Closes the file if it is open and ignores any error (for a file the window gives up on).
    void closeQuietly() noexcept { m_file.closeQuietly(); }
    bool isOpen() const { return m_file.isOpen(); }
    const std::string& name() const { return m_file.name(); }

private:
    // A file's length alone never makes the listing ask for more memory than this many names up front.
    static constexpr std::uint32_t kReserveLimit = 1u << 16;

    WriteLock takeLock()
    {
        WriteLock lock(m_file.fileSystem(), m_file.name());
        m_wroteWithoutLock = !lock.held();
        return lock;
    }

    void writeAt(std::uint32_t position, const Record& record)
    {
        const std::array<std::uint8_t, kRecordSize> bytes = Kind::encode(record);
        m_file.seek(position);
        m_file.write(bytes);
        m_file.flush();
        if (position > m_count) {
            m_count = position;
            m_shorterThanHeader = false;
        }
    }

    // Under the lock: the file open is the one at the name, and position p holds `loaded` (or, with none, is
    // the one after the last). The count follows the file as it is now.
    void requireUnchanged(std::uint32_t position, const std::optional<Record>& loaded)
    {
        m_file.requireStillAtName();
        recount();
        if (!loaded) {
            if (position != m_count + std::uint64_t {1})
                throw FileChanged();
            return;
        }
        if (position < 1 || position > m_count || read(position) != *loaded)
            throw FileChanged();
    }

    void removeLocked(std::uint32_t position, const WriteLock& lock)
    {
        try {
            deleteEntry(m_file, position, lock);
        } catch (...) {
            if (!m_file.isOpen()) {
                m_count = 0;
                m_shorterThanHeader = false;
            }
            throw;
        }
        recount();
    }

    void recount()
    {
        const std::uint32_t records = m_file.size();
        m_shorterThanHeader = records == 0;
        m_count = records > 0 ? records - 1 : 0;
    }

    RecordFile m_file;
    std::uint32_t m_count = 0;
    bool m_shorterThanHeader = false;
    bool m_wroteWithoutLock = false;
};

} // namespace zenthar::records
