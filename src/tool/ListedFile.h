#pragma once

#include "records/FileSystem.h"

#include <memory>
#include <optional>
#include <string>

namespace zenthar::tool {

/// The kinds of file zrtool reads records from, each with the extensions its program gives it.
enum class RecordFileKind
{
    Ships, // .ZR2 (Human), .ZR1 (Xan'Tor)
    Vehicles, // .TK2
    GroundWeapons, // TK_WPNS.DAT
};

/// For a file whose extension, in any letter case, names a kind of file other than `kind` (a .TK2 given to a
/// ship listing, a .ZR2 or .ZR1 to a vehicle listing), the problem to report: "a vehicle file (.TK2):
/// 'zrtool vehicles' lists it". Any other name is read as it is (standard input included).
std::optional<std::string> otherKindOfFile(const std::string& file, RecordFileKind kind);

/// The files a listing reads: those of the native file system, and standard input under the name "-".
/// A listing needs the size of its file before its first entry (the count comes first in every format), so
/// standard input is copied, the first time it is opened, into an unnamed temporary file (in TMPDIR, or the
/// system's temporary folder) a block at a time, and read from there: memory stays flat however much comes
/// in, and the entries are listed in the order they came. The copy goes when the object goes. A read of
/// standard input that fails, or a copy that cannot be written, throws records::FileError.
class ListingFiles : public records::FileSystem
{
public:
    ListingFiles();
    ~ListingFiles() override;
    ListingFiles(const ListingFiles&) = delete;
    ListingFiles& operator=(const ListingFiles&) = delete;

    std::unique_ptr<records::OpenFile> open(const std::string& path, records::OpenMode mode) override;
    void remove(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    std::string resolveExisting(const std::string& path) override;
    records::FileIdentity identityOf(const std::string& path) override;
    std::vector<records::DirectoryItem> listDirectory(const std::string& path) override;
    bool isDirectory(const std::string& path) override;
    std::unique_ptr<records::FolderLock> lockFolder(const std::string& folder) override;

private:
    // The descriptor of the copy of standard input, made at the first open of "-".
    int copyOfStandardInput();

    records::FileSystem& m_native;
    int m_copy = -1;
};

} // namespace zenthar::tool
