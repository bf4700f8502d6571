#pragma once

#include "records/RecordFile.h"
#include "ships/ShipRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zenthar::ships {

/// The most ships a ship file holds: the file format counts them in 16 bits.
inline constexpr std::uint32_t kMaxShips = 65535;

/// A ship file: a record file of 96-byte ship records, positions 1..ShipCount holding the classes in the
/// order they were first saved. Every failure of the file throws records::FileError and the operation stops
/// there.
class ShipFile
{
public:
    explicit ShipFile(records::FileSystem& fileSystem = records::nativeFileSystem());

    /// Opens the file for reading and writing (or only for reading); ShipCount := whole records - 1 (-1 for a file
    /// shorter than one record).
    void open(const std::string& name, records::Access access = records::Access::ReadWrite);
    int shipCount() const { return m_shipCount; }
    /// The positions a listing covers, 1..listedCount(): ShipCount up to the 65535 the format counts. A
    /// ShipCount of -1 counts as 65535, as the file format's 16-bit count does, so a file too short to hold
    /// its header fails at position 1; a file of more classes than 65535 lists its first 65535.
    std::uint32_t listedCount() const;

    /// The names of positions 1..listedCount(), in file order.
    std::vector<std::string> listNames();
    /// Reads position p (1..ShipCount).
    ShipRecord read(std::uint32_t position);
    /// Writes position p: up to ShipCount overwrites in place, ShipCount + 1 appends and grows ShipCount (a
    /// ShipCount of -1 counts as 0 here). Any other position (the header at 0, or beyond the one after the
    /// last) throws zenthar::Error "No ship selected" and writes nothing.
    void write(std::uint32_t position, const ShipRecord& ship);
    /// Deletes position p by rebuilding the file; later classes move down by one. Position 0, or one past
    /// the last, copies every class.
    void remove(std::uint32_t position);
    /// Makes sure the open file is still the file at its name (see records::RecordFile::requireStillAtName).
    void requireStillAtName() const { m_file.requireStillAtName(); }
    /// Closes the file; an error closing it throws records::FileError.
    void close();
    void closeQuietly() noexcept { m_file.closeQuietly(); }
    bool isOpen() const { return m_file.isOpen(); }
    const std::string& name() const { return m_file.name(); }

private:
    records::RecordFile m_file;
    int m_shipCount = 0;
};

} // namespace zenthar::ships
