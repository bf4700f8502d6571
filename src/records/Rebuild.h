#pragma once

#include "records/RecordFile.h"

#include <cstdint>
#include <string>

namespace zenthar::records {

/// The scratch file a delete writes the surviving entries into.
inline constexpr const char* kScratchFileName = "TEMP.DAT";

/// Where the scratch file of `dataFile` lives: "TEMP.DAT" in the data file's own directory (links
/// followed), so that the final rename never crosses file systems.
std::string scratchFileFor(const std::string& dataFile);

/// Creates the scratch file of a delete of `dataFile`, of records of `recordSize` bytes, and opens `scratch`
/// (a handle on the data file's file system) on it; returns its name. It is
/// scratchFileFor(dataFile), made afresh: while the folder's lock is held (`locked`) no other delete can be
/// writing it, so a leftover of an earlier run, or a link of that name, is removed first (never written
/// through). Where that name reaches the data file itself (the data file is TEMP.DAT, or a link of it has
/// that name), or it exists and cannot be taken (no lock held, or it came back), the first of "TEMP1.DAT" to
/// "TEMP9.DAT" beside it that can be created new is used: a file of those names is the user's, never
/// removed or written. None free is FileError "File access denied".
std::string createScratchFile(RecordFile& scratch, const std::string& dataFile, std::size_t recordSize, bool locked);

/// Deletes entry `entry` of the open record file `file` by rebuilding it: every other entry is copied, in
/// order, into the scratch file (record 0 of which is zeros), the scratch file is forced onto the disk and
/// then atomically takes the data file's name, and `file` is reopened on the result. Entries after the
/// deleted one move down by one. An entry of 0 or past the last copies every entry.
///
/// The caller holds `lock`, the write lock of the data file's folder, from before it checked what it
/// deletes until the rebuild is done, so that no other Zenthar program writes the file in between. Just
/// before the rename the data file's name must still lead to the file copied: another file put there
/// meanwhile (by a program that takes no lock) throws FileChanged and is left as it is.
///
/// A failure at any step up to the rename throws FileError (or FileChanged) and leaves the data file as it
/// was, open in `file`; the scratch file is removed where possible. Should the rebuilt file then fail to
/// reopen, the delete has happened and `file` is left closed. The scratch file is never the data file (see
/// createScratchFile). The rebuilt file keeps the data file's permissions, and a data file reached through
/// a link is rebuilt in place of the file the link names.
void deleteEntry(RecordFile& file, std::uint32_t entry, const WriteLock& lock);
/// The same under a lock of its own, taken for the delete (FolderBusy when another program holds it).
void deleteEntry(RecordFile& file, std::uint32_t entry);

} // namespace zenthar::records
