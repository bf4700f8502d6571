#pragma once

#include "records/RecordFile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zenthar::tool {

/// Whether anything has the name `path`: a file, a folder, or a link, even one that leads nowhere.
bool nameTaken(const std::string& path);

/// A name for a new scratch file: "zrtool-import-", eight random hexadecimal digits and ".tmp". Short, so that
/// it fits beside a target whose own name is as long as the file system allows.
std::string randomScratchName();

/// The folder in which a file that is to take `target`'s place is made: that of the file `target` leads to
/// once its links are followed (the file the rename replaces), so that the rename never crosses from one
/// file system to another. Empty for the current folder.
std::string scratchFolderFor(const std::string& target);

/// A record file written in full under a name of its own, then put in its target's place by one rename, so
/// that the target is only ever its old or its new self. Unless committed, it is removed when the object
/// goes. A file that another import left behind (one killed before it could remove its own) never stands in
/// the way: a name already taken is passed over for the next.
class ScratchFile
{
public:
    using NameSource = std::function<std::string()>;

    /// Creates the file in scratchFolderFor(target) under the first name from `names` that nothing has yet
    /// (created exclusively; at most 100 names are tried). Its header record, zeros, is the first pending.
    /// Throws records::FileError when it cannot be created.
    ScratchFile(std::string target, std::size_t recordSize, const NameSource& names = randomScratchName);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    /// Appends one record. A record whose size is not the file's throws std::invalid_argument, and nothing of
    /// it is written. Throws records::FileError when a full block cannot be written.
    void append(std::span<const std::uint8_t> record);
    /// Writes every record still pending, forces the file onto the disk and closes it (records::FileError).
    void finish();
    /// Puts the finished file in the target's place, replacing what is there (through a link, the file it
    /// leads to), in one step; records::FileError when the rename fails. Returns false, and changes nothing,
    /// when the target exists (a dangling link counts) and `replaceExisting` is false. The check and the
    /// rename hold the write lock of the target's folder (records::FolderBusy when another program keeps
    /// it too long).
    bool commit(bool replaceExisting);
    /// Whether the last commit went ahead without the folder's lock, because the folder cannot be locked.
    bool committedWithoutLock() const { return m_committedWithoutLock; }
    /// Removes the file, unless it was committed; errors are ignored (there is nothing more to be done).
    void discard() noexcept;

    /// The scratch file's name, its folder included.
    const std::string& name() const { return m_file.name(); }
    const std::string& target() const { return m_target; }

private:
    void writePending();

    std::string m_target;
    records::RecordFile m_file;
    std::size_t m_recordSize;
    std::vector<std::uint8_t> m_block;
    std::size_t m_pending = 0;
    std::uint32_t m_written = 0;
    bool m_done = false; // committed or discarded
    bool m_committedWithoutLock = false;
};

} // namespace zenthar::tool
