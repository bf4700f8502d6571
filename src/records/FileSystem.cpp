#include "records/FileSystem.h"

#include "records/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <sys/types.h>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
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
        errno = 0; // so that a short transfer without an error of its own is told apart
        if (seekTo(m_file, offset, SEEK_SET) != 0)
            throw fileErrorFromErrno(errno, m_path);
        const std::size_t put = std::fwrite(buffer.data(), 1, buffer.size(), m_file);
        // Push the bytes to the operating system now, so that a full disk shows up at this write and not
        // at some later close.
        if (put < buffer.size() || std::fflush(m_file) != 0) {
            const int err = errno;
            std::clearerr(m_file);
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
    std::FILE* m_file;
    std::string m_path;
};

const char* modeString(OpenMode mode)
{
    switch (mode) {
    case OpenMode::ExistingReadWrite:
        return "r+b";
    case OpenMode::ExistingReadOnly:
        return "rb";
    case OpenMode::CreateReadWrite:
        return "w+b";
    case OpenMode::CreateNew:
        // "x" creates the file exclusively (O_CREAT | O_EXCL): the test for an existing file and the creation
        // are one step, so a file that appears in between is never cut; a link of that name, even a dangling
        // one, counts as existing.
        return "w+bx";
    }
    return "r+b";
}

class NativeFileSystem final : public FileSystem
{
public:
    std::unique_ptr<OpenFile> open(const std::string& path, OpenMode mode) override
    {
        std::error_code ec;
        // fopen happily opens a directory for reading on some systems; a directory is never a record file.
        // (For a new file a directory is simply something that already has the name: "x" says so.)
        if (mode != OpenMode::CreateNew && fs::is_directory(path, ec))
            throw FileError(FileErrorCause::AccessDenied);
        errno = 0;
        std::FILE* file = openStream(path, mode);
        if (!file)
            throw fileErrorFromErrno(errno, path);
        return std::make_unique<NativeFile>(file, path);
    }

private:
    static std::FILE* openStream(const std::string& path, OpenMode mode)
    {
#ifdef _WIN32
        // The Windows C library ignores fopen's "x" and would truncate an existing file: create it
        // exclusively one level down, where O_EXCL is honoured, and give the stream the descriptor.
        if (mode == OpenMode::CreateNew) {
            const int fd = _open(path.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY, _S_IREAD | _S_IWRITE);
            if (fd < 0)
                return nullptr;
            std::FILE* file = _fdopen(fd, "w+b");
            if (!file) {
                const int err = errno;
                _close(fd);
                errno = err;
            }
            return file;
        }
#endif
        return std::fopen(path.c_str(), modeString(mode));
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
};

} // namespace

FileSystem& nativeFileSystem()
{
    static NativeFileSystem instance;
    return instance;
}

} // namespace zenthar::records
