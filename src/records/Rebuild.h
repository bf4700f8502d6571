#pragma once

#include "records/RecordFile.h"

#include <cstdint>
#include <string>

namespace zenthar::records {

/// The scratch file a delete writes the surviving entries into.
inline constexpr const char* kScratchFileName = "TEMP.DAT";

/// Where the scratch file of `dataFile` lives: "TEMP.DAT" in the data file's own directory, so that the
/// final rename never crosses file systems.
std::string scratchFileFor(const std::string& dataFile);

/// The scratch file a delete of `dataFile` uses: scratchFileFor(dataFile), unless that name reaches the data
/// file itself (the data file is TEMP.DAT, or a link to it, or a hard link of it has that name); then the
/// first of "TEMP1.DAT" to "TEMP9.DAT" beside it that does not. Should all ten be the data file, FileError
/// "File access denied": the delete would otherwise cut the very file it copies.
std::string scratchFileAvoiding(FileSystem& fileSystem, const std::string& dataFile);

/// Deletes entry `entry` of the open record file `file` by rebuilding it: every other entry is copied, in
/// order, into the scratch file (record 0 of which is zeros), the scratch file is forced onto the disk and
/// then atomically takes the data file's name, and `file` is reopened on the result. Entries after the
/// deleted one move down by one. An entry of 0 or past the last copies every entry.
///
/// A failure at any step up to the rename throws FileError and leaves the data file as it was, open in
/// `file`; the scratch file is removed where possible. Should the rebuilt file then fail to reopen, the
/// delete has happened and `file` is left closed. The scratch file is never the data file (see
/// scratchFileAvoiding). A leftover scratch file, or a link of that name, is removed, never written through,
/// and the scratch file is created afresh. The rebuilt file keeps the data file's permissions, and a data
/// file reached through a link is rebuilt in place of the file the link names.
void deleteEntry(RecordFile& file, std::uint32_t entry);

} // namespace zenthar::records
