#include "records/TypedRecordFile.h"

#include "records/Error.h"
#include "ships/ShipFile.h"
#include "support/FailingFileSystem.h"
#include "support/RecordFiles.h"
#include "support/TempDir.h"
#include "vehicles/VehicleFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

using zenthar::records::Access;
using zenthar::records::FileError;
using zenthar::records::FileErrorCause;
using zenthar::testing::contentsOf;
using zenthar::testing::FailingFileSystem;
using zenthar::testing::FileStep;
using zenthar::testing::TempDir;
using ShipFile = zenthar::ships::ShipFile;
using VehicleFile = zenthar::vehicles::VehicleFile;

namespace {

using Names = std::vector<std::string>;

// What the tests need of each kind of file: a file name, the refusal of a write to no entry, and entries
// that tell apart by more than their names.
template <typename File>
struct Sample;

// A further file kind needs a specialization like this one, with the same three members, before it
// can join FileKinds.
template <>
struct Sample<ShipFile>
{
    static constexpr const char* kFileName = "FLEET.ZR2";
    static constexpr const char* kNoEntrySelected = "No ship selected";

    // Spreads n over several fields so that entries of one name still differ. For n = 7 the type
    // is 3, the thrust 7 and the cost 1007; the type alone would repeat every four.
    static zenthar::ships::ShipRecord entry(const std::string& name, std::uint8_t n)
    {
        zenthar::ships::ShipRecord ship;
        ship.Name = name;
        ship.ShipType = n % 4;
        ship.Thrust = n;
        ship.Weapons[2].Amount = n;
        ship.Cost = static_cast<std::uint16_t>(1000 + n);
        return ship;
    }
};

template <>
struct Sample<VehicleFile>
{
    static constexpr const char* kFileName = "ARMOR.TK2";
    static constexpr const char* kNoEntrySelected = "No vehicle selected";

    // Here n also goes into a text field and a reserved one, so a comparison covers those bytes
    // too: n = 7 gives the size "7" and the reserved bytes 7 and 9.
    static zenthar::vehicles::VehicleRecord entry(const std::string& name, std::uint8_t n)
    {
        zenthar::vehicles::VehicleRecord vehicle;
        vehicle.Name = name;
        vehicle.Size = std::to_string(n);
        vehicle.Mobility = n;
        vehicle.Reserved = {n, 9};
        return vehicle;
    }
};

// GoogleTest builds a new fixture for each test, so each has its own directory. Within one test,
// makeFile and makeShortFile use the same name and replace the earlier file.
template <typename File>
class TypedRecordFileTest : public ::testing::Test
{
protected:
    using Record = typename File::Record;
    static constexpr std::size_t kSize = File::kRecordSize;

    // Narrows n to a byte, so 256 becomes 0. Expected and stored entries pass through the same
    // conversion, which keeps comparisons true in files of more than 255 entries.
    static Record entry(const std::string& name, std::size_t n = 0)
    {
        return Sample<File>::entry(name, static_cast<std::uint8_t>(n));
    }

    // A file of a zeroed header record, one entry per name, and `tail` stray bytes after them.
    std::string makeFile(const Names& names, std::size_t tail = 0) const
    {
        // An entry's n is its position, so after makeFile with Alpha and Beta, read(2) must equal
        // entry("Beta", 2).
        std::vector<Record> entries;
        for (std::size_t i = 0; i < names.size(); ++i)
            entries.push_back(entry(names[i], i + 1));
        return zenthar::testing::writeRecordFile<typename File::Kind>(
            m_dir.file(Sample<File>::kFileName), entries, tail);
    }

    // A file of fewer bytes than one record: no header, no entries.
    std::string makeShortFile() const
    {
        const std::string path = m_dir.file(Sample<File>::kFileName);
        // The temporary stream is closed at the end of this statement, so the four bytes are on
        // disk before the path is returned.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "tiny";
        return path;
    }

    static void writeBytes(std::ofstream& out, std::span<const std::uint8_t> bytes)
    {
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Catches the base class, through which the messages of a FileError and of a refused position
    // both arrive.
    static std::string messageOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const zenthar::Error& e) {
            return e.message();
        }
        return "no error";
    }

    TempDir m_dir;
};

} // namespace

using FileKinds = ::testing::Types<ShipFile, VehicleFile>;
// Each TYPED_TEST below is compiled once for each type in the list, with TypeParam as the file
// class. Fixture members need this-> there because the base class depends on that type.
TYPED_TEST_SUITE(TypedRecordFileTest, FileKinds);

TYPED_TEST(TypedRecordFileTest, AHeaderOnlyFileListsNothingAndTheFirstSaveIsRecordOne)
{
    const std::string path = this->makeFile({});
    TypeParam file;
    file.open(path);
    EXPECT_EQ(file.count(), 0u);
    EXPECT_TRUE(file.listNames().empty());

    const auto first = this->entry("Scout", 7);
    file.write(1, first);
    EXPECT_EQ(file.count(), 1u);
    // The header and one entry.
    EXPECT_EQ(std::filesystem::file_size(path), 2 * this->kSize);
    EXPECT_EQ(file.read(1), first);
    EXPECT_EQ(file.listNames(), (Names {"Scout"}));
}

TYPED_TEST(TypedRecordFileTest, OverwritesInPlaceAndAppendsAtTheEnd)
{
    TypeParam file;
    file.open(this->makeFile({"Alpha", "Beta"}));
    file.write(2, this->entry("Bravo", 20));
    // With two entries, position 3 is the one just after the last, the only place where a write
    // adds an entry.
    file.write(3, this->entry("Gamma", 30));
    EXPECT_EQ(file.count(), 3u);
    EXPECT_EQ(file.listNames(), (Names {"Alpha", "Bravo", "Gamma"}));
    EXPECT_EQ(file.read(1), this->entry("Alpha", 1));
    EXPECT_EQ(file.read(2), this->entry("Bravo", 20));
    EXPECT_EQ(file.read(3), this->entry("Gamma", 30));
}

TYPED_TEST(TypedRecordFileTest, AWriteOutsideTheEntriesAndTheOneAfterThemIsRefusedAndWritesNothing)
{
    struct Case
    {
        Names names;
        std::uint32_t position;
    };
    // Two entries allow positions 1 to 3, and an empty file allows only 1; each case lies just
    // outside that range.
    const Case cases[] = {
        {{"Alpha", "Beta"}, 0}, // the header
        {{"Alpha", "Beta"}, 4}, // would leave record 3 unwritten
        {{}, 0},
        {{}, 2},
    };
    for (const Case& c : cases) {
        const std::string path = this->makeFile(c.names);
        const std::string before = contentsOf(path);
        TypeParam file;
        file.open(path);
        EXPECT_EQ(this->messageOf([&] { file.write(c.position, this->entry("Intruder")); }),
            Sample<TypeParam>::kNoEntrySelected)
            << c.position;
        EXPECT_EQ(file.count(), c.names.size()) << c.position;
        EXPECT_EQ(file.listNames(), c.names) << c.position;
        // Closed before comparing, so that anything the object might write on closing is included.
        file.close();
        // EXPECT_EQ would print both files' raw bytes on a mismatch.
        EXPECT_TRUE(contentsOf(path) == before) << "the file changed writing position " << c.position;
    }
}

TYPED_TEST(TypedRecordFileTest, ListsEveryEntryOfAFileOfManyBlocksAndOnlyWholeRecords)
{
    // Two blocks and one entry more, and then part of another record, which is no entry.
    const std::size_t count = 2 * zenthar::records::recordsPerBlock(this->kSize) + 1;
    Names names;
    for (std::size_t i = 1; i <= count; ++i)
        names.push_back("Design " + std::to_string(i));
    TypeParam file;
    // The half record at the end sits at position count + 1. It must not be counted or listed, and
    // reading it fails, as the last check shows.
    file.open(this->makeFile(names, this->kSize / 2));
    EXPECT_EQ(file.count(), count);
    EXPECT_EQ(file.listedCount(), count);
    EXPECT_EQ(file.listNames(), names);
    // The last entry falls in a third block that holds nothing else, where an error in the step
    // between blocks would show.
    EXPECT_EQ(file.read(static_cast<std::uint32_t>(count)), this->entry(names.back(), count));
    EXPECT_EQ(this->messageOf([&] { file.read(static_cast<std::uint32_t>(count + 1)); }), "Read beyond end of file");
}

TYPED_TEST(TypedRecordFileTest, ListedNamesReadAsTheWholeRecordReadsThem)
{
    struct Case
    {
        std::vector<std::uint8_t> field; // the name's short string as stored
        std::string name;
    };
    const Case cases[] = {
        {{6, 'A', 0x80, 'b', 0xE9, 0x8D, 'c'}, "A\u20ACb\u00E9\u008Dc"}, // Windows-1252 among plain letters
        {{200, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't'},
            "abcdefghijklmnopqrst"}, // a length past the field: its 20 characters
        {{0, 'z', 'z'}, ""},
    };
    const std::string path = this->makeFile({});
    {
        // Appends after the header record, so the first case becomes entry 1.
        std::ofstream out(path, std::ios::binary | std::ios::app);
        for (const Case& c : cases) {
            // A whole record of some design, with the name field as the case stores it.
            auto bytes = TypeParam::Kind::encode(this->entry("", 3));
            // The name field is the first 21 bytes: a length byte and 20 characters. It is cleared
            // first because a case may store fewer bytes, and the rest of the record stays as
            // encoded.
            std::fill_n(bytes.begin(), 21, std::uint8_t {0});
            std::copy(c.field.begin(), c.field.end(), bytes.begin());
            this->writeBytes(out, bytes);
        }
    }
    TypeParam file;
    file.open(path);
    const Names listed = file.listNames();
    ASSERT_EQ(listed.size(), std::size(cases));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // Listing and reading a single record must decode the name alike, so both results are
        // checked: against the expected text, then against each other.
        EXPECT_EQ(listed[i], cases[i].name) << i;
        EXPECT_EQ(listed[i], file.read(static_cast<std::uint32_t>(i + 1)).Name) << i;
    }
}

TYPED_TEST(TypedRecordFileTest, AFileTooShortForItsHeaderCountsNoEntriesAndTakesItsFirstAtPositionOne)
{
    const std::string path = this->makeShortFile();
    TypeParam file;
    file.open(path);
    EXPECT_EQ(file.count(), 0u);
    // The short file counts as having no entries, so position 2 would skip position 1 and is
    // refused, leaving the file at its 4 bytes.
    EXPECT_EQ(this->messageOf([&] { file.write(2, this->entry("Second")); }), Sample<TypeParam>::kNoEntrySelected);
    EXPECT_EQ(std::filesystem::file_size(path), 4u);

    // Record 1 begins one full record into the file, so this write also extends the file past the
    // header's place, and the count becomes 1.
    file.write(1, this->entry("First", 1));
    EXPECT_EQ(file.count(), 1u);
    EXPECT_EQ(file.listNames(), (Names {"First"}));
    EXPECT_EQ(file.read(1), this->entry("First", 1));
}

TYPED_TEST(TypedRecordFileTest, DeletingMovesLaterEntriesDown)
{
    struct Case
    {
        Names before;
        std::uint32_t position;
        Names after;
    };
    const Case cases[] = {
        {{"One", "Two", "Three", "Four"}, 2, {"One", "Three", "Four"}}, {{"One", "Two", "Three"}, 3, {"One", "Two"}},
        {{"One", "Two"}, 0, {"One", "Two"}}, // nothing current: every entry is copied
        {{"One", "Two"}, 3, {"One", "Two"}}, // a new entry not yet saved
        {{"Solo"}, 1, {}}, // the header alone is left
    };
    for (const Case& c : cases) {
        const std::string path = this->makeFile(c.before);
        TypeParam file;
        file.open(path);
        // Removing position 2 of four entries brings Three to 2 and Four to 3. Positions 0 and 3
        // of a two-entry file name no entry, so nothing is dropped.
        file.remove(c.position);
        EXPECT_TRUE(file.isOpen());
        EXPECT_EQ(file.count(), c.after.size()) << c.position;
        EXPECT_EQ(file.listNames(), c.after) << c.position;
        // Only the first case removes position 2. Three was made with n = 3, so the comparison
        // shows that its other fields moved along with its name.
        if (c.position == 2) {
            EXPECT_EQ(file.read(2), this->entry("Three", 3)) << "the entry moved down whole";
        }
        file.close();
        // The file shrinks by the removed record: three entries and a header are four records, and
        // removing Solo leaves just one.
        EXPECT_EQ(std::filesystem::file_size(path), (c.after.size() + 1) * this->kSize) << c.position;
    }
}

TYPED_TEST(TypedRecordFileTest, AFailedDeleteKeepsTheCountOfTheFileItLeaves)
{
    // A failure while copying leaves the file whole and open: its entries still count.
    {
        FailingFileSystem fs;
        TypeParam file(fs);
        file.open(this->makeFile({"One", "Two", "Three"}));
        // Faults are numbered from the creation of fs, so the writes already made are added in.
        // The first write from here on succeeds and the second fails, when the copying is under
        // way.
        fs.failAt(FileStep::Write, fs.count(FileStep::Write) + 2, FileError(FileErrorCause::DiskFull));
        EXPECT_EQ(this->messageOf([&] { file.remove(2); }), "Disk full");
        EXPECT_EQ(file.count(), 3u);
        EXPECT_EQ(file.listNames(), (Names {"One", "Two", "Three"}));
    }
    // The rebuilt file failing to reopen leaves the handle closed: nothing is left to count.
    {
        FailingFileSystem fs;
        TypeParam file(fs);
        file.open(this->makeFile({"One", "Two", "Three"}));
        // The next open succeeds and the one after it fails; that second one is the reopening of
        // the rebuilt file.
        fs.failAt(FileStep::Open, fs.count(FileStep::Open) + 2, FileError(FileErrorCause::TooManyOpenFiles));
        EXPECT_EQ(this->messageOf([&] { file.remove(2); }), "Too many open files");
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.count(), 0u);
    }
}

TYPED_TEST(TypedRecordFileTest, AMissingFileIsFileNotFoundAndCountsNothing)
{
    TypeParam file;
    file.open(this->makeFile({"One", "Two"}));
    // Opening another name gives up the file that was open. When the new one is missing the object
    // ends up closed, and the old count of 2 is gone too.
    EXPECT_EQ(this->messageOf([&] { file.open(this->m_dir.file("GONE.DAT")); }), "File not found");
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.count(), 0u);
}

// What a file too short for its header lists differs by kind: the ship count of -1, held in 16 bits,
// lists 65535 positions and fails at the first; a vehicle file of that kind simply has no designs.
TEST(ShipFile, AFileTooShortForItsHeaderFailsToListAtTheFirstPosition)
{
    TempDir dir;
    const std::string path = dir.file("SHORT.ZR2");
    std::ofstream(path, std::ios::binary) << "tiny";
    ShipFile file;
    file.open(path);
    // No whole record less the header gives -1, which is 65535 in 16 unsigned bits.
    EXPECT_EQ(file.listedCount(), 65535u);
    // messageOf is a member of the fixture, which a plain TEST does not have.
    try {
        file.listNames();
        ADD_FAILURE() << "listed a file without a header record";
    } catch (const FileError& e) {
        EXPECT_EQ(e.message(), "Read beyond end of file");
    }
}

TEST(VehicleFile, AFileTooShortForItsHeaderListsNoDesigns)
{
    TempDir dir;
    const std::string path = dir.file("SHORT.TK2");
    std::ofstream(path, std::ios::binary) << "tiny";
    VehicleFile file;
    file.open(path);
    // The same four bytes give a count of 0 here, so listing reads nothing and does not fail.
    EXPECT_EQ(file.listedCount(), 0u);
    EXPECT_TRUE(file.listNames().empty());
}

TEST(ShipFile, AFileOfMoreClassesThanTheCountHoldsListsItsFirst65535)
{
    // The format counts classes in 16 bits: 65,536 classes taken in 16 bits would list none, 65,537 one.
    TempDir dir;
    const std::string path = dir.file("HUGE.ZR2");
    {
        std::ofstream out(path, std::ios::binary);
        // The header, one zeroed record, which the size calculation below accounts for with
        // classes + 1.
        out << std::string(zenthar::ships::kShipRecordSize, '\0');
        zenthar::ships::ShipRecord ship;
        for (int i = 1; i <= 65537; ++i) {
            ship.Name = "C" + std::to_string(i);
            const auto bytes = zenthar::ships::encodeShipRecord(ship);
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    }
    // The first pass cuts the file to 65535 classes, and the later ones grow it again with zeros,
    // so classes 65536 and 65537 lose their names. That does not matter, since listing stops at
    // 65535.
    for (const std::uint32_t classes : {65535u, 65536u, 65537u}) {
        std::filesystem::resize_file(path, (classes + 1u) * zenthar::ships::kShipRecordSize);
        ShipFile file;
        file.open(path, Access::ReadOnly);
        // count follows the file's size, while listedCount stops at the largest 16-bit value.
        EXPECT_EQ(file.count(), classes);
        EXPECT_EQ(file.listedCount(), 65535u);
        const Names listed = file.listNames();
        // An assertion, because front and back below need a list that is not empty.
        ASSERT_EQ(listed.size(), 65535u) << classes << " classes";
        EXPECT_EQ(listed.front(), "C1");
        EXPECT_EQ(listed.back(), "C65535");
    }
}

// ---- Save and Delete as the editors make them: only where the file still holds what the editor loaded.

TYPED_TEST(TypedRecordFileTest, ASaveOrDeleteGoesAheadOnlyWhereThePositionHoldsTheRecordLoaded)
{
    using Record = typename TestFixture::Record;
    // The editor loaded Alpha at 1, Beta at 2, or began a new entry (nothing loaded) at 3; meanwhile
    // another program did something to the file through a handle of its own.
    struct Case
    {
        const char* what;
        std::uint32_t position;
        bool loadedSomething;
        std::function<void(TypeParam&)> meanwhile;
        bool goesAhead;
    };
    std::vector<Case> cases = {
        {"nothing changed", 2, true, [](TypeParam&) {}, true},
        {"the class saved again unchanged", 2, true,
            [](TypeParam& other) { other.write(2, TestFixture::entry("Beta", 2)); }, true},
        {"another design saved over it", 2, true,
            [](TypeParam& other) { other.write(2, TestFixture::entry("Beta", 99)); }, false},
        {"renamed", 1, true, [](TypeParam& other) { other.write(1, TestFixture::entry("Alef", 1)); }, false},
        {"a new entry, nothing appended", 3, false, [](TypeParam&) {}, true},
        {"a new entry, another appended first", 3, false,
            [](TypeParam& other) { other.write(3, TestFixture::entry("Gamma", 3)); }, false},
    };
#ifndef _WIN32 // Windows refuses to replace a file another handle holds open: there, no delete gets this far
    cases.insert(cases.end(),
        {
            {"an entry before it deleted", 2, true, [](TypeParam& other) { other.remove(1); }, false},
            {"the entry itself deleted", 2, true, [](TypeParam& other) { other.remove(2); }, false},
            {"a new entry, the last one deleted", 3, false, [](TypeParam& other) { other.remove(2); }, false},
        });
#endif
    for (const bool deleting : {false, true}) {
        for (const Case& c : cases) {
            if (deleting && !c.loadedSomething)
                continue; // a new entry is not in the file: the editors have nothing to delete
            const std::string path = this->makeFile({"Alpha", "Beta"});
            TypeParam editor;
            editor.open(path);
            std::optional<Record> loaded;
            if (c.loadedSomething)
                loaded = editor.read(c.position);
            {
                TypeParam other;
                other.open(path);
                c.meanwhile(other);
            }
            const std::string before = contentsOf(path);
            const Record changed = this->entry("Changed", 50);
            const std::string message = this->messageOf([&] {
                if (deleting)
                    editor.remove(c.position, *loaded);
                else
                    editor.save(c.position, changed, loaded);
            });
            const std::string where = std::string(deleting ? "delete: " : "save: ") + c.what;
            if (!c.goesAhead) {
                EXPECT_EQ(message, "The file was changed by another program") << where;
                EXPECT_TRUE(contentsOf(path) == before) << where << ": the file changed";
                continue;
            }
            EXPECT_EQ(message, "no error") << where;
            TypeParam check;
            check.open(path);
            if (deleting) {
                EXPECT_EQ(check.count(), 1u) << where;
            } else {
                EXPECT_EQ(check.read(c.position), changed) << where;
            }
        }
    }
}

TYPED_TEST(TypedRecordFileTest, BytesThatCarryNoMeaningDoNotMakeARecordAnother)
{
    // The file holds Beta with other bytes after its name, which a name's length leaves out: the same record
    // as the editor loaded, so its Save goes ahead.
    const std::string path = this->makeFile({"Alpha", "Beta"});
    TypeParam editor;
    editor.open(path);
    const auto loaded = editor.read(2);
    {
        std::fstream raw(path, std::ios::binary | std::ios::in | std::ios::out);
        raw.seekp(static_cast<std::streamoff>(2 * this->kSize + 1 + 4)); // after "Beta"
        raw.write("\x7F\x7F\x7F", 3);
    }
    const auto again = this->entry("Beta", 77);
    const auto stored = editor.save(2, again, loaded);
    EXPECT_EQ(stored, again);
    // What the file holds is what the next Save expects.
    EXPECT_NO_THROW(editor.save(2, this->entry("Beta", 78), stored));
    EXPECT_EQ(editor.read(2), this->entry("Beta", 78));
}

TYPED_TEST(TypedRecordFileTest, FindsTheOnePositionOfARecordAndAtMostTwoOfMany)
{
    const std::string path = this->makeFile({"Alpha", "Beta", "Gamma"});
    TypeParam file;
    file.open(path);
    const auto gamma = file.read(3);
    EXPECT_EQ(file.find(gamma), (std::vector<std::uint32_t> {3}));
    EXPECT_TRUE(file.find(this->entry("Gamma", 4)).empty());
    file.write(1, gamma);
    file.write(4, gamma);
    EXPECT_EQ(file.find(gamma), (std::vector<std::uint32_t> {1, 3}));
    EXPECT_EQ(file.find(gamma, 5), (std::vector<std::uint32_t> {1, 3, 4}));
}
