#pragma once

#include "records/FileSystem.h"
#include "ships/ShipRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zenthar::ships {

/// A ship class a fleet roster offers: its name and the cost stored with it when it was saved.
struct RosterClass
{
    std::string Name; // UTF-8
    std::uint16_t Cost = 0;

    bool operator==(const RosterClass&) const = default;
};

/// A roster offers at most this many classes: the first ones of a longer ship file.
inline constexpr std::size_t kRosterClasses = 100;
/// The lines of a fleet roster.
inline constexpr std::size_t kRosterLines = 18;

/// What a roster offers from a ship file: its first classes, and whether the file holds more than those.
struct RosterOffer
{
    std::vector<RosterClass> classes;
    std::vector<ShipRecord> records; // the whole record of each class offered, in the same order
    bool moreInFile = false; // the file holds more than kRosterClasses classes
};

/// The classes of the ship file `name` a roster offers: entries 1 to min(entries, 100), in file order.
/// A file shorter than one record offers none. The file is opened, read and closed here; a file error
/// throws records::FileError and nothing is returned.
RosterOffer loadRoster(const std::string& name, records::FileSystem& fileSystem = records::nativeFileSystem());
/// The classes of loadRoster alone.
std::vector<RosterClass> loadRosterClasses(
    const std::string& name, records::FileSystem& fileSystem = records::nativeFileSystem());

/// The cost of a roster choice: 0 for "None" (choice 0), else the stored cost of class `choice` (1 to
/// classes.size()).
std::uint16_t costOfChoice(const std::vector<RosterClass>& classes, std::size_t choice);

/// Adds up a fleet line by line. Each line costs the class's stored cost times the number of ships, and
/// the fleet costs the sum of its lines, neither cut to 16 bits: a fleet worth 70,000 points totals 70000.
class FleetTally
{
public:
    /// Adds a line and returns its cost. A total beyond the 64-bit range throws std::overflow_error and
    /// leaves the total as it was.
    std::int64_t addLine(std::uint16_t cost, std::int32_t amount);
    std::int64_t total() const { return m_total; }

private:
    std::int64_t m_total = 0;
};

} // namespace zenthar::ships
