#include "records/FileSystem.h"

#include "records/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/types.h>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <csignal>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace zenthar::records {

std::string fileErrorMessage(FileErrorCause cause, int code)
{
    switch (cause) {
    case FileErrorCause::FileNotFound:
        return "File not found";
    case FileErrorCause::InvalidFilename:
        return "Invalid filename";
    case FileErrorCause::TooManyOpenFiles:
        return "Too many open files";
    case FileErrorCause::AccessDenied:
        return "File access denied";
    case FileErrorCause::InvalidDrive:
        return "Invalid drive";
    case FileErrorCause::ReadBeyondEnd:
        return "Read beyond end of file";
    case FileErrorCause::DiskFull:
        return "Disk full";
    case FileErrorCause::Changed:
        return "The file was changed by another program";
    case FileErrorCause::FolderBusy:
        return "Another program is writing to the files of this folder, so nothing was written. Try again in a "
               "moment";
    case FileErrorCause::AlreadyExists:
    case FileErrorCause::Other:
        break;
    }
    return "I/O error " + std::to_string(code);
}

FileError::FileError(FileErrorCause cause, int code)
    : Error(fileErrorMessage(cause, code))
    , m_cause(cause)
    , m_code(code)
{ }

namespace {

bool directoryOfExists(const std::string& path)
{
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (parent.empty()) {
        // A bare name lives in the current directory, which is gone when it was removed while in use (the
        // process still stands in it, but it has no name any more).
        static_cast<void>(fs::current_path(ec));
        return !ec;
    }
    return fs::is_directory(parent, ec);
}

} // namespace

FileError fileErrorFromErrno(int err, const std::string& path)
{
    switch (err) {
    case ENOENT:
        return FileError(directoryOfExists(path) ? FileErrorCause::FileNotFound : FileErrorCause::InvalidFilename);
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return FileError(FileErrorCause::InvalidFilename);
    case EMFILE:
    case ENFILE:
        return FileError(FileErrorCause::TooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
        return FileError(FileErrorCause::AccessDenied);
    case ENODEV:
    case ENXIO:
        return FileError(FileErrorCause::InvalidDrive);
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FileError(FileErrorCause::DiskFull);
    case EEXIST:
        return FileError(FileErrorCause::AlreadyExists, err);
    default:
        return FileError(FileErrorCause::Other, err);
    }
}

FileError fileErrorFromErrorCode(const std::error_code& ec, const std::string& path)
{
    if (ec.category() == std::generic_category())
        return fileErrorFromErrno(ec.value(), path);
    const std::error_condition generic = ec.default_error_condition();
    if (generic.category() == std::generic_category())
        return fileErrorFromErrno(generic.value(), path);
    return FileError(FileErrorCause::Other, ec.value());
}

namespace {

// Seeks with 64-bit offsets on every platform.
int seekTo(std::FILE* file, std::uint64_t offset, int whence)
{
#ifdef _WIN32
    return _fseeki64(file, static_cast<__int64>(offset), whence);
#else
    return fseeko(file, static_cast<off_t>(offset), whence);
#endif
}

std::int64_t tellOf(std::FILE* file)
{
#ifdef _WIN32
    return _ftelli64(file);
#else
    return ftello(file);
#endif
}

// The device and file number of a file: the same pair means the same file, whatever names lead to it.
#ifdef _WIN32
// The volume's serial number and the file's index on it, which the C library's stat leaves out.
FileIdentity identityOfHandle(HANDLE handle, const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION information {};
    if (!GetFileInformationByHandle(handle, &information))
        throw fileErrorFromErrorCode(std::error_code(static_cast<int>(GetLastError()), std::system_category()), path);
    const std::uint64_t index
        = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return {information.dwVolumeSerialNumber, index};
}

FileIdentity identityOfOpen(std::FILE* file, const std::string& path)
{
    return identityOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))), path);
}

FileIdentity identityOfName(const std::string& path)
{
    // Opened for no access at all, sharing everything, only to ask who it is.
    const HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw fileErrorFromErrorCode(std::error_code(static_cast<int>(GetLastError()), std::system_category()), path);
    try {
        const FileIdentity identity = identityOfHandle(handle, path);
        CloseHandle(handle);
        return identity;
    } catch (...) {
        CloseHandle(handle);
        throw;
    }
}
#else
FileIdentity identityIn(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

FileIdentity identityOfOpen(std::FILE* file, const std::string& path)
{
    struct stat status {};
    if (::fstat(fileno(file), &status) != 0)
        throw fileErrorFromErrno(errno, path);
    return identityIn(status);
}

FileIdentity identityOfName(const std::string& path)
{
    struct stat status {};
    errno = 0;
    if (::stat(path.c_str(), &status) != 0)
        throw fileErrorFromErrno(errno, path);
    return identityIn(status);
}
#endif

class NativeFile final : public OpenFile
{
public:
    NativeFile(std::FILE* file, std::string path)
        : m_file(file)
        , m_path(std::move(path))
    { }
    ~NativeFile() override
    {
        if (m_file)
            std::fclose(m_file);
    }

    std::uint64_t size() override
    {
        if (seekTo(m_file, 0, SEEK_END) != 0)
            throw fileErrorFromErrno(errno, m_path);
        const std::int64_t end = tellOf(m_file);
        if (end < 0)
            throw fileErrorFromErrno(errno, m_path);
        return static_cast<std::uint64_t>(end);
    }

    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) override
    {
        errno = 0; // so that a short transfer without an error of its own is told apart
        if (seekTo(m_file, offset, SEEK_SET) != 0)
            throw fileErrorFromErrno(errno, m_path);
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), m_file);
        if (got < buffer.size() && std::ferror(m_file)) {
            const int err = errno;
            std::clearerr(m_file);
            throw fileErrorFromErrno(err, m_path);
        }
        std::clearerr(m_file);
        return got;
    }

    std::size_t writeAt(std::uint64_t offset, std::span<const std::uint8_t> buffer) override
    {
        // What the write covers of the file as it stands, to put back should it fail part way: a full disk
        // or a file-size limit lets some of the bytes through before it stops the rest.
        const std::uint64_t oldSize = size();
        std::vector<std::uint8_t> covered;
        if (offset < oldSize) {
            covered.resize(static_cast<std::size_t>(std::min<std::uint64_t>(oldSize - offset, buffer.size())));
            const std::size_t got = readAt(offset, covered);
            covered.resize(got);
        }
        errno = 0; // so that a short transfer without an error of its own is told apart
#ifdef _WIN32
        if (seekTo(m_file, offset, SEEK_SET) != 0)
            throw fileErrorFromErrno(errno, m_path);
        // The stream is unbuffered: every byte has reached the operating system when fwrite returns, so a full
        // disk shows up at this write and not at some later close.
        const std::size_t put = std::fwrite(buffer.data(), 1, buffer.size(), m_file);
#else
        // Straight to the descriptor, in one call where the system takes the whole buffer: an unbuffered
        // stream hands its first byte over on its own, and a program killed between the two calls would
        // leave a record half written. (Every read and write seeks first, so the stream keeps no position
        // that this could put out of step.)
        std::size_t put = 0;
        while (put < buffer.size()) {
            const ssize_t wrote = ::pwrite(fileno(m_file), buffer.data() + put, buffer.size() - put,
                static_cast<off_t>(offset + put));
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
                break;
            put += static_cast<std::size_t>(wrote);
        }
#endif
        if (put < buffer.size()) {
            const int err = errno;
            std::clearerr(m_file);
            restore(oldSize, offset, covered);
            if (err == 0 || err == ENOSPC)
                throw FileError(FileErrorCause::DiskFull);
            throw fileErrorFromErrno(err, m_path);
        }
        return put;
    }

    void sync() override
    {
        if (std::fflush(m_file) != 0)
            throw fileErrorFromErrno(errno, m_path);
#ifdef _WIN32
        if (_commit(_fileno(m_file)) != 0)
            throw fileErrorFromErrno(errno, m_path);
#else
        if (fsync(fileno(m_file)) != 0)
            throw fileErrorFromErrno(errno, m_path);
#endif
    }

    void close() override
    {
        std::FILE* file = m_file;
        m_file = nullptr;
        if (file && std::fclose(file) != 0)
            throw fileErrorFromErrno(errno, m_path);
    }

    FileIdentity identity() override { return identityOfOpen(m_file, m_path); }

private:
    // Gives the file back its size and the bytes a failed write covered. Cutting the file first frees what the
    // write took, so the old bytes, which had their place on the disk before, fit again.
    void restore(std::uint64_t oldSize, std::uint64_t offset, std::span<const std::uint8_t> covered) noexcept
    {
#ifdef _WIN32
        const int cut = _chsize_s(_fileno(m_file), static_cast<__int64>(oldSize));
#else
        const int cut = ftruncate(fileno(m_file), static_cast<off_t>(oldSize));
#endif
        (void)cut; // nothing better can be done: the first error is the one to report
        if (!covered.empty() && seekTo(m_file, offset, SEEK_SET) == 0)
            (void)std::fwrite(covered.data(), 1, covered.size(), m_file);
        std::clearerr(m_file);
    }

    std::FILE* m_file;
    std::string m_path;
};

// The stream's mode once the descriptor is open: the creation and truncation happen at the open itself.
const char* modeString(OpenMode mode)
{
    return mode == OpenMode::ExistingReadOnly ? "rb" : "r+b";
}

#ifndef _WIN32
int openFlags(OpenMode mode)
{
    // Never waits: opening a FIFO for reading would block until a writer came. A terminal never becomes the
    // program's own.
    const int always = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    switch (mode) {
    case OpenMode::ExistingReadWrite:
        return O_RDWR | always;
    case OpenMode::ExistingReadOnly:
        return O_RDONLY | always;
    case OpenMode::CreateReadWrite:
        return O_RDWR | O_CREAT | O_TRUNC | always;
    case OpenMode::CreateNew:
        // The test for an existing name and the creation are one step, so a file that appears in between is
        // never cut, and a link of that name, even a dangling one, is neither followed nor replaced.
        return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | always;
    }
    return O_RDONLY | always;
}
#endif

// Whether an open descriptor is a regular file (a FIFO, a device or a directory is no record file).
bool isRegularFile(int fd)
{
#ifdef _WIN32
    struct _stat64 status;
    return _fstat64(fd, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
#else
    struct stat status;
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
#endif
}

// Waits a little between two tries of a lock another program holds.
void pauseBeforeRetry()
{
#ifdef _WIN32
    Sleep(20);
#else
    timespec pause {0, 20 * 1000 * 1000};
    nanosleep(&pause, nullptr);
#endif
}

#ifdef _WIN32
class NativeFolderLock final : public FolderLock
{
public:
    explicit NativeFolderLock(HANDLE handle)
        : m_handle(handle)
    { }
    ~NativeFolderLock() override
    {
        OVERLAPPED where {};
        UnlockFileEx(m_handle, 0, 1, 0, &where);
        CloseHandle(m_handle);
    }

private:
    HANDLE m_handle;
};

std::unique_ptr<FolderLock> lockFile(const std::string& path, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN,
            nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD err = GetLastError();
            if (err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT || err == ERROR_NOT_SUPPORTED)
                return nullptr; // a folder the user may not write in: no lock to be had there
            throw fileErrorFromErrorCode(std::error_code(static_cast<int>(err), std::system_category()), path);
        }
        for (;;) {
            OVERLAPPED where {};
            if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where))
                break;
            const DWORD err = GetLastError();
            if (err != ERROR_LOCK_VIOLATION && err != ERROR_IO_PENDING) {
                CloseHandle(handle);
                return nullptr; // the file system cannot lock
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                CloseHandle(handle);
                throw FolderBusy();
            }
            pauseBeforeRetry();
        }
        // A lock file removed or replaced while this one waited locks nothing: the file at the name counts.
        bool atName = false;
        try {
            atName = identityOfHandle(handle, path) == identityOfName(path);
        } catch (const FileError&) {
            // Nothing at the name: the lock file went, and another is made there.
        }
        if (atName)
            return std::make_unique<NativeFolderLock>(handle);
        CloseHandle(handle);
    }
}
#else
class NativeFolderLock final : public FolderLock
{
public:
    explicit NativeFolderLock(int fd)
        : m_fd(fd)
    { }
    ~NativeFolderLock() override { ::close(m_fd); } // closing the descriptor gives the lock back

private:
    int m_fd;
};

std::unique_ptr<FolderLock> lockFile(const std::string& path, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Never through a link of that name, and never waiting on something that is no file.
        constexpr int kHow = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kHow, 0666);
        const int openError = errno;
        // A lock file another user made, which this one may only read, locks all the same: locking needs no
        // writing.
        if (fd < 0 && (openError == EACCES || openError == EPERM))
            fd = ::open(path.c_str(), O_RDONLY | kHow);
        if (fd < 0) {
            if (openError == EACCES || openError == EPERM || openError == EROFS || openError == ELOOP
                || openError == ENXIO)
                return nullptr; // a folder the user may not write in, or no lock file to be had there
            throw fileErrorFromErrno(openError, path);
        }
        struct stat status = {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            return nullptr;
        }
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                break;
            const int err = errno;
            if (err != EWOULDBLOCK && err != EAGAIN && err != EINTR) {
                ::close(fd);
                return nullptr; // ENOLCK, EOPNOTSUPP...: the file system cannot lock
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                throw FolderBusy();
            }
            pauseBeforeRetry();
        }
        // A lock file removed or replaced while this one waited locks nothing: the file at the name counts.
        struct stat atName = {};
        if (::stat(path.c_str(), &atName) == 0 && identityIn(atName) == identityIn(status))
            return std::make_unique<NativeFolderLock>(fd);
        ::close(fd);
    }
}
#endif

class NativeFileSystem final : public FileSystem
{
public:
    std::unique_ptr<OpenFile> open(const std::string& path, OpenMode mode) override
    {
        std::error_code ec;
        // Something of that name that is not a regular file is refused before it is opened at all: opening a
        // device can have effects of its own. (For a new file anything of the name already exists: the open
        // says so.)
        if (mode != OpenMode::CreateNew) {
            const fs::file_status status = fs::status(path, ec);
            if (!ec && fs::exists(status) && !fs::is_regular_file(status))
                throw FileError(FileErrorCause::AccessDenied);
        }
        errno = 0;
        std::FILE* file = openStream(path, mode);
        if (!file)
            throw fileErrorFromErrno(errno, path);
        // Unbuffered: whole blocks are read and written in one call anyway, and a failed write is then known
        // to the byte (see NativeFile::writeAt).
        std::setvbuf(file, nullptr, _IONBF, 0);
        return std::make_unique<NativeFile>(file, path);
    }

private:
    static std::FILE* openStream(const std::string& path, OpenMode mode)
    {
#ifdef _WIN32
        // The Windows C library ignores fopen's "x" and would truncate an existing file: create it
        // exclusively one level down, where O_EXCL is honoured (and a link of that name counts as existing),
        // and give the stream the descriptor.
        int fd = -1;
        switch (mode) {
        case OpenMode::ExistingReadWrite:
            fd = _open(path.c_str(), _O_RDWR | _O_BINARY);
            break;
        case OpenMode::ExistingReadOnly:
            fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
            break;
        case OpenMode::CreateReadWrite:
            fd = _open(path.c_str(), _O_CREAT | _O_TRUNC | _O_RDWR | _O_BINARY, _S_IREAD | _S_IWRITE);
            break;
        case OpenMode::CreateNew:
            fd = _open(path.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY, _S_IREAD | _S_IWRITE);
            break;
        }
#else
        const int fd = ::open(path.c_str(), openFlags(mode), 0666);
#endif
        if (fd < 0)
            return nullptr;
        if (!isRegularFile(fd)) { // became one since the check above, or a device Windows names (NUL, CON)
            closeDescriptor(fd);
            errno = EACCES;
            return nullptr;
        }
#ifndef _WIN32
        // Reads and writes of a regular file never wait anyway; the flag was there for the open alone.
        const int flags = fcntl(fd, F_GETFL);
        if (flags != -1)
            fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
#endif
        std::FILE* file = openDescriptor(fd, modeString(mode));
        if (!file) {
            const int err = errno;
            closeDescriptor(fd);
            errno = err;
        }
        return file;
    }

    static std::FILE* openDescriptor(int fd, const char* mode)
    {
#ifdef _WIN32
        return _fdopen(fd, mode);
#else
        return fdopen(fd, mode);
#endif
    }

    static void closeDescriptor(int fd)
    {
#ifdef _WIN32
        _close(fd);
#else
        ::close(fd);
#endif
    }

    void remove(const std::string& path) override
    {
        std::error_code ec;
        if (!fs::remove(path, ec) && !ec)
            throw FileError(FileErrorCause::FileNotFound);
        if (ec)
            throw fileErrorFromErrorCode(ec, path);
    }

    void rename(const std::string& from, const std::string& to) override
    {
        std::error_code ec;
        fs::path target = to;
        if (fs::exists(target, ec)) {
            target = fs::canonical(target, ec);
            if (ec)
                target = to;
            const fs::perms kept = fs::status(target, ec).permissions();
            if (!ec)
                fs::permissions(from, kept, ec);
        }
        ec.clear();
        fs::rename(from, target, ec); // replaces the target atomically (MoveFileEx with replace on Windows)
        if (ec) {
            const bool missing = ec == std::errc::no_such_file_or_directory;
            throw fileErrorFromErrorCode(ec, missing && directoryOfExists(to) ? from : to);
        }
    }

    std::string resolveExisting(const std::string& path) override
    {
        std::error_code ec;
        if (path.empty() || fs::exists(path, ec))
            return path;
        const fs::path wanted(path);
        const fs::path dir = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
        const std::string name = wanted.filename().string();
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string candidate = it->path().filename().string();
            if (sameIgnoringCase(candidate, name))
                return wanted.has_parent_path() ? (wanted.parent_path() / candidate).string() : candidate;
        }
        return path;
    }

    FileIdentity identityOf(const std::string& path) override { return identityOfName(path); }

    std::vector<DirectoryItem> listDirectory(const std::string& path) override
    {
        std::vector<DirectoryItem> items;
        std::error_code ec;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
            // A name whose end cannot be looked at is still a name in the directory, only neither kind.
            std::error_code statusError;
            const fs::file_status status = it->status(statusError);
            items.push_back({it->path().filename().string(), !statusError && fs::is_regular_file(status),
                !statusError && fs::is_directory(status)});
        }
        if (!ec)
            return items;
        // A directory that is not there is a path that cannot be found, not a missing file.
        if (ec == std::errc::no_such_file_or_directory)
            throw FileError(FileErrorCause::InvalidFilename);
        throw fileErrorFromErrorCode(ec, path);
    }

    bool isDirectory(const std::string& path) override
    {
        std::error_code ec;
        return fs::is_directory(path, ec);
    }

    std::unique_ptr<FolderLock> lockFolder(const std::string& folder) override
    {
        return lockFolderNatively(folder, lockWait());
    }
};

} // namespace

FileSystem& nativeFileSystem()
{
    static NativeFileSystem instance;
    return instance;
}

bool FileSystem::sameFile(const std::string& first, const std::string& second)
{
    std::error_code ec;
    const bool same = fs::equivalent(first, second, ec);
    return !ec && same;
}

std::unique_ptr<FolderLock> lockFolderNatively(const std::string& folder, std::chrono::milliseconds wait)
{
    return lockFile(folder.empty() ? std::string(kLockFileName) : (fs::path(folder) / kLockFileName).string(), wait);
}

std::string realFolderOf(const std::string& dataFile)
{
    std::error_code ec;
    // The folder of the file itself, not that of a link to it.
    fs::path data = fs::canonical(dataFile, ec);
    if (ec || dataFile.empty())
        data = dataFile;
    return data.parent_path().string();
}

WriteLock::WriteLock(FileSystem& fileSystem, const std::string& dataFile)
    : m_lock(fileSystem.lockFolder(realFolderOf(dataFile)))
{ }

void letWritesFailPastTheFileSizeLimit()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG: "Disk full"
#endif
}

} // namespace zenthar::records
