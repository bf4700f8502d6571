// One write of a record file made as the editors make it, for tests that run two programs on one data
// folder: a Save of a position checked against the record read there at the start, a Save of a new entry
// one past the last, or a Delete checked the same way. The driving test stops it at one step of its file
// operations and lets it go on, so that two programs meet at the same point on every run.
//
//   record_writer FILE save POSITION [--name TEXT] [--cost N] [OPTIONS]   the record read there, changed
//   record_writer FILE new --name TEXT [--cost N] [OPTIONS]               an empty design of that name
//   record_writer FILE delete POSITION [OPTIONS]
//   record_writer FILE keep --name TEXT [OPTIONS]                          TEXT over what FILE held at the start
//
// FILE is a ship file (*.ZR2; --cost sets the stored cost) or a vehicle file (*.TK2); for keep, a roster
// (*.ZRF) written as the roster's window saves it, only over the bytes it read at the start. OPTIONS:
//   --pause-at lock|write|rename   just before the first such step (taking the folder's lock, writing,
//                                  renaming the rebuilt file into place): prints "paused", then waits for a
//                                  line on its input before it goes on
//   --announce-lock                prints "locking" just before it takes the folder's lock, then "waiting"
//                                  when another program holds that lock at that moment
//   --lock-wait-ms N               waits that long for the lock instead of the program's 5 s
// The last line it prints says what came of it, and so does its exit code (RecordWriter.h).
#include "crash/RecordWriter.h"

#include "records/DocumentFile.h"
#include "records/FileSystem.h"
#include "ships/ShipFile.h"
#include "support/FailingFileSystem.h"
#include "vehicles/VehicleFile.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

using namespace zenthar;
using zenthar::testing::FailingFileSystem;
using zenthar::testing::FileStep;
using zenthar::testing::WriterExit;

namespace {

struct Command
{
    std::string file;
    std::string action; // save, new or delete
    std::uint32_t position = 0;
    std::optional<std::string> name;
    std::optional<std::uint16_t> cost;
    std::optional<FileStep> pauseAt;
    bool announceLock = false;
    std::optional<long> lockWaitMs;
};

void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::optional<Command> parse(int argc, char* argv[])
{
    if (argc < 3)
        return std::nullopt;
    Command c;
    c.file = argv[1];
    c.action = argv[2];
    int next = 3;
    if (c.action == "save" || c.action == "delete") {
        if (argc < 4)
            return std::nullopt;
        c.position = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
        next = 4;
    } else if (c.action != "new" && c.action != "keep") {
        return std::nullopt;
    }
    for (; next < argc; ++next) {
        const std::string option = argv[next];
        if (option == "--announce-lock") {
            c.announceLock = true;
            continue;
        }
        if (next + 1 >= argc)
            return std::nullopt;
        const std::string value = argv[++next];
        if (option == "--name") {
            c.name = value;
        } else if (option == "--cost") {
            c.cost = static_cast<std::uint16_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (option == "--lock-wait-ms") {
            c.lockWaitMs = std::strtol(value.c_str(), nullptr, 10);
        } else if (option == "--pause-at") {
            if (value == "lock")
                c.pauseAt = FileStep::Lock;
            else if (value == "write")
                c.pauseAt = FileStep::Write;
            else if (value == "rename")
                c.pauseAt = FileStep::Rename;
            else
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if ((c.action == "new" || c.action == "keep") && !c.name)
        return std::nullopt;
    return c;
}

void setCost(ships::ShipRecord& ship, std::uint16_t cost)
{
    ship.Cost = cost;
}

void setCost(vehicles::VehicleRecord&, std::uint16_t) { }

template <typename File>
WriterExit run(const Command& c, FailingFileSystem& files)
{
    File file(files);
    file.open(c.file);
    if (c.action == "delete") {
        // What the editor showed when the design was picked.
        const auto loaded = file.read(c.position);
        file.remove(c.position, loaded);
        say("deleted " + std::to_string(c.position));
        return WriterExit::Deleted;
    }
    std::optional<typename File::Record> loaded;
    typename File::Record record {};
    std::uint32_t position = c.position;
    if (c.action == "new") {
        position = file.count() + 1;
    } else {
        loaded = file.read(position);
        record = *loaded;
    }
    if (c.name)
        record.Name = *c.name;
    if (c.cost)
        setCost(record, *c.cost);
    file.save(position, record, loaded);
    say("saved " + std::to_string(position));
    return WriterExit::Saved;
}

// A roster as its window keeps it: the file read when it was opened, then written over only while it still
// holds what was read.
WriterExit keep(const Command& c, FailingFileSystem& files)
{
    const std::string opened = records::readDocumentFile(files, c.file);
    records::replaceKeptDocument(files, c.file, *c.name, opened);
    say("saved");
    return WriterExit::Saved;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::optional<Command> command = parse(argc, argv);
    const bool shipFile = command && endsWith(command->file, ".ZR2");
    const bool roster = command && endsWith(command->file, ".ZRF");
    if (!command || (roster != (command->action == "keep"))
        || (!shipFile && !roster && !endsWith(command->file, ".TK2")) || (!shipFile && command->cost)) {
        std::fputs("usage: record_writer FILE save POSITION|new|delete POSITION|keep [--name TEXT] [--cost N] "
                   "[--pause-at lock|write|rename] [--announce-lock] [--lock-wait-ms N]\n",
            stderr);
        return static_cast<int>(WriterExit::Usage);
    }
    const Command& c = *command;

    FailingFileSystem files;
    if (c.lockWaitMs)
        files.setLockWait(std::chrono::milliseconds(*c.lockWaitMs));
    if (c.pauseAt) {
        files.runAt(*c.pauseAt, 1, [] {
            say("paused");
            std::string line;
            std::getline(std::cin, line);
        });
    }
    if (c.announceLock) {
        const std::string folder = records::realFolderOf(c.file);
        files.runAt(FileStep::Lock, 1, [folder] {
            say("locking");
            // One try that does not wait: whether the lock about to be waited for is another program's now.
            try {
                records::lockFolderNatively(folder, std::chrono::milliseconds(0));
            } catch (const records::FolderBusy&) {
                say("waiting");
            }
        });
    }

    try {
        if (roster)
            return static_cast<int>(keep(c, files));
        return static_cast<int>(shipFile ? run<ships::ShipFile>(c, files) : run<vehicles::VehicleFile>(c, files));
    } catch (const records::FileError& error) {
        say("refused: " + error.message());
        switch (error.cause()) {
        case records::FileErrorCause::Changed:
            return static_cast<int>(WriterExit::Changed);
        case records::FileErrorCause::FolderBusy:
            return static_cast<int>(WriterExit::Busy);
        default:
            return static_cast<int>(WriterExit::OtherFileError);
        }
    } catch (const Error& error) {
        say("refused: " + error.message());
        return static_cast<int>(WriterExit::OtherError);
    }
}
