// Record files in unfriendly surroundings: names that are no regular file, a disk that fills up part way
// through a write, a file-size limit.
#include "records/Rebuild.h"
#include "records/RecordFile.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace zenthar::records;
using zenthar::testing::contentsOf;
using zenthar::testing::TempDir;

#ifndef _WIN32 // FIFOs, devices, file-size limits

namespace {

constexpr std::size_t R = 96;

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file of `length` bytes that tell their offsets apart.
std::string patterned(std::size_t length)
{
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i)
        bytes += static_cast<char>(i * 7 + 1);
    return bytes;
}

// Lowers the process's file-size limit (the soft one, which it may raise again) for its lifetime.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit lowered = m_previous;
        lowered.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_previous); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous {};
};

} // namespace

TEST(HostileFiles, AnythingButARegularFileIsRefusedAndNeverWaitedOn)
{
    // A FIFO with no writer would block an open for reading for ever; devices read as endless or empty
    // files. Every mode refuses them, reached directly or through a link.
    TempDir dir;
    const std::string fifo = dir.file("FIFO.ZR2");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, dir.file("LINK.ZR2"));
    std::filesystem::create_directory(dir.path() / "DIR.ZR2");
    const std::string names[]
        = {fifo, dir.file("LINK.ZR2"), dir.file("DIR.ZR2"), "/dev/zero", "/dev/null", "/dev/full", "/dev/urandom"};
    for (const std::string& name : names) {
        for (const Access access : {Access::ReadOnly, Access::ReadWrite}) {
            RecordFile file;
            try {
                file.openExisting(name, R, access);
                ADD_FAILURE() << name << " opened";
            } catch (const FileError& e) {
                EXPECT_EQ(e.message(), "File access denied") << name;
            }
            EXPECT_FALSE(file.isOpen());
        }
        if (name.starts_with("/dev/"))
            continue; // created over, a device is refused as well; the test spares the machine's own
        RecordFile file;
        try {
            file.create(name, R);
            ADD_FAILURE() << name << " created over";
        } catch (const FileError& e) {
            EXPECT_EQ(e.message(), "File access denied") << name;
        }
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST(HostileFiles, AFailedWriteLeavesTheFileItsOldSizeAndBytes)
{
    // The file-size limit lets a write through up to the limit and stops the rest, as a disk that fills up
    // part way does. Writes that start at the end of the file, and one that starts over a trailing partial
    // record and goes past the end.
    struct Case
    {
        std::size_t fileBytes;
        std::uint32_t record;
        std::size_t limit;
    };
    const Case cases[] = {
        {3 * R, 3, 3 * R + 64}, // a new record at the end, 64 of its bytes within the limit
        {3 * R + 40, 3, 3 * R + 60}, // over the 40 bytes of a partial record and 20 beyond them
        {3 * R, 5, 5 * R + 10}, // past the end: the gap of zeros and 10 bytes of the record fit
    };
    letWritesFailPastTheFileSizeLimit();
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("FLEET.ZR2");
        const std::string before = patterned(c.fileBytes);
        writeBytes(path, before);
        RecordFile file;
        file.openExisting(path, R);
        const std::vector<std::uint8_t> record(R, 0x5A);
        {
            const FileSizeLimit limit(c.limit);
            file.seek(c.record);
            try {
                file.write(record);
                ADD_FAILURE() << "the write went through";
            } catch (const FileError& e) {
                EXPECT_EQ(e.message(), "Disk full");
            }
        }
        EXPECT_EQ(file.size(), c.fileBytes / R);
        file.close();
        EXPECT_EQ(contentsOf(path), before) << c.fileBytes << " bytes, record " << c.record;
    }
}

TEST(HostileFiles, ADeletePastTheFileSizeLimitIsDiskFullAndNotTheEndOfTheProgram)
{
    // In a child, as the program runs: the limit's signal would otherwise kill it in the middle of the
    // scratch file.
    TempDir dir;
    const std::string path = dir.file("FLEET.ZR2");
    const std::string before = patterned(200 * R);
    writeBytes(path, before);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        letWritesFailPastTheFileSizeLimit();
        RecordFile file;
        file.openExisting(path, R);
        rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 50 * R;
        setrlimit(RLIMIT_FSIZE, &limit);
        int status = 3;
        try {
            deleteEntry(file, 7);
        } catch (const FileError& e) {
            status = e.message() == "Disk full" && file.isOpen() ? 0 : 4;
        }
        _exit(status);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: no error, 4: another error or the file closed";
    EXPECT_EQ(contentsOf(path), before);
    EXPECT_FALSE(std::filesystem::exists(dir.file("TEMP.DAT")));
}

#endif
