#include "records/Error.h"

#include "records/FileSystem.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace zenthar;
using namespace zenthar::records;

TEST(ParseInteger, AcceptsSignedDecimalIntegersOnly)
{
    struct Case
    {
        const char* text;
        std::int32_t value;
    };
    const Case good[] = {{"0", 0}, {"7", 7}, {"007", 7}, {"-12", -12}, {"+5", 5}, {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}};
    for (const Case& c : good)
        EXPECT_EQ(parseInteger(c.text), c.value) << c.text;

    for (const char* bad :
        {"", " 1", "1 ", "-", "+", "--1", "+-1", "1a", "0x10", "2147483648", "99999999999999999999"}) {
        try {
            parseInteger(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}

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
        {EIO, "I/O error 5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileErrorFromErrno(c.err, "x.dat").message(), c.message) << c.err;
    EXPECT_EQ(fileErrorFromErrno(EIO, "x.dat").code(), EIO);
}

TEST(FileErrors, MissingFileAndMissingDirectoryAreTold)
{
    EXPECT_EQ(fileErrorFromErrno(ENOENT, "missing.dat").cause(), FileErrorCause::FileNotFound);
    EXPECT_EQ(
        fileErrorFromErrno(ENOENT, "no-such-directory-zenthar/missing.dat").cause(), FileErrorCause::InvalidFilename);
}
