#include "ships/FleetRoster.h"

#include "ships/ShipFile.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <stdexcept>

namespace zenthar::ships {

RosterOffer loadRoster(const std::string& name, records::FileSystem& fileSystem)
{
    ShipFile file(fileSystem);
    file.open(name, records::Access::ReadOnly); // the roster never writes
    // A file too short for its header counts no classes: it offers nothing.
    const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(file.count(), kRosterClasses));
    RosterOffer offer;
    offer.moreInFile = file.count() > kRosterClasses;
    offer.classes.reserve(count);
    offer.records.reserve(count);
    for (std::uint32_t position = 1; position <= count; ++position) {
        ShipRecord ship = file.read(position);
        offer.classes.push_back({ship.Name, ship.Cost});
        offer.records.push_back(std::move(ship));
    }
    file.close();
    return offer;
}

std::vector<RosterClass> loadRosterClasses(const std::string& name, records::FileSystem& fileSystem)
{
    return loadRoster(name, fileSystem).classes;
}

std::uint16_t costOfChoice(const std::vector<RosterClass>& classes, std::size_t choice)
{
    assert(choice <= classes.size());
    return choice == 0 ? 0 : classes[choice - 1].Cost;
}

std::int64_t FleetTally::addLine(std::uint16_t cost, std::int32_t amount)
{
    // At most 2^16 x 2^31: a line always fits. Only a great many lines could take the total out of range.
    const std::int64_t line = std::int64_t {cost} * amount;
    if ((line > 0 && m_total > std::numeric_limits<std::int64_t>::max() - line)
        || (line < 0 && m_total < std::numeric_limits<std::int64_t>::min() - line))
        throw std::overflow_error("fleet total out of range");
    m_total += line;
    return line;
}

} // namespace zenthar::ships
