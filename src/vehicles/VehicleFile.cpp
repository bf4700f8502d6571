#include "vehicles/VehicleFile.h"

#include "records/Error.h"
#include "records/Rebuild.h"

#include <algorithm>
#include <span>

namespace zenthar::vehicles {

namespace {
// A file's length alone never makes the listing ask for more memory than this many names up front.
constexpr std::uint32_t kReserveLimit = 1u << 16;
} // namespace

VehicleFile::VehicleFile(records::FileSystem& fileSystem)
    : m_file(fileSystem)
{ }

void VehicleFile::open(const std::string& name, records::Access access)
{
    m_count = 0;
    m_file.openExisting(name, kVehicleRecordSize, access);
    recount();
}

void VehicleFile::recount()
{
    const std::uint32_t records = m_file.size();
    m_count = records > 0 ? records - 1 : 0;
}

std::vector<std::string> VehicleFile::listNames()
{
    std::vector<std::string> names;
    names.reserve(std::min<std::uint32_t>(m_count, kReserveLimit));
    // A block of records at a time, of which only the names are decoded: one read for some two hundred
    // designs instead of a seek and a read for each.
    constexpr std::size_t kBlockRecords = records::recordsPerBlock(kVehicleRecordSize);
    std::vector<std::uint8_t> block(kBlockRecords * kVehicleRecordSize);
    for (std::uint32_t position = 1; position <= m_count;) {
        const std::size_t count = std::min<std::size_t>(kBlockRecords, m_count - position + 1);
        m_file.readRecords(position, std::span(block).first(count * kVehicleRecordSize));
        for (std::size_t i = 0; i < count; ++i)
            names.push_back(
                vehicleNameOf(std::span(block).subspan(i * kVehicleRecordSize).first<kVehicleRecordSize>()));
        position += static_cast<std::uint32_t>(count);
    }
    return names;
}

VehicleRecord VehicleFile::read(std::uint32_t position)
{
    VehicleRecordBytes bytes {};
    m_file.seek(position);
    m_file.read(bytes);
    return decodeVehicleRecord(bytes);
}

void VehicleFile::write(std::uint32_t position, const VehicleRecord& vehicle)
{
    // The header is no design, and a design past the one after the last would leave records unwritten
    // before it.
    if (position < 1 || position > m_count + std::uint64_t {1})
        throw Error("No vehicle selected");
    const VehicleRecordBytes bytes = encodeVehicleRecord(vehicle);
    m_file.seek(position);
    m_file.write(bytes);
    if (position > m_count)
        m_count = position;
}

void VehicleFile::remove(std::uint32_t position)
{
    try {
        records::deleteEntry(m_file, position);
    } catch (...) {
        // A failed rebuild leaves the file as it was when it is still open; closed, it holds nothing.
        if (!m_file.isOpen())
            m_count = 0;
        throw;
    }
    recount();
}

void VehicleFile::close()
{
    m_file.close();
}

} // namespace zenthar::vehicles
