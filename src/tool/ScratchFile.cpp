#include "tool/ScratchFile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace zenthar::tool {

bool nameTaken(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string randomScratchName()
{
    static std::mt19937 generator = [] {
        // The clock as well, for a system whose random device gives the same numbers in every process.
        std::random_device device;
        const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        std::seed_seq seed {device(), device(), static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
        return std::mt19937(seed);
    }();
    constexpr char kHex[] = "0123456789abcdef";
    std::string name = "zrtool-import-00000000.tmp";
    std::uint32_t value = generator();
    for (std::size_t i = 0; i < 8; ++i, value >>= 4)
        name[14 + i] = kHex[value & 0xF];
    return name;
}

std::string scratchFolderFor(const std::string& target)
{
    // As the rename follows it: an existing target is the file at the end of its links. It is the folder
    // the write lock of the commit locks.
    return records::realFolderOf(target);
}

ScratchFile::ScratchFile(std::string target, std::size_t recordSize, const NameSource& names)
    : m_target(std::move(target))
    , m_recordSize(recordSize)
{
    const fs::path folder = scratchFolderFor(m_target);
    constexpr int kNamesTried = 100;
    for (int attempt = 1;; ++attempt) {
        const std::string name = names();
        try {
            m_file.createNew(folder.empty() ? name : (folder / name).string(), recordSize);
            break;
        } catch (const records::FileError& error) {
            if (error.cause() != records::FileErrorCause::AlreadyExists || attempt == kNamesTried)
                throw;
        }
    }
    m_block.resize(records::recordsPerBlock(recordSize) * recordSize);
    m_pending = recordSize; // the header record: zeros
}

ScratchFile::~ScratchFile()
{
    discard();
}

void ScratchFile::append(std::span<const std::uint8_t> record)
{
    if (record.size() != m_recordSize) {
        throw std::invalid_argument("a record of " + std::to_string(record.size())
            + " bytes does not go into a file of " + std::to_string(m_recordSize) + "-byte records");
    }
    if (m_pending == m_block.size())
        writePending();
    std::copy(record.begin(), record.end(), m_block.begin() + static_cast<std::ptrdiff_t>(m_pending));
    m_pending += record.size();
}

void ScratchFile::finish()
{
    writePending();
    m_file.flush();
    m_file.close();
}

bool ScratchFile::commit(bool replaceExisting)
{
    // The folder's write lock, held for the last check and the rename only: no editor of another program
    // saves into, or rebuilds, the file being replaced in between.
    const records::WriteLock lock(m_file.fileSystem(), m_target);
    m_committedWithoutLock = !lock.held();
    if (nameTaken(m_target) && !replaceExisting)
        return false;
    m_file.rename(m_target);
    m_done = true;
    return true;
}

void ScratchFile::discard() noexcept
{
    if (m_done)
        return;
    m_done = true;
    m_file.closeQuietly();
    try {
        if (!m_file.name().empty())
            m_file.erase();
    } catch (...) {
        // Nothing more can be done for a scratch file that cannot be removed.
    }
}

void ScratchFile::writePending()
{
    if (m_pending == 0)
        return;
    m_file.writeRecords(m_written, std::span(m_block).first(m_pending));
    m_written += static_cast<std::uint32_t>(m_pending / m_recordSize);
    m_pending = 0;
}

} // namespace zenthar::tool
