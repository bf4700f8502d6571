#pragma once

#include "records/Error.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace zenthar::records {

/// What went wrong with a file operation; each cause has its fixed message.
enum class FileErrorCause
{
    FileNotFound,
    InvalidFilename, // a directory named in the path does not exist, or the name is malformed
    TooManyOpenFiles,
    AccessDenied, // read-only file or medium, file in use, anything that is not a regular file
    InvalidDrive,
    ReadBeyondEnd, // fewer bytes read than one record
    DiskFull, // fewer bytes written than one record
    AlreadyExists, // a file that must be new exists: shown as the operating-system error it is, with its code
    Other, // any other operating-system error, shown with its code
    Changed, // the file is no longer what the writer found there (see FileChanged)
    FolderBusy, // another program kept the folder's write lock too long (see FolderBusy)
};

/// The message of a cause, without the closing full stop: "File not found", ..., "I/O error 5". AlreadyExists
/// and Other show "I/O error <code>".
std::string fileErrorMessage(FileErrorCause cause, int code = 0);

/// A failed file operation. message() is the user's text of its cause.
class FileError : public Error
{
public:
    explicit FileError(FileErrorCause cause, int code = 0);
    FileErrorCause cause() const { return m_cause; }
    int code() const { return m_code; }

private:
    FileErrorCause m_cause;
    int m_code;
};

/// The one place where operating-system error numbers become causes. `path` is the file the failed call
/// named: a missing file whose directory is missing too is "Invalid filename", not "File not found".
///   ENOENT                                   File not found (Invalid filename when the directory is missing)
///   ENOTDIR, ENAMETOOLONG, EINVAL, EILSEQ     Invalid filename
///   EMFILE, ENFILE                            Too many open files
///   EACCES, EPERM, EISDIR, EROFS, ETXTBSY,
///   EBUSY                                     File access denied
///   ENODEV, ENXIO                             Invalid drive
///   ENOSPC, EDQUOT, EFBIG                     Disk full
///   EEXIST                                    AlreadyExists (I/O error <errno>)
///   anything else                             I/O error <errno>
FileError fileErrorFromErrno(int err, const std::string& path);

/// The same for an error of the standard library (std::filesystem). Its value is an errno number only in the
/// generic category; any other category (the operating system's own codes, Win32 codes on Windows) is first
/// taken to its generic condition. A code without a generic equivalent is "I/O error <its own value>".
FileError fileErrorFromErrorCode(const std::error_code& ec, const std::string& path);

/// Which file a name leads to, or an open file is: its device and its file number there. Two names of one
/// file (a link and its target) share an identity; a file put in the place of another under its name, or
/// restored from a copy, has an identity of its own.
struct FileIdentity
{
    std::uint64_t device = 0;
    std::uint64_t file = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// One open file, addressed by byte offset. Every call throws FileError on failure.
class OpenFile
{
public:
    virtual ~OpenFile() = default;
    /// The length of the file in bytes.
    virtual std::uint64_t size() = 0;
    /// Reads up to buffer.size() bytes at `offset`; returns how many were read (fewer at the end of the file).
    virtual std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) = 0;
    /// Writes the buffer at `offset`, extending the file (with zero bytes in any gap); returns the bytes written.
    /// A write that fails (a full disk, a file-size limit) leaves the file as it was: its old size and bytes.
    virtual std::size_t writeAt(std::uint64_t offset, std::span<const std::uint8_t> buffer) = 0;
    /// Forces what was written onto the disk.
    virtual void sync() = 0;
    /// Closes the file. The object is unusable afterwards, whether or not close succeeded.
    virtual void close() = 0;
    /// The file this is, whatever has since become of the name it was opened by.
    virtual FileIdentity identity() = 0;
};

/// How FileSystem::open opens a file. Whatever the mode, only a regular file (after links are followed) is
/// opened: a directory, a FIFO or a device is "File access denied", and the open never waits on one.
enum class OpenMode
{
    ExistingReadWrite, // the file must exist
    ExistingReadOnly, // the file must exist; it is only read, so a read-only file will do
    CreateReadWrite, // created, or truncated to zero length
    CreateNew, // created; nothing of that name may exist (FileError AlreadyExists), so nothing is ever truncated;
               // a link of that name, even a dangling one, is never followed
};

/// One name found in a directory, and what it leads to: a link counts as the file or directory at its end. A
/// name whose end cannot be reached (a dangling link, one the user may not look into) is neither.
struct DirectoryItem
{
    std::string name; // the name alone, without the directory
    bool isFile = false; // a regular file
    bool isDirectory = false;

    bool operator==(const DirectoryItem&) const = default;
};

/// The name of the lock file every Zenthar program locks before it writes a record file of a folder. It is
/// made in the folder once and stays there: removing it while a program holds it would let the next writer
/// lock a new file beside the held one.
inline constexpr const char* kLockFileName = ".zenthar.lock";

/// How long a writer waits for the folder's lock that another program holds before it gives up.
inline constexpr std::chrono::milliseconds kLockWait {5000};

/// The write lock of one data folder, held until the object is destroyed. While one program holds it no
/// other Zenthar program (the editors, zrtool import) writes, rebuilds or replaces a record file there.
class FolderLock
{
public:
    virtual ~FolderLock() = default;
};

/// A write that waited as long as it may for a folder's lock held by another program, and wrote nothing.
class FolderBusy : public FileError
{
public:
    FolderBusy()
        : FileError(FileErrorCause::FolderBusy)
    { }
};

/// A write refused because the file is no longer what the writer found there: another file at its name, or
/// another record at the position to be written or deleted. Nothing was written.
class FileChanged : public FileError
{
public:
    FileChanged()
        : FileError(FileErrorCause::Changed)
    { }
};

/// The file operations the record files and the folder lists need. The native one works on the disk; tests
/// put a failing one in its place to reach every error path.
class FileSystem
{
public:
    virtual ~FileSystem() = default;
    virtual std::unique_ptr<OpenFile> open(const std::string& path, OpenMode mode) = 0;
    virtual void remove(const std::string& path) = 0;
    /// Gives `from` the name `to`, replacing an existing `to` in one atomic step. A file it replaces
    /// hands on its permissions, and where `to` is a link, the file it links to is the one replaced.
    virtual void rename(const std::string& from, const std::string& to) = 0;
    /// The name under which an existing file is found: `path` itself when it exists, otherwise a file of
    /// the same directory whose name differs only in letter case (data folders copied from machines that
    /// wrote names in upper or lower case), otherwise `path` unchanged.
    virtual std::string resolveExisting(const std::string& path) = 0;
    /// The file `path` leads to now (following links). Nothing there throws FileError as opening it would:
    /// "File not found", or "Invalid filename" when its directory is gone.
    virtual FileIdentity identityOf(const std::string& path) = 0;
    /// Whether the two names reach one and the same file, through links of either kind. False when either
    /// is missing.
    virtual bool sameFile(const std::string& first, const std::string& second);
    /// Every name in the directory `path` ("." and ".." excepted), in no particular order. Throws FileError
    /// when the directory cannot be read, to its end: "Invalid filename" for one that is not there or is no
    /// directory, "File access denied" for one the user may not read.
    virtual std::vector<DirectoryItem> listDirectory(const std::string& path) = 0;
    /// Whether `path` names an existing directory, a link to one included. False for anything else, a path
    /// that cannot be looked at included.
    virtual bool isDirectory(const std::string& path) = 0;
    /// Takes the write lock of the directory `folder` (its lock file, kLockFileName, made there if need be),
    /// waiting up to lockWait() while another program holds it; then throws FolderBusy. Returns nothing
    /// where the folder cannot be locked at all (a file system without locks, a folder the user may not
    /// write in): the caller writes with its own checks alone.
    virtual std::unique_ptr<FolderLock> lockFolder(const std::string& folder) = 0;

    /// How long lockFolder waits for a lock another program holds: kLockWait unless a test chose otherwise.
    std::chrono::milliseconds lockWait() const { return m_lockWait; }
    void setLockWait(std::chrono::milliseconds wait) { m_lockWait = wait; }

private:
    std::chrono::milliseconds m_lockWait = kLockWait;
};

/// The directory a data file really lies in, links followed: where its scratch file and its folder's lock
/// belong, so that a rename stays on one file system and two names of one folder share one lock. Empty
/// for a bare name in the current directory.
std::string realFolderOf(const std::string& dataFile);

/// The write lock of the folder of one data file, taken for one write and given back when it ends.
class WriteLock
{
public:
    /// Takes the lock (see FileSystem::lockFolder): FolderBusy when another program keeps it too long.
    WriteLock(FileSystem& fileSystem, const std::string& dataFile);
    /// Whether the lock is held; false where the folder cannot be locked.
    bool held() const { return m_lock != nullptr; }

private:
    std::unique_ptr<FolderLock> m_lock;
};

/// The file system of the machine. Relative names resolve against the process's current directory.
FileSystem& nativeFileSystem();

/// The machine's lock of `folder` as FileSystem::lockFolder describes it, waiting up to `wait` (for file
/// systems that pass their calls on to the machine's).
std::unique_ptr<FolderLock> lockFolderNatively(const std::string& folder, std::chrono::milliseconds wait);

/// Makes a write past the process's file-size limit (`ulimit -f`) fail like a full disk, "Disk full", instead
/// of the signal that limit raises killing the program. Each program calls it once at start.
void letWritesFailPastTheFileSizeLimit();

} // namespace zenthar::records
