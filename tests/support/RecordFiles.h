#pragma once

#include "records/TypedRecordFile.h"

#include <fstream>
#include <string>
#include <vector>

namespace zenthar::testing {

/// Writes the record file `path` of one kind: a zeroed header record, the given entries in order, then
/// `tail` stray bytes (part of a record, which is no entry). Returns `path`.
template <records::RecordKind Kind>
std::string writeRecordFile(
    const std::string& path, const std::vector<typename Kind::Record>& entries, std::size_t tail = 0)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << std::string(Kind::kRecordSize, '\0');
    for (const typename Kind::Record& entry : entries) {
        const auto bytes = Kind::encode(entry);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    out << std::string(tail, '\x07');
    return path;
}

} // namespace zenthar::testing
