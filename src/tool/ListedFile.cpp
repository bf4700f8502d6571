#include "tool/ListedFile.h"

#include "records/FileNames.h"
#include "tool/Usage.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zenthar::tool {

namespace {

struct KindOfFile
{
    const char* Extension;
    RecordFileKind Kind;
    const char* Described; // what the message calls it
    const char* Command; // the command that lists it
};

constexpr KindOfFile kKindsOfFile[] = {
    {".ZR2", RecordFileKind::Ships, "a ship file", "ships"},
    {".ZR1", RecordFileKind::Ships, "a ship file", "ships"},
    {".TK2", RecordFileKind::Vehicles, "a vehicle file", "vehicles"},
};

// An error of the system while standard input is read or copied.
records::FileError systemError(int error)
{
    return records::fileErrorFromErrno(error, std::string(kStandardInput));
}

#ifdef _WIN32
using Offset = __int64;

int readSome(int fd, char* data, std::size_t size)
{
    return ::_read(fd, data, static_cast<unsigned>(size));
}

int writeSome(int fd, const char* data, std::size_t size)
{
    return ::_write(fd, data, static_cast<unsigned>(size));
}

// A file that the system deletes when it is closed, under a name of its own in the temporary folder.
int unnamedTemporaryFile()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        char* name = ::_tempnam(nullptr, "zrtool");
        if (!name)
            return -1;
        const int fd = ::_open(
            name, _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY | _O_SHORT_LIVED, _S_IREAD | _S_IWRITE);
        const int error = errno;
        std::free(name);
        if (fd >= 0 || error != EEXIST) {
            errno = error;
            return fd;
        }
    }
    return -1;
}
#else
using Offset = off_t;

ssize_t readSome(int fd, char* data, std::size_t size)
{
    return ::read(fd, data, size);
}

ssize_t writeSome(int fd, const char* data, std::size_t size)
{
    return ::write(fd, data, size);
}

std::string temporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

// A file without a name: where the file system cannot make one (O_TMPFILE), one made with a name that is
// removed at once.
int unnamedTemporaryFile()
{
    const std::string folder = temporaryFolder();
#ifdef O_TMPFILE
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (unnamed >= 0)
        return unnamed;
#endif
    std::string name = folder + "/zrtool-input-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd >= 0)
        ::unlink(name.c_str());
    return fd;
}
#endif

// The copy of standard input, only read; its descriptor belongs to the ListingFiles that made it.
class CopiedInput : public records::OpenFile
{
public:
    explicit CopiedInput(int fd)
        : m_fd(fd)
    { }

    std::uint64_t size() override
    {
#ifdef _WIN32
        struct _stat64 status
        { };
        if (::_fstat64(m_fd, &status) != 0)
            throw systemError(errno);
#else
        struct stat status
        { };
        if (::fstat(m_fd, &status) != 0)
            throw systemError(errno);
#endif
        return static_cast<std::uint64_t>(status.st_size);
    }

    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) override
    {
        std::size_t done = 0;
        while (done < buffer.size()) {
            char* at = reinterpret_cast<char*>(buffer.data()) + done;
            const std::size_t wanted = buffer.size() - done;
#ifdef _WIN32
            if (::_lseeki64(m_fd, static_cast<Offset>(offset + done), SEEK_SET) < 0)
                throw systemError(errno);
            const int got = ::_read(m_fd, at, static_cast<unsigned>(wanted));
#else
            const ssize_t got = ::pread(m_fd, at, wanted, static_cast<Offset>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
#endif
            if (got < 0)
                throw systemError(errno);
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    std::size_t writeAt(std::uint64_t, std::span<const std::uint8_t>) override
    {
        throw records::FileError(records::FileErrorCause::AccessDenied); // a listing never writes
    }
    void sync() override { }
    void close() override { }
    records::FileIdentity identity() override
    {
        return {0, static_cast<std::uint64_t>(m_fd) + 1};
    }

private:
    int m_fd;
};

} // namespace

std::optional<std::string> otherKindOfFile(const std::string& file, RecordFileKind kind)
{
    for (const KindOfFile& other : kKindsOfFile) {
        if (other.Kind != kind && records::endsWithIgnoringCase(file, other.Extension)) {
            return std::string(other.Described) + " (" + other.Extension + "): 'zrtool " + other.Command + "' lists it";
        }
    }
    return std::nullopt;
}

ListingFiles::ListingFiles()
    : m_native(records::nativeFileSystem())
{ }

ListingFiles::~ListingFiles()
{
    if (m_copy >= 0) {
#ifdef _WIN32
        ::_close(m_copy);
#else
        ::close(m_copy);
#endif
    }
}

int ListingFiles::copyOfStandardInput()
{
    if (m_copy >= 0)
        return m_copy;
#ifdef _WIN32
    struct _stat64 status
    { };
    if (::_fstat64(0, &status) != 0)
        throw systemError(errno);
    ::_setmode(0, _O_BINARY);
#else
    struct stat status
    { };
    if (::fstat(0, &status) != 0)
        throw systemError(errno);
#endif
    // (A closed standard input is an error of its own, found above, before the copy could take its descriptor.)
    const int copy = unnamedTemporaryFile();
    if (copy < 0)
        throw records::fileErrorFromErrno(errno, "temporary file");
    m_copy = copy;
    std::vector<char> block(256 * 1024);
    for (;;) {
        const auto got = readSome(0, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw systemError(errno);
        if (got == 0)
            break;
        for (std::size_t written = 0; written < static_cast<std::size_t>(got);) {
            const auto put = writeSome(copy, block.data() + written, static_cast<std::size_t>(got) - written);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                throw systemError(put < 0 ? errno : ENOSPC);
            written += static_cast<std::size_t>(put);
        }
    }
    return m_copy;
}

std::unique_ptr<records::OpenFile> ListingFiles::open(const std::string& path, records::OpenMode mode)
{
    if (path != kStandardInput)
        return m_native.open(path, mode);
    if (mode != records::OpenMode::ExistingReadOnly)
        throw records::FileError(records::FileErrorCause::AccessDenied);
    return std::make_unique<CopiedInput>(copyOfStandardInput());
}

void ListingFiles::remove(const std::string& path)
{
    m_native.remove(path);
}

void ListingFiles::rename(const std::string& from, const std::string& to)
{
    m_native.rename(from, to);
}

std::string ListingFiles::resolveExisting(const std::string& path)
{
    return path == kStandardInput ? path : m_native.resolveExisting(path);
}

records::FileIdentity ListingFiles::identityOf(const std::string& path)
{
    if (path == kStandardInput)
        return CopiedInput(copyOfStandardInput()).identity();
    return m_native.identityOf(path);
}

std::vector<records::DirectoryItem> ListingFiles::listDirectory(const std::string& path)
{
    return m_native.listDirectory(path);
}

bool ListingFiles::isDirectory(const std::string& path)
{
    return path != kStandardInput && m_native.isDirectory(path);
}

std::unique_ptr<records::FolderLock> ListingFiles::lockFolder(const std::string& folder)
{
    return m_native.lockFolder(folder);
}

} // namespace zenthar::tool
