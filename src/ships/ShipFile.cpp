#include "ships/ShipFile.h"

#include "records/Error.h"
#include "records/Rebuild.h"

#include <algorithm>
#include <climits>
#include <span>

namespace zenthar::ships {

namespace {

// ShipCount from a number of whole records: one less, for the header (-1 for an empty file), kept within
// an int however large the file.
int countFrom(std::uint64_t records)
{
    return static_cast<int>(std::min<std::uint64_t>(records, INT_MAX)) - 1;
}

} // namespace

ShipFile::ShipFile(records::FileSystem& fileSystem)
    : m_file(fileSystem)
{ }

void ShipFile::open(const std::string& name, records::Access access)
{
    m_file.openExisting(name, kShipRecordSize, access);
    m_shipCount = countFrom(m_file.size());
}

std::uint32_t ShipFile::listedCount() const
{
    // Not the count's low 16 bits: 65,536 classes would list none at all.
    if (m_shipCount < 0)
        return kMaxShips;
    return std::min(static_cast<std::uint32_t>(m_shipCount), kMaxShips);
}

std::vector<std::string> ShipFile::listNames()
{
    const std::uint32_t last = listedCount();
    std::vector<std::string> names;
    names.reserve(m_shipCount > 0 ? last : 0);
    // A block of records at a time, of which only the names are decoded: an editor lists its whole file
    // each time its window becomes active.
    constexpr std::size_t kBlockRecords = records::recordsPerBlock(kShipRecordSize);
    std::vector<std::uint8_t> block(kBlockRecords * kShipRecordSize);
    for (std::uint32_t position = 1; position <= last;) {
        const std::size_t count = std::min<std::size_t>(kBlockRecords, last - position + 1);
        m_file.readRecords(position, std::span(block).first(count * kShipRecordSize));
        for (std::size_t i = 0; i < count; ++i)
            names.push_back(decodeShipName(std::span(block).subspan(i * kShipRecordSize).first<kShipRecordSize>()));
        position += static_cast<std::uint32_t>(count);
    }
    return names;
}

ShipRecord ShipFile::read(std::uint32_t position)
{
    ShipRecordBytes bytes {};
    m_file.seek(position);
    m_file.read(bytes);
    return decodeShipRecord(bytes);
}

void ShipFile::write(std::uint32_t position, const ShipRecord& ship)
{
    // The header is no class, and a class past the one after the last would leave records unwritten before
    // it. A file too short for its header takes its first class at position 1.
    if (position < 1 || std::int64_t {position} > std::max(m_shipCount, 0) + std::int64_t {1})
        throw Error("No ship selected");
    const ShipRecordBytes bytes = encodeShipRecord(ship);
    m_file.seek(position);
    m_file.write(bytes);
    if (std::int64_t {position} > m_shipCount)
        m_shipCount = countFrom(position + std::uint64_t {1});
}

void ShipFile::remove(std::uint32_t position)
{
    records::deleteEntry(m_file, position);
    m_shipCount = countFrom(m_file.size());
}

void ShipFile::close()
{
    m_file.close();
}

} // namespace zenthar::ships
