#pragma once

#include "records/RecordFile.h"
#include "vehicles/VehicleRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zenthar::vehicles {

/// A vehicle file: a record file of 1345-byte vehicle records, positions 1..vehicleCount() holding the
/// designs in the order they were first saved. Every failure of the file throws records::FileError and the
/// operation stops there.
class VehicleFile
{
public:
    explicit VehicleFile(records::FileSystem& fileSystem = records::nativeFileSystem());

    /// Opens the file for reading and writing (or, with Access::ReadOnly, only for reading); the count is the whole records less the header (0 for a file
    /// too short to hold even the header, so that the first design saved goes to position 1).
    void open(const std::string& name, records::Access access = records::Access::ReadWrite);
    std::uint32_t vehicleCount() const { return m_count; }

    /// The names of positions 1..vehicleCount(), in file order.
    std::vector<std::string> listNames();
    /// Reads position p (1..vehicleCount()).
    VehicleRecord read(std::uint32_t position);
    /// Writes position p: up to the count it overwrites in place, one past it appends and grows the count.
    /// Any other position (the header at 0, or beyond the one after the last) throws zenthar::Error "No vehicle
    /// selected" and writes nothing.
    void write(std::uint32_t position, const VehicleRecord& vehicle);
    /// Deletes position p by rebuilding the file and reopening it; later designs move down by one. Position
    /// 0, or one past the last, copies every design.
    void remove(std::uint32_t position);
    /// Makes sure the open file is still the file at its name (see records::RecordFile::requireStillAtName).
    void requireStillAtName() const { m_file.requireStillAtName(); }
    /// Closes the file; an error closing it throws records::FileError.
    void close();
    /// Closes the file if it is open and ignores any error (for a file the window gives up on).
    void closeQuietly() noexcept { m_file.closeQuietly(); }
    bool isOpen() const { return m_file.isOpen(); }
    const std::string& name() const { return m_file.name(); }

private:
    void recount();

    records::RecordFile m_file;
    std::uint32_t m_count = 0;
};

} // namespace zenthar::vehicles
