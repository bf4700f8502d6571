#include "ships/ShipFile.h"

#include "records/Rebuild.h"

namespace zenthar::ships {

ShipFile::ShipFile(records::FileSystem& fileSystem)
    : m_file(fileSystem)
{ }

void ShipFile::open(const std::string& name)
{
    m_file.openExisting(name, kShipRecordSize);
    m_shipCount = static_cast<int>(m_file.size()) - 1;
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
    if (static_cast<int>(position) > m_shipCount)
        m_shipCount = static_cast<int>(position);
}

void ShipFile::remove(std::uint32_t position)
{
    records::deleteEntry(m_file, position);
    m_shipCount = static_cast<int>(m_file.size()) - 1;
}

void ShipFile::close()
{
    m_file.close();
}

} // namespace zenthar::ships
