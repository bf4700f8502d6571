// The write lock of a data folder: one writer at a time among every program writing record files there,
// whatever name leads to the folder, and the checked Save and Delete of the editors held against a second
// handle on the same file that deletes or saves at the worst moment.
#include "records/FileSystem.h"
#include "records/Rebuild.h"
#include "ships/ShipFile.h"
#include "support/FailingFileSystem.h"
#include "support/RecordFiles.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "vehicles/VehicleFile.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

using namespace zenthar;
using records::FileChanged;
using records::FolderBusy;
using records::WriteLock;
using zenthar::testing::contentsOf;
using zenthar::testing::FailingFileSystem;
using zenthar::testing::FileStep;
using zenthar::testing::TempDir;

namespace {

ships::ShipRecord ship(const std::string& name, std::uint16_t cost)
{
    ships::ShipRecord record;
    record.Name = name;
    record.Thrust = 4;
    record.Cost = cost;
    return record;
}

#ifndef _WIN32 // used by the tests of a second writer, which replace open files
vehicles::VehicleRecord vehicle(const std::string& name, const std::string& size)
{
    vehicles::VehicleRecord record;
    record.Name = name;
    record.Size = size;
    return record;
}
#endif

std::string shipFileOf(const std::string& path, const std::vector<ships::ShipRecord>& classes)
{
    return zenthar::testing::writeRecordFile<ships::ShipRecordKind>(path, classes);
}

#ifndef _WIN32
std::string vehicleFileOf(const std::string& path, const std::vector<vehicles::VehicleRecord>& designs)
{
    return zenthar::testing::writeRecordFile<vehicles::VehicleRecordKind>(path, designs);
}
#endif

// What an operation threw: its message, or "" when it ran to its end.
template <typename Operation>
std::string messageOf(Operation&& operation)
{
    try {
        operation();
    } catch (const Error& error) {
        return error.message();
    }
    return "";
}

constexpr const char* kBusy
    = "Another program is writing to the files of this folder, so nothing was written. Try again in a moment";

} // namespace

TEST(FolderLock, OneWriterAtATimeInAFolderWhateverNameLeadsToIt)
{
    namespace fs = std::filesystem;
    TempDir dir;
    TempDir links;
    std::vector<std::string> names = {dir.file("ARMY.TK2")};
#ifndef _WIN32 // symbolic links
    fs::create_directory_symlink(dir.path(), links.path() / "data");
    names.push_back((links.path() / "data" / "FLEET.ZR2").string());
#endif
    FailingFileSystem other;
    other.setLockWait(std::chrono::milliseconds(100));
    {
        const WriteLock held(records::nativeFileSystem(), dir.file("FLEET.ZR2"));
        ASSERT_TRUE(held.held());
        for (const std::string& file : names) {
            const auto started = std::chrono::steady_clock::now();
            EXPECT_EQ(messageOf([&] { WriteLock(other, file); }), kBusy) << file;
            EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100)) << file;
        }
        // Another folder has a lock of its own.
        EXPECT_TRUE(WriteLock(other, links.file("FLEET.ZR2")).held());
    }
    EXPECT_TRUE(WriteLock(other, dir.file("FLEET.ZR2")).held());
    // The lock file stays: removing it while a program held it would let the next writer lock another file.
    EXPECT_TRUE(fs::is_regular_file(dir.file(records::kLockFileName)));
    EXPECT_FALSE(fs::exists(dir.file("TEMP.DAT")));
}

TEST(FolderLock, AWriteWaitsForTheLockAndIsRefusedWhenItIsKeptTooLong)
{
    TempDir dir;
    const std::string path = shipFileOf(dir.file("FLEET.ZR2"), {ship("Lancer", 123)});
    auto held = std::make_optional<WriteLock>(records::nativeFileSystem(), path);
    FailingFileSystem files;
    files.setLockWait(std::chrono::milliseconds(50));
    ships::ShipFile file(files);
    file.open(path);
    const auto lancer = file.read(1);
    const std::string before = contentsOf(path);
    EXPECT_EQ(messageOf([&] { file.save(1, ship("Lancer", 127), lancer); }), kBusy);
    EXPECT_EQ(messageOf([&] { file.remove(1, lancer); }), kBusy);
    EXPECT_EQ(messageOf([&] { file.write(2, ship("Picket", 91)); }), kBusy);
    EXPECT_TRUE(contentsOf(path) == before);

    // Given back while the save waits: the save goes ahead.
    files.setLockWait(std::chrono::seconds(5));
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        held.reset();
    });
    EXPECT_EQ(messageOf([&] { file.save(1, ship("Lancer", 127), lancer); }), "");
    release.join();
    EXPECT_EQ(file.read(1), ship("Lancer", 127));
}

#ifndef _WIN32 // file permissions that bind the owner's own programs
TEST(FolderLock, ALockFileThatAnotherUserMadeLocksTheFolderForEveryone)
{
    // A folder two players share: the data files and the folder writable for both, and the lock file made
    // by the program that locked first, with that player's umask (readable only, for the other). A lock
    // needs no writing: the other player's programs wait for it all the same.
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string path = shipFileOf(dir.file("FLEET.ZR2"), {ship("Lancer", 123)});
    using fs::perms;
    fs::permissions(path,
        perms::owner_read | perms::owner_write | perms::group_read | perms::group_write | perms::others_read
            | perms::others_write);
    fs::permissions(dir.path(), perms::all);
    std::ofstream(dir.file(records::kLockFileName)).close();
    fs::permissions(dir.file(records::kLockFileName),
        perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    const WriteLock held(records::nativeFileSystem(), path);
    ASSERT_TRUE(held.held());
    const zenthar::testing::Unprivileged otherPlayer;
    FailingFileSystem files;
    files.setLockWait(std::chrono::milliseconds(50));
    ships::ShipFile file(files);
    file.open(path);
    const auto lancer = file.read(1);
    EXPECT_EQ(messageOf([&] { file.save(1, ship("Lancer", 127), lancer); }), kBusy);
    EXPECT_FALSE(file.wroteWithoutLock());
    EXPECT_EQ(file.read(1), lancer);
}
#endif

TEST(FolderLock, WhereAFolderCannotBeLockedWritesGoOnWithTheirChecksAndSaySo)
{
    TempDir dir;
    const std::string path = shipFileOf(dir.file("FLEET.ZR2"), {ship("Lancer", 123), ship("Shade", 140)});
    for (const bool lockable : {true, false}) {
        FailingFileSystem files;
        if (!lockable)
            files.cannotLock();
        ships::ShipFile file(files);
        file.open(path);
        const auto shade = file.read(2);
        file.save(2, ship("Shade", 141), shade);
        EXPECT_EQ(file.wroteWithoutLock(), !lockable);
        EXPECT_EQ(file.read(2), ship("Shade", 141));
        // The record check holds without the lock too.
        EXPECT_EQ(messageOf([&] { file.remove(2, shade); }), "The file was changed by another program");
        file.remove(2, ship("Shade", 141));
        EXPECT_EQ(file.count(), 1u);
        file.write(2, ship("Shade", 140));
    }
}

#ifndef _WIN32 // Windows refuses to replace a file another handle holds open
// A second handle on the same folder acts at the moment the first is about to rename its rebuilt file into
// place, holding the lock: the second's operation runs on a thread of its own and must wait for the lock.
// Each case says what the second does and checks every surviving design byte for byte.
TEST(TwoWriters, ASaveOrADeleteDuringAnotherDeleteIsNeitherLostNorMixedUp)
{
    TempDir dir;
    const std::string fleet = dir.file("FLEET.ZR2");
    const std::string army = dir.file("ARMY.TK2");
    struct Outcome
    {
        std::string message; // of the second operation
    };
    enum class Second
    {
        SavesTheSameFile, // class 2, as loaded before the delete began
        DeletesInAnotherFile, // vehicle 1 of ARMY.TK2 beside it
    };
    for (const Second second : {Second::SavesTheSameFile, Second::DeletesInAnotherFile}) {
        shipFileOf(fleet, {ship("Lancer", 123), ship("Shade", 140), ship("Picket", 91)});
        vehicleFileOf(army, {vehicle("Warhound", "4"), vehicle("Raider", "2")});

        FailingFileSystem firstFiles;
        ships::ShipFile first(firstFiles);
        first.open(fleet);
        const auto lancer = first.read(1);

        FailingFileSystem secondFiles;
        ships::ShipFile secondShips(secondFiles);
        vehicles::VehicleFile secondVehicles(secondFiles);
        secondShips.open(fleet);
        secondVehicles.open(army);
        const auto shade = secondShips.read(2);
        const auto warhound = secondVehicles.read(1);

        std::future<Outcome> outcome;
        bool secondWaited = false;
        firstFiles.runAt(FileStep::Rename, 1, [&] {
            outcome = std::async(std::launch::async, [&] {
                Outcome o;
                o.message = messageOf([&] {
                    if (second == Second::SavesTheSameFile)
                        secondShips.save(2, ship("Shade", 155), shade);
                    else
                        secondVehicles.remove(1, warhound);
                });
                return o;
            });
            // Time enough for the second to run to its end, as it would if nothing held it back; held by the
            // lock, it waits until the first is done.
            secondWaited = outcome.wait_for(std::chrono::milliseconds(300)) == std::future_status::timeout;
        });
        first.remove(1, lancer);
        const Outcome o = outcome.get();
        EXPECT_TRUE(secondWaited) << "the second ran while the first held the lock";

        ships::ShipFile ships;
        ships.open(fleet);
        vehicles::VehicleFile vehicles;
        vehicles.open(army);
        if (second == Second::SavesTheSameFile) {
            // The save was made to a file the delete replaced: refused, and the delete stands.
            EXPECT_EQ(o.message, "The file was changed by another program");
            EXPECT_EQ(ships.count(), 2u);
            EXPECT_EQ(ships.read(1), ship("Shade", 140));
            EXPECT_EQ(ships.read(2), ship("Picket", 91));
            EXPECT_EQ(vehicles.count(), 2u);
        } else {
            // Both deletes, one after the other, each in its own file.
            EXPECT_EQ(o.message, "");
            EXPECT_EQ(ships.count(), 2u);
            EXPECT_EQ(ships.read(1), ship("Shade", 140));
            EXPECT_EQ(ships.read(2), ship("Picket", 91));
            EXPECT_EQ(vehicles.count(), 1u);
            EXPECT_EQ(vehicles.read(1), vehicle("Raider", "2"));
        }
        EXPECT_FALSE(std::filesystem::exists(dir.file("TEMP.DAT")));
    }
}
#endif
