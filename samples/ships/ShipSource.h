#pragma once

#include "ships/ShipRecord.h"
#include "ships/ShipRules.h"

#include <istream>
#include <string>
#include <vector>

namespace zenthar::samples {

/// One design of a ship source: its name, its values, and the line it starts on.
struct SampleShip
{
    std::string Name;
    ships::ShipDesign Design;
    int Line = 0;
};

/// A ship source: readable text that a sample ship file is built from.
///
///     faction = Human                 (or Xan'Tor; before the first design)
///     [Lancer]                        a design, named as in the ship list
///     type = Warship                  list fields by entry: type, ecm, sensors, streamlining
///     thrust = 4                      counts: damage control, weasel rating, fire control, thrust,
///                                     screens, minelayers, armor, pdaf, adaf
///     ftl = yes                       flags (yes or no): minesweeper, ftl, reflex field, cloak
///     weapon = 2 x A Battery, 3 arcs  one weapon line, up to ten
///     fighters = Torpedo, heavy, long range   one fighter group, up to six; also "fast"
///
/// Anything not given is as in a new design. Blank lines and lines starting with "#" are ignored.
struct ShipSource
{
    const ships::FactionRules* Faction = &ships::kHumanRules;
    std::vector<SampleShip> Ships;
};

/// Reads a ship source. A line that cannot be read throws zenthar::Error naming the line.
ShipSource parseShipSource(std::istream& in);

/// The record the ship editor would save for the design right after loading it: the design evaluated,
/// its type limits applied and evaluated again, the figures stored. Throws zenthar::Error when the design
/// would not pass the editor's save check (under no optional rule), or when the type limits change it (a
/// source must show what the editor shows).
ships::ShipRecord sampleRecord(const SampleShip& ship, const ships::FactionRules& faction);

} // namespace zenthar::samples
