#pragma once

#include "vehicles/VehicleRecord.h"
#include "vehicles/VehicleRules.h"

#include <istream>
#include <string>
#include <vector>

namespace zenthar::samples {

/// One design of a vehicle source: its name, its values, and the line it starts on.
struct SampleVehicle
{
    std::string Name;
    vehicles::VehicleDesign Design;
    int Line = 0;
};

/// A vehicle source: readable text that a sample vehicle file is built from.
///
///     [Warhound]                      a design, named as in the name list
///     size = 3                        numbers: size, armor, apsw, dfo pods, stealth
///     power plant = Fusion Generation Plant
///                                     lists by entry: special armor, power plant, mobility, fire control,
///                                     artillery, radar, area defense, point defense, ecm
///     weapon = HKP/4, Turret          one direct-fire slot, up to five: a weapon and its mount
///     missile = GMS/L, Basic          one missile slot, up to five: a missile and its guidance
///     amphibious = yes                ticks (yes or no): apfc, local air defense, artillery observer,
///                                     general engineering, repair and recovery, cargo small, cargo large,
///                                     command, amphibious, medevac, minelayer, bridge, backups
///
/// Anything not given is as in the editor's new design. Blank lines and lines starting with "#" are ignored.
std::vector<SampleVehicle> parseVehicleSource(std::istream& in);

/// The record the vehicle editor would save for the design: built without the configuration limits
/// changing anything, evaluated, and passing the save check. Throws zenthar::Error naming the design when
/// the limits would change it (the editor could not build it) or when the save check refuses it.
vehicles::VehicleRecord sampleRecord(const SampleVehicle& vehicle);

} // namespace zenthar::samples
