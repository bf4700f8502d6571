#pragma once

#include "records/FileSystem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zenthar::testing {

/// The file operations a FailingFileSystem counts.
enum class FileStep
{
    Open,
    Read,
    Write,
    Sync,
    Close,
    Remove,
    Rename,
    Identify, // asking which file a name leads to
    List, // reading the names in a directory
    CheckDirectory, // asking whether a name leads to a directory
    Lock, // taking a folder's write lock
};
inline constexpr std::size_t kFileStepKinds = static_cast<std::size_t>(FileStep::Lock) + 1;

/// The machine's file system, except that the n-th operation of one kind (counted from 1 across every
/// file) fails with a chosen error. A write or read can also be made short instead of failing.
class FailingFileSystem : public records::FileSystem
{
public:
    /// Fails the `nth` operation of kind `step` with `error`.
    void failAt(FileStep step, int nth, records::FileError error);
    /// Makes the `nth` write (or read) transfer only `bytes` bytes.
    void shortenAt(FileStep step, int nth, std::size_t bytes);
    int count(FileStep step) const { return m_counts[static_cast<std::size_t>(step)]; }
    /// Runs `meanwhile` just before the `nth` operation of kind `step` is carried out: what another program
    /// does at that moment (a save, a delete, a file put in place), always at that point of the operation.
    void runAt(FileStep step, int nth, std::function<void()> meanwhile);
    /// Makes the folders of this file system ones that cannot be locked, as some network shares are.
    void cannotLock() { m_cannotLock = true; }
    /// Refuses, from now on, every open but ExistingReadOnly and every remove and rename with "File access
    /// denied", as a write-protected file or medium does: it holds whoever runs the test, root included.
    void denyWriting() { m_writingDenied = true; }

    std::unique_ptr<records::OpenFile> open(const std::string& path, records::OpenMode mode) override;
    void remove(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    std::string resolveExisting(const std::string& path) override;
    records::FileIdentity identityOf(const std::string& path) override;
    std::vector<records::DirectoryItem> listDirectory(const std::string& path) override;
    /// A planned failure makes the name one that cannot be looked at: no directory.
    bool isDirectory(const std::string& path) override;
    std::unique_ptr<records::FolderLock> lockFolder(const std::string& folder) override;

    /// Counts one operation of `step` and applies the planned failure; returns a planned short length.
    std::optional<std::size_t> step(FileStep step);

private:
    struct Plan
    {
        FileStep step;
        int nth;
        std::optional<records::FileError> error;
        std::size_t shortLength = 0;
        std::function<void()> meanwhile;
    };
    std::vector<Plan> m_plans;
    int m_counts[kFileStepKinds] = {};
    bool m_writingDenied = false;
    bool m_cannotLock = false;
};

} // namespace zenthar::testing
