#pragma once

#include "records/FileSystem.h"
#include "records/RecordFile.h"

#include <string>

namespace zenthar::records {

/// Opens the record file `file` (a ShipFile, a VehicleFile: anything with open(name, access)) at `name` to
/// change it, or, when changing it is refused (a write-protected file, read-only media, someone else's),
/// to read it only, so that its entries still list, load and print. Returns the access it got; every other
/// failure is thrown as the FileError it is.
template <typename File>
Access openForEditing(File& file, const std::string& name)
{
    try {
        file.open(name, Access::ReadWrite);
        return Access::ReadWrite;
    } catch (const FileError& error) {
        if (error.cause() != FileErrorCause::AccessDenied)
            throw;
    }
    file.open(name, Access::ReadOnly);
    return Access::ReadOnly;
}

} // namespace zenthar::records
