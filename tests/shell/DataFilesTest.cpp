#include "shell/DataFiles.h"

#include "support/FailingFileSystem.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace zenthar;
using namespace zenthar::shell;
using zenthar::testing::contentsOf;
using zenthar::testing::CurrentDirectory;
using zenthar::testing::FailingFileSystem;
using zenthar::testing::FileStep;
using zenthar::testing::TempDir;
using zenthar::testing::Unprivileged;

namespace fs = std::filesystem;

namespace {

records::FileSystem& native()
{
    return records::nativeFileSystem();
}

// Writes `length` copies of `fill`, or an empty file by default. An existing file is replaced,
// since the stream truncates on opening.
void touch(const fs::path& path, std::size_t length = 0, char fill = 'x')
{
    std::ofstream out(path, std::ios::binary);
    const std::string bytes(length, fill);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Turns a thrown Error into its message, so that a failure can be compared in one line. When
// nothing is thrown the result is "no error", which then shows up as a mismatch. Exceptions of
// other types pass through and fail the test.
std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& e) {
        return e.message();
    }
    return "no error";
}

// Sorted, because a directory iterator promises no order.
std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(DataFiles, KindsCarryTheirExtensionAndRecordSize)
{
    struct Case
    {
        DataFileKind kind;
        const char* extension;
        std::size_t recordSize;
    };
    const Case cases[] = {
        {DataFileKind::Ships, ".ZR2", 96},
        {DataFileKind::XantorShips, ".ZR1", 96},
        {DataFileKind::Vehicles, ".TK2", 1345},
        {DataFileKind::Infantry, ".MV2", 0},
    };
    for (const Case& c : cases) {
        // Compares the characters; a plain comparison of the two pointers would say nothing about
        // the text.
        EXPECT_STREQ(formatOf(c.kind).extension, c.extension);
        EXPECT_EQ(formatOf(c.kind).recordSize, c.recordSize) << c.extension;
    }
}

TEST(DataFiles, ASelectedNameHasOneSeparatorBetweenDirectoryAndFile)
{
    struct Case
    {
        const char* directory;
        char separator;
        const char* expected;
    };
    // The separator is a parameter, so the drive paths can be checked on any platform.
    const Case cases[] = {
        {"C:\\GAMES\\DATA", '\\', "C:\\GAMES\\DATA\\FLEET.ZR2"},
        {"C:\\", '\\', "C:\\FLEET.ZR2"}, // a drive's root already ends with one
        {"/home/pat/data", '/', "/home/pat/data/FLEET.ZR2"},
        {"/", '/', "/FLEET.ZR2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileInDirectory(c.directory, "FLEET.ZR2", c.separator), c.expected) << c.directory;
}

TEST(DataFiles, ListsFilesOfOneExtensionInAnyCaseSortedWithoutRegardToCase)
{
    TempDir dir;
    // The names that must stay out each miss in a different way: another extension, a further one
    // after it, no dot at all, or one character too many.
    for (const char* name : {"fleet2.zr2", "FLEET.ZR2", "alpha.Zr2", ".ZR2", "FLEET.ZR2.ZR2", "BETA.ZR1", "GAMMA.TK2",
             "FLEET.ZR2.BAK", "ZR2", "FLEETZR2", "delta.zr22"})
        touch(dir.path() / name);
    fs::create_directory(dir.path() / "FOLDER.ZR2"); // a directory is never listed, whatever its name

    // Case is ignored in the order: alpha comes before FLEET although capitals have lower
    // character codes. FLEET.ZR2.ZR2 comes before fleet2.zr2 because, after the common letters,
    // the dot sorts before the digit 2.
    EXPECT_EQ(listDataFiles(dir.path().string(), ".ZR2", native()),
        (std::vector<std::string> {".ZR2", "alpha.Zr2", "FLEET.ZR2", "FLEET.ZR2.ZR2", "fleet2.zr2"}));
    EXPECT_EQ(listDataFiles(dir.path().string(), ".ZR1", native()), (std::vector<std::string> {"BETA.ZR1"}));
    EXPECT_EQ(listDataFiles(dir.path().string(), ".TK2", native()), (std::vector<std::string> {"GAMMA.TK2"}));
    // A missing directory gives an empty list and not an error.
    EXPECT_TRUE(listDataFiles((dir.path() / "missing").string(), ".ZR2", native()).empty());
}

#ifndef _WIN32 // a linked folder among the subfolders: symbolic links
TEST(DataFiles, DirectoryTreeRunsFromTheRootDownThenListsTheSubdirectories)
{
    TempDir dir;
    const fs::path here = dir.path() / "GAMES";
    fs::create_directories(here / "zeta");
    fs::create_directories(here / "Alpha");
    fs::create_directories(here / "beta");
    fs::create_directories(here / ".hidden"); // a directory list hides nothing
    fs::create_directories(dir.path() / "elsewhere" / "inside");
    // A link to a directory has to be listed as a subdirectory, while the plain file touched below
    // must not appear.
    fs::create_directory_symlink(dir.path() / "elsewhere", here / "Link");
    touch(here / "FLEET.ZR2");

    const std::vector<DirectoryEntry> tree = directoryTree(here.string(), native());
    std::vector<fs::path> above;
    // Collects the path from the root down by climbing from the bottom and inserting at the front.
    // For /a/GAMES this gives /a and /a/GAMES; the loop stops before the root, which is then put
    // in front, making three entries.
    for (fs::path p = here; p != p.root_path(); p = p.parent_path())
        above.insert(above.begin(), p);
    above.insert(above.begin(), here.root_path());
    // Five subdirectories follow the path. The entries are indexed below, so a wrong count has to
    // end the test here.
    ASSERT_EQ(tree.size(), above.size() + 5);

    for (std::size_t i = 0; i < above.size(); ++i) {
        EXPECT_EQ(tree[i].path, above[i].string());
        EXPECT_EQ(tree[i].depth, static_cast<int>(i));
        EXPECT_TRUE(tree[i].onPath);
    }
    // filename() of a root path is empty, so the root has to be named by its whole path.
    EXPECT_EQ(tree[0].name, here.root_path().string());
    EXPECT_EQ(tree[above.size() - 1].name, "GAMES");

    // Sorted without regard to case, which puts beta before Link.
    const char* subdirectories[] = {".hidden", "Alpha", "beta", "Link", "zeta"};
    for (std::size_t i = 0; i < 5; ++i) {
        const DirectoryEntry& entry = tree[above.size() + i];
        EXPECT_EQ(entry.name, subdirectories[i]);
        EXPECT_EQ(entry.path, (here / subdirectories[i]).string());
        // Subdirectories sit one level below the last path entry. That entry has depth
        // above.size() - 1, so theirs is above.size().
        EXPECT_EQ(entry.depth, static_cast<int>(above.size()));
        EXPECT_FALSE(entry.onPath);
    }

    // Below a link the tree keeps the link's path, not the real one elsewhere.
    const std::vector<DirectoryEntry> linked = directoryTree((here / "Link").string(), native());
    // The path has one entry more, Link, and it holds one subdirectory, inside.
    ASSERT_EQ(linked.size(), above.size() + 2);
    EXPECT_EQ(linked[above.size()].path, (here / "Link").string());
    EXPECT_EQ(linked[above.size() + 1].path, (here / "Link" / "inside").string());

    // At the root the tree is the root and what lies below it.
    const std::vector<DirectoryEntry> root = directoryTree(here.root_path().string(), native());
    // What lies below the real root differs between machines, so neither a number nor names can be
    // expected, just the depth and the flag.
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(root[0].path, here.root_path().string());
    for (std::size_t i = 1; i < root.size(); ++i) {
        EXPECT_EQ(root[i].depth, 1);
        EXPECT_FALSE(root[i].onPath);
    }
}
#endif

TEST(DataFiles, ChangingTheCurrentDirectoryReportsADirectoryThatCannotBeEntered)
{
    TempDir dir;
    // Keeps the change of directory from reaching beyond this test.
    CurrentDirectory guard(dir.path());
    fs::create_directory(dir.path() / "DATA");
    touch(dir.path() / "FILE.ZR2");

    changeCurrentDirectory((dir.path() / "DATA").string());
    EXPECT_EQ(fs::current_path(), dir.path() / "DATA");
    EXPECT_EQ(currentDirectory(), (dir.path() / "DATA").string());

    EXPECT_EQ(errorOf([&] { changeCurrentDirectory((dir.path() / "GONE").string()); }), "Invalid filename");
    // A name that exists but is a file gets the same message as a missing one.
    EXPECT_EQ(errorOf([&] { changeCurrentDirectory((dir.path() / "FILE.ZR2").string()); }), "Invalid filename");
#ifndef _WIN32 // a folder's permissions do not keep anyone out on Windows
    fs::create_directory(dir.path() / "LOCKED");
    chmod((dir.path() / "LOCKED").c_str(), 0);
    {
        // Held for this block alone, as the steps around it do not depend on the rights of an
        // ordinary user.
        const Unprivileged ordinaryUser; // the superuser enters any folder
        EXPECT_EQ(errorOf([&] { changeCurrentDirectory((dir.path() / "LOCKED").string()); }), "File access denied");
    }
#endif
    EXPECT_EQ(fs::current_path(), dir.path() / "DATA"); // a failed change leaves it where it was
}

#ifndef _WIN32 // symbolic links
TEST(DataFiles, TheCurrentDirectoryIsThePathTheUserTookLinksKept)
{
    TempDir dir;
    CurrentDirectory guard(dir.path());
    fs::create_directories(dir.path() / "REAL" / "SHIPS");
    fs::create_directory_symlink(dir.path() / "REAL", dir.path() / "LINK");
    const fs::path link = dir.path() / "LINK";

    struct Case
    {
        fs::path entered;
        fs::path told;
    };
    // The cases run in sequence, and the relative ones start where the case before left off. ".."
    // is entered from LINK/SHIPS and leads to LINK; from there "../LINK/./SHIPS" leads down again.
    // Reordering them would change what the relative paths mean.
    const Case cases[] = {
        {link, link},
        {link / "SHIPS", link / "SHIPS"},
        {link / "SHIPS" / "..", link}, // up again the way the user came, not to the real parent
        {link / "SHIPS" / "", link / "SHIPS"},
        {"..", link}, // a relative path starts where the user is
        {"../LINK/./SHIPS", link / "SHIPS"},
    };
    for (const Case& c : cases) {
        changeCurrentDirectory(c.entered.string());
        EXPECT_EQ(currentDirectory(), c.told.string()) << c.entered;
        // The system may report the real path and not the one through the link, so the two are
        // compared as the same directory and not as text.
        EXPECT_TRUE(fs::equivalent(fs::current_path(), c.told)) << c.entered;
    }

    // Once something else has moved the process, the directory is told as it really is.
    fs::current_path(dir.path() / "REAL");
    // The path remembered from the last case leads to SHIPS, so it no longer fits and must not be
    // given.
    EXPECT_EQ(currentDirectory(), fs::current_path().string());
}
#endif

#ifndef _WIN32 // Windows keeps a folder that a process stands in from being removed
TEST(DataFiles, ARemovedDirectoryLeadsBackToItsNearestExistingParent)
{
    TempDir dir;
    fs::create_directories(dir.path() / "GAMES" / "DATA");
    CurrentDirectory start(dir.path());
    changeCurrentDirectory((dir.path() / "GAMES" / "DATA").string());
    fs::remove(dir.path() / "GAMES" / "DATA"); // while the process stands in it

    // The removed directory is still told by the path it had, so the way back can be found from it.
    const std::string data = (dir.path() / "GAMES" / "DATA").string();
    EXPECT_EQ(currentDirectory(), data);
    EXPECT_FALSE(directoryExists(data, native()));
    // The second case has three missing levels to climb: STILL, DEEPER and DATA. The third loses
    // its closing slash, an existing directory is its own answer, and an empty text ends at the
    // root.
    const struct
    {
        std::string directory;
        std::string nearest;
    } cases[] = {
        {data, (dir.path() / "GAMES").string()},
        {data + "/DEEPER/STILL", (dir.path() / "GAMES").string()},
        {(dir.path() / "GAMES").string() + "/", (dir.path() / "GAMES").string()},
        {dir.path().string(), dir.path().string()},
        {"", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearestExistingDirectory(c.directory, native()), c.nearest) << c.directory;

    // A new file there cannot be made: its folder is a path that is not found, not a missing file.
    try {
        // The name is relative, so the file would belong in the removed directory in which the
        // process still stands.
        createDataFile(DataFileKind::Ships, "FLEET");
        ADD_FAILURE() << "a file was created in a removed directory";
    } catch (const records::FileError& error) {
        EXPECT_EQ(error.message(), "Invalid filename");
    }
    // The same directory is refused by one call, while an existing one passes without an
    // exception.
    EXPECT_THROW(requireDirectory(data, native()), records::FileError);
    EXPECT_NO_THROW(requireDirectory(dir.path().string(), native()));
}
#endif

TEST(DataFiles, CreatesAFileHoldingOnlyAZeroHeaderRecordUnderTheTypedName)
{
    struct Case
    {
        DataFileKind kind;
        const char* typed;
        const char* created;
        std::size_t size;
    };
    const Case cases[] = {
        {DataFileKind::Ships, "FLEET", "FLEET.ZR2", 96}, {DataFileKind::Vehicles, "ARMY", "ARMY.TK2", 1345},
        {DataFileKind::Ships, "FLEET.ZR2", "FLEET.ZR2.ZR2", 96}, // a typed extension gets a second one
        {DataFileKind::Ships, "", ".ZR2", 96}, // an empty name leaves the extension alone
        {DataFileKind::Vehicles, " my army ", " my army .TK2", 1345}, // nothing is trimmed
    };
    for (const Case& c : cases) {
        // A new directory for each case, so that exactly one file is expected in it and an earlier
        // FLEET.ZR2 cannot get in the way.
        TempDir dir;
        CurrentDirectory guard(dir.path());
        EXPECT_EQ(createDataFile(c.kind, c.typed), c.created);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string> {c.created});
        // The length is given explicitly, so the comparison covers each zero byte and the size as
        // well.
        EXPECT_EQ(contentsOf(dir.path() / c.created), std::string(c.size, '\0')) << c.created;
    }
}

TEST(DataFiles, CreationRefusesMorvathAndNeverTruncatesAnExistingFile)
{
    TempDir dir;
    CurrentDirectory guard(dir.path());
    EXPECT_EQ(errorOf([] { createDataFile(DataFileKind::Infantry, "TROOPS"); }), "Morvath files are not supported");
    // The refusal has to come before anything is written.
    EXPECT_TRUE(fs::is_empty(dir.path()));

    touch(dir.path() / "FLEET.ZR2", 3 * 96, 'S');
    EXPECT_EQ(errorOf([] { createDataFile(DataFileKind::Ships, "FLEET"); }), "FLEET.ZR2 already exists");
    // Three records of 'S' went in and the same 288 bytes have to be there afterwards.
    EXPECT_EQ(contentsOf(dir.path() / "FLEET.ZR2"), std::string(3 * 96, 'S'));

    // A directory of that name blocks the creation just as a file does.
    fs::create_directory(dir.path() / "ARMY.TK2");
    EXPECT_EQ(errorOf([] { createDataFile(DataFileKind::Vehicles, "ARMY"); }), "ARMY.TK2 already exists");
#ifndef _WIN32 // symbolic links
    // The link points to nothing, so a test that follows it would say that the name is free.
    // Creating through the link would then make the file "nowhere", which the check below rules
    // out.
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "LINK.ZR2");
    EXPECT_EQ(errorOf([] { createDataFile(DataFileKind::Ships, "LINK"); }), "LINK.ZR2 already exists");
    EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
#endif
}

namespace {

// Another program writes a file of the very name just before this one creates it.
class SomeoneElseWritesFirst : public records::FileSystem
{
public:
    std::unique_ptr<records::OpenFile> open(const std::string& path, records::OpenMode mode) override
    {
        touch(path, 3 * 96, 'S');
        return records::nativeFileSystem().open(path, mode);
    }
    void remove(const std::string& path) override { records::nativeFileSystem().remove(path); }
    void rename(const std::string& from, const std::string& to) override
    {
        records::nativeFileSystem().rename(from, to);
    }
    std::string resolveExisting(const std::string& path) override
    {
        return records::nativeFileSystem().resolveExisting(path);
    }
    records::FileIdentity identityOf(const std::string& path) override
    {
        return records::nativeFileSystem().identityOf(path);
    }
    std::vector<records::DirectoryItem> listDirectory(const std::string& path) override
    {
        return records::nativeFileSystem().listDirectory(path);
    }
    bool isDirectory(const std::string& path) override { return records::nativeFileSystem().isDirectory(path); }
    std::unique_ptr<records::FolderLock> lockFolder(const std::string& folder) override
    {
        return records::nativeFileSystem().lockFolder(folder);
    }
};

} // namespace

TEST(DataFiles, AFileThatAppearsWhileCreatingIsNotCut)
{
    TempDir dir;
    CurrentDirectory guard(dir.path());
    SomeoneElseWritesFirst other;
    EXPECT_EQ(errorOf([&] { createDataFile(DataFileKind::Ships, "FLEET", other); }), "FLEET.ZR2 already exists");
    // The other program's three records must still be whole, neither cut to nothing nor
    // overwritten by a header record.
    EXPECT_EQ(contentsOf(dir.path() / "FLEET.ZR2"), std::string(3 * 96, 'S'));
}

TEST(DataFiles, AFailedCreationReportsTheFileErrorAndLeavesNoFileBehind)
{
    struct Case
    {
        FileStep step;
        records::FileErrorCause cause;
        const char* message;
    };
    // One case for each step of the creation. The code 5 is given to all three errors, but it
    // shows in the message of the last one alone, whose cause has no wording of its own.
    const Case cases[] = {
        {FileStep::Open, records::FileErrorCause::AccessDenied, "File access denied"},
        {FileStep::Write, records::FileErrorCause::DiskFull, "Disk full"},
        {FileStep::Close, records::FileErrorCause::Other, "I/O error 5"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        CurrentDirectory guard(dir.path());
        FailingFileSystem failing;
        // The 1 makes the first call of that step fail.
        failing.failAt(c.step, 1, records::FileError(c.cause, 5));
        EXPECT_EQ(errorOf([&] { createDataFile(DataFileKind::Ships, "FLEET", failing); }), c.message);
        // When writing or closing fails the file has been opened already, so it has to be removed
        // again for the directory to be empty.
        EXPECT_TRUE(fs::is_empty(dir.path())) << c.message;
        // Nothing blocks the next attempt.
        EXPECT_EQ(createDataFile(DataFileKind::Ships, "FLEET"), "FLEET.ZR2");
    }

    TempDir dir;
    CurrentDirectory guard(dir.path());
    // The folder in the name is missing; the error speaks of the path, and the folder is not
    // created for the user.
    EXPECT_EQ(errorOf([] { createDataFile(DataFileKind::Ships, "NOWHERE/FLEET"); }), "Invalid filename");
}
