#include "records/Error.h"

#include "records/FileSystem.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <system_error>

using namespace zenthar;
using namespace zenthar::records;

TEST(FileErrors, EveryCauseHasItsFixedMessage)
{
    EXPECT_EQ(FileError(FileErrorCause::FileNotFound).message(), "File not found");
    EXPECT_EQ(FileError(FileErrorCause::InvalidFilename).message(), "Invalid filename");
    EXPECT_EQ(FileError(FileErrorCause::TooManyOpenFiles).message(), "Too many open files");
    EXPECT_EQ(FileError(FileErrorCause::AccessDenied).message(), "File access denied");
    EXPECT_EQ(FileError(FileErrorCause::InvalidDrive).message(), "Invalid drive");
    EXPECT_EQ(FileError(FileErrorCause::ReadBeyondEnd).message(), "Read beyond end of file");
    EXPECT_EQ(FileError(FileErrorCause::DiskFull).message(), "Disk full");
    EXPECT_EQ(FileError(FileErrorCause::Other, 5).message(), "I/O error 5");
}

TEST(FileErrors, OperatingSystemCodesMapOntoCauses)
{
    struct Case
    {
        int err;
        const char* message;
    };
    // ENOENT is left out because its cause depends on the path; it has its own test below.
    const Case cases[] = {
        {ENOTDIR, "Invalid filename"},
        {ENAMETOOLONG, "Invalid filename"},
        {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"},
        {EACCES, "File access denied"},
        {EPERM, "File access denied"},
        {EISDIR, "File access denied"},
        {EROFS, "File access denied"},
        {ENOSPC, "Disk full"},
        {ENODEV, "Invalid drive"},
        {EEXIST, "I/O error 17"},
        {EIO, "I/O error 5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileErrorFromErrno(c.err, "x.dat").message(), c.message) << c.err;
    EXPECT_EQ(fileErrorFromErrno(EIO, "x.dat").code(), EIO);
    // A file that must be new and is not: the creator of new files tells it apart.
    EXPECT_EQ(fileErrorFromErrno(EEXIST, "x.dat").cause(), FileErrorCause::AlreadyExists);
}

namespace {

// Error codes of their own numbering, as the operating system's are on Windows (ERROR_FILE_NOT_FOUND 2,
// ERROR_PATH_NOT_FOUND 3, ERROR_ACCESS_DENIED 5, ERROR_DISK_FULL 112); each has its generic condition
// except 1234.
class OwnNumberingCategory : public std::error_category
{
public:
    const char* name() const noexcept override { return "own numbering"; }
    std::string message(int code) const override { return "code " + std::to_string(code); }
    std::error_condition default_error_condition(int code) const noexcept override
    {
        switch (code) {
        case 2:
        case 3:
            return std::errc::no_such_file_or_directory;
        case 5:
            return std::errc::permission_denied;
        case 112:
            return std::errc::no_space_on_device;
        default:
            // A condition in this same category tells the caller that no generic equivalent
            // exists, so 1234 stays 1234.
            return {code, *this};
        }
    }
};

// An error_code holds a pointer to its category and compares categories by address, so this single
// object must outlive every code made from it.
const OwnNumberingCategory ownNumbering;

} // namespace

TEST(FileErrors, LibraryErrorCodesMapThroughTheirGenericCondition)
{
    struct Case
    {
        std::error_code ec;
        const char* message;
    };
    const Case cases[] = {
        {std::make_error_code(std::errc::permission_denied), "File access denied"},
        {std::make_error_code(std::errc::no_space_on_device), "Disk full"},
        {std::make_error_code(std::errc::io_error), "I/O error 5"},
        {{5, ownNumbering}, "File access denied"}, // not errno 5, which is an I/O error
        {{112, ownNumbering}, "Disk full"}, {{2, ownNumbering}, "File not found"},
        {{1234, ownNumbering}, "I/O error 1234"}, // no generic equivalent: the code as the system gave it
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileErrorFromErrorCode(c.ec, "x.dat").message(), c.message) << c.ec.value();
    // Codes 2 and 3 share one generic condition, so the result differs from that of code 2 above
    // because this path names a folder that does not exist.
    EXPECT_EQ(fileErrorFromErrorCode({3, ownNumbering}, "no-such-directory-zenthar/x.dat").cause(),
        FileErrorCause::InvalidFilename);
}

TEST(FileErrors, MissingFileAndMissingDirectoryAreTold)
{
    // A bare name lies in the current directory, which exists, so only the file can be missing.
    EXPECT_EQ(fileErrorFromErrno(ENOENT, "missing.dat").cause(), FileErrorCause::FileNotFound);
    EXPECT_EQ(
        fileErrorFromErrno(ENOENT, "no-such-directory-zenthar/missing.dat").cause(), FileErrorCause::InvalidFilename);
}
