#pragma once

#include "ships/ShipFile.h"
#include "support/RecordFiles.h"
#include "support/TempDir.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zenthar::testing {

/// Writes the ship file `path`: an empty header record, then the given classes. Returns `path`.
inline std::string writeShipRecords(const std::string& path, const std::vector<ships::ShipRecord>& classes)
{
    return writeRecordFile<ships::ShipRecordKind>(path, classes);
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
