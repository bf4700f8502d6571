#include "ships/ShipFile.h"

#include "records/Rebuild.h"

#include <algorithm>
#include <climits>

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

void ShipFile::open(const std::string& name)
{
    m_file.openExisting(name, kShipRecordSize);
    m_shipCount = countFrom(m_file.size());
}

std::vector<std::string> ShipFile::listNames()
{
    std::vector<std::string> names;
    const auto last = static_cast<std::uint16_t>(m_shipCount);
    for (std::uint32_t position = 1; position <= last; ++position)
        names.push_back(read(position).Name);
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
