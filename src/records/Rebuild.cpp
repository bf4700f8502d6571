#include "records/Rebuild.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace zenthar::records {

std::string scratchFileFor(const std::string& dataFile)
{
    std::error_code ec;
    // Beside the file itself, not beside a link to it.
    std::filesystem::path data = std::filesystem::canonical(dataFile, ec);
    if (ec || dataFile.empty())
        data = dataFile;
    if (!data.has_parent_path())
        return kScratchFileName;
    return (data.parent_path() / kScratchFileName).string();
}

void deleteEntry(RecordFile& file, std::uint32_t entry)
{
    const std::string dataName = file.name();
    const std::size_t recordSize = file.recordSize();
    FileSystem& fileSystem = file.fileSystem();
    const std::string scratchName = scratchFileFor(dataName);

    RecordFile scratch(fileSystem);
    auto discardScratch = [&] {
        scratch.closeQuietly();
        try {
            fileSystem.remove(scratchName);
        } catch (const FileError&) {
            // Nothing more can be done; a leftover scratch file is overwritten by the next delete.
        }
    };
    auto reopenData = [&] {
        if (!file.isOpen()) {
            try {
                file.openExisting(dataName, recordSize);
            } catch (const FileError&) {
                // The first error is the one to report.
            }
        }
    };

    try {
        std::vector<std::uint8_t> buffer(recordSize, 0);
        scratch.create(scratchName, recordSize);
        scratch.seek(0);
        scratch.write(buffer); // the header slot: zeros

        const std::uint32_t last = file.size() > 0 ? file.size() - 1 : 0;
        std::uint32_t target = 0;
        for (std::uint32_t i = 1; i <= last; ++i) {
            if (i == entry)
                continue;
            file.seek(i);
            file.read(buffer);
            scratch.seek(++target);
            scratch.write(buffer);
        }
        scratch.flush();
        scratch.close();
        file.close();
        fileSystem.rename(scratchName, dataName);
    } catch (...) {
        discardScratch();
        reopenData();
        throw;
    }
    file.openExisting(dataName, recordSize);
}

} // namespace zenthar::records
