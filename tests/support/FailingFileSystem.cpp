#include "support/FailingFileSystem.h"

namespace zenthar::testing {

namespace {

class FailingFile final : public records::OpenFile
{
public:
    FailingFile(std::unique_ptr<records::OpenFile> real, FailingFileSystem& owner)
        : m_real(std::move(real))
        , m_owner(owner)
    { }
    std::uint64_t size() override { return m_real->size(); }
    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) override
    {
        // The smaller length wins, as first() must not go past the span: a plan of 8 bytes on a
        // 3-byte buffer still reads 3.
        if (auto length = m_owner.step(FileStep::Read))
            buffer = buffer.first(std::min(*length, buffer.size()));
        return m_real->readAt(offset, buffer);
    }
    std::size_t writeAt(std::uint64_t offset, std::span<const std::uint8_t> buffer) override
    {
        if (auto length = m_owner.step(FileStep::Write))
            buffer = buffer.first(std::min(*length, buffer.size()));
        return m_real->writeAt(offset, buffer);
    }
    void sync() override
    {
        // A planned failure throws here, so the real sync is not reached.
        m_owner.step(FileStep::Sync);
        m_real->sync();
    }
    void close() override
    {
        // The real file is closed whatever the plan says, as a failed close still releases the handle.
        m_real->close();
        m_owner.step(FileStep::Close);
    }

    records::FileIdentity identity() override { return m_real->identity(); }

private:
    std::unique_ptr<records::OpenFile> m_real;
    FailingFileSystem& m_owner;
};

} // namespace

void FailingFileSystem::failAt(FileStep step, int nth, records::FileError error)
{
    m_plans.push_back({step, nth, error, 0, {}});
}

void FailingFileSystem::shortenAt(FileStep step, int nth, std::size_t bytes)
{
    m_plans.push_back({step, nth, std::nullopt, bytes, {}});
}

void FailingFileSystem::runAt(FileStep step, int nth, std::function<void()> meanwhile)
{
    m_plans.push_back({step, nth, std::nullopt, 0, std::move(meanwhile)});
}

std::optional<std::size_t> FailingFileSystem::step(FileStep kind)
{
    const int n = ++m_counts[static_cast<std::size_t>(kind)];
    for (const Plan& plan : m_plans) {
        if (plan.step != kind || plan.nth != n)
            continue;
        if (plan.meanwhile) {
            plan.meanwhile();
            continue;
        }
        if (plan.error)
            throw *plan.error;
        return plan.shortLength;
    }
    return std::nullopt;
}

std::unique_ptr<records::OpenFile> FailingFileSystem::open(const std::string& path, records::OpenMode mode)
{
    // Counting comes before the denial, so a refused open is counted too, and a planned error is
    // thrown in place of AccessDenied.
    step(FileStep::Open);
    if (m_writingDenied && mode != records::OpenMode::ExistingReadOnly)
        throw records::FileError(records::FileErrorCause::AccessDenied);
    return std::make_unique<FailingFile>(records::nativeFileSystem().open(path, mode), *this);
}

void FailingFileSystem::remove(const std::string& path)
{
    step(FileStep::Remove);
    if (m_writingDenied)
        throw records::FileError(records::FileErrorCause::AccessDenied);
    records::nativeFileSystem().remove(path);
}

void FailingFileSystem::rename(const std::string& from, const std::string& to)
{
    step(FileStep::Rename);
    if (m_writingDenied)
        throw records::FileError(records::FileErrorCause::AccessDenied);
    records::nativeFileSystem().rename(from, to);
}

std::string FailingFileSystem::resolveExisting(const std::string& path)
{
    return records::nativeFileSystem().resolveExisting(path);
}

records::FileIdentity FailingFileSystem::identityOf(const std::string& path)
{
    step(FileStep::Identify);
    return records::nativeFileSystem().identityOf(path);
}

std::vector<records::DirectoryItem> FailingFileSystem::listDirectory(const std::string& path)
{
    step(FileStep::List);
    return records::nativeFileSystem().listDirectory(path);
}

bool FailingFileSystem::isDirectory(const std::string& path)
{
    try {
        // The count advances here as well; an error from the real lookup below is outside the try
        // and reaches the caller.
        step(FileStep::CheckDirectory);
    } catch (const records::FileError&) {
        return false;
    }
    return records::nativeFileSystem().isDirectory(path);
}

std::unique_ptr<records::FolderLock> FailingFileSystem::lockFolder(const std::string& folder)
{
    step(FileStep::Lock);
    if (m_cannotLock)
        return nullptr;
    return records::lockFolderNatively(folder, lockWait());
}

} // namespace zenthar::testing
