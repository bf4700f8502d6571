#pragma once

#include "support/RecordFiles.h"
#include "vehicles/VehicleFile.h"

#include <string>
#include <vector>

namespace zenthar::testing {

/// Writes a vehicle file of the given designs behind an empty header record.
inline void writeVehicleRecords(const std::string& path, const std::vector<vehicles::VehicleRecord>& designs)
{
    writeRecordFile<vehicles::VehicleRecordKind>(path, designs);
}

/// A size-1 hull on the editor's defaults.
inline vehicles::VehicleRecord bareHull(const std::string& name = "Hull")
{
    vehicles::VehicleRecord v;
    v.Name = name;
    v.Size = "1";
    v.Armor = "1";
    v.APSW = "1";
    v.DFOPods = "0";
    v.Stealth = "0";
    return v;
}

/// Size 4, armour 3 ablative, hydro magnetic GEV, superior fire control, an MDC/3 fixed and an RFAC/2 in a
/// turret, an enhanced GMS/H, 2 APSWs, a DFO pod, stealth 1, light artillery, basic point defence,
/// enhanced ECM, APFC, amphibious and backups: 489.90 points, 10 capacity short, 6 weapons on size 4.
inline vehicles::VehicleRecord raider(const std::string& name = "Raider")
{
    vehicles::VehicleRecord v;
    v.Name = name;
    v.Size = "4";
    v.Armor = "3";
    v.APSW = "2";
    v.DFOPods = "1";
    v.Stealth = "1";
    v.SpecialArmor = 1;
    v.PowerPlant = 2;
    v.Mobility = 5;
    v.FireControl = 2;
    v.Artillery = 1;
    v.PDS = 1;
    v.ECM = 2;
    v.APFC = true;
    v.Amphibious = true;
    v.Backups = true;
    v.Weapons[0] = {11, 1};
    v.Weapons[1] = {2, 0};
    v.Missiles[0] = {2, 1};
    return v;
}

// Size 3, armour 2, fusion plant on fast tracks, enhanced fire control, an HKP/4 in a turret, a basic GMS/L
// and basic ECM: 133 points.
inline vehicles::VehicleRecord warhound()
{
    vehicles::VehicleRecord v;
    v.Name = "Warhound";
    v.Size = "3";
    v.Armor = "2";
    v.APSW = "1";
    v.DFOPods = "0";
    v.Stealth = "0";
    v.PowerPlant = 3;
    v.Mobility = 4;
    v.FireControl = 1;
    v.ECM = 1;
    v.Weapons[0] = {7, 0};
    v.Missiles[0] = {1, 0};
    return v;
}

} // namespace zenthar::testing
