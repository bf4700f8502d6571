#pragma once

#include "ships/ShipRecord.h"
#include "support/TempDir.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace zenthar::testing {

/// Writes the ship file `path`: an empty header record, then the given classes. Returns `path`.
inline std::string writeShipRecords(const std::string& path, const std::vector<ships::ShipRecord>& classes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const ships::ShipRecordBytes header {};
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    for (const ships::ShipRecord& ship : classes) {
        const ships::ShipRecordBytes bytes = ships::encodeShipRecord(ship);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return path;
}

/// The ship file FLEET.ZR2 in `dir` of the given classes; returns its name.
inline std::string writeShipFile(const TempDir& dir, const std::vector<ships::ShipRecord>& classes)
{
    return writeShipRecords(dir.file("FLEET.ZR2"), classes);
}

/// The ship file FLEET.ZR2 in `dir` of one class per (name, stored cost), every other field zero; returns
/// its name.
inline std::string writeFleetFile(const TempDir& dir, const std::vector<std::pair<std::string, std::uint16_t>>& classes)
{
    std::vector<ships::ShipRecord> records;
    for (const auto& [name, cost] : classes) {
        ships::ShipRecord ship;
        ship.Name = name;
        ship.Cost = cost;
        records.push_back(ship);
    }
    return writeShipFile(dir, records);
}

} // namespace zenthar::testing
