#include "vehicles/VehicleRecordConversion.h"

#include <cstdint>

namespace zenthar::vehicles {

VehicleDesign designFromRecord(const VehicleRecord& record)
{
    auto entry = [](std::uint8_t stored, std::size_t entries) { return stored < entries ? int {stored} : -1; };
    VehicleDesign d;
    d.Size = record.Size;
    d.Armor = record.Armor;
    d.APSW = record.APSW;
    d.DFOPods = record.DFOPods;
    d.Stealth = record.Stealth;
    d.SpecialArmor = entry(record.SpecialArmor, kSpecialArmorNames.size());
    d.PowerPlant = entry(record.PowerPlant, kPowerPlantNames.size());
    d.Mobility = entry(record.Mobility, kMobility.size());
    d.FireControl = entry(record.FireControl, kFireControl.size());
    d.Artillery = entry(record.Artillery, kArtilleryNames.size());
    d.Radar = entry(record.Radar, kSystemLevelNames.size());
    d.ADS = entry(record.ADS, kSystemLevelNames.size());
    d.PDS = entry(record.PDS, kSystemLevelNames.size());
    d.ECM = entry(record.ECM, kSystemLevelNames.size());
    d.APFC = record.APFC;
    d.LAD = record.LAD;
    d.ArtilleryObserver = record.ArtilleryObserver;
    d.GeneralEngineering = record.GeneralEngineering;
    d.RepairRecovery = record.RepairRecovery;
    d.CargoSmall = record.CargoSmall;
    d.CargoLarge = record.CargoLarge;
    d.Command = record.Command;
    d.Amphibious = record.Amphibious;
    d.MedEvac = record.MedEvac;
    d.Minelayer = record.Minelayer;
    d.Bridge = record.Bridge;
    d.Backups = record.Backups;
    for (std::size_t k = 0; k < kWeaponSlots; ++k) {
        d.Weapons[k]
            = {entry(record.Weapons[k].Weapon, kWeapons.size()), entry(record.Weapons[k].Mount, kMountNames.size())};
    }
    for (std::size_t k = 0; k < kMissileSlots; ++k) {
        d.Missiles[k] = {entry(record.Missiles[k].Missile, kMissiles.size()),
            entry(record.Missiles[k].Guidance, kGuidanceNames.size())};
    }
    return d;
}

void storeDesign(VehicleRecord& buffer, const std::string& name, const VehicleDesign& d)
{
    // A list with no choice is stored as 255.
    auto byte = [](int code) { return static_cast<std::uint8_t>(static_cast<unsigned>(code)); };
    buffer.Name = name; // the record's encoding keeps the first 20 characters
    buffer.Size = d.Size;
    buffer.Armor = d.Armor;
    buffer.APSW = d.APSW;
    buffer.DFOPods = d.DFOPods;
    buffer.Stealth = d.Stealth;
    buffer.SpecialArmor = byte(d.SpecialArmor);
    buffer.PowerPlant = byte(d.PowerPlant);
    buffer.Mobility = byte(d.Mobility);
    buffer.FireControl = byte(d.FireControl);
    buffer.Artillery = byte(d.Artillery);
    buffer.Radar = byte(d.Radar);
    buffer.ADS = byte(d.ADS);
    buffer.PDS = byte(d.PDS);
    buffer.ECM = byte(d.ECM);
    buffer.APFC = d.APFC;
    buffer.LAD = d.LAD;
    buffer.ArtilleryObserver = d.ArtilleryObserver;
    buffer.GeneralEngineering = d.GeneralEngineering;
    buffer.RepairRecovery = d.RepairRecovery;
    buffer.CargoSmall = d.CargoSmall;
    buffer.CargoLarge = d.CargoLarge;
    buffer.Command = d.Command;
    buffer.Amphibious = d.Amphibious;
    buffer.MedEvac = d.MedEvac;
    buffer.Minelayer = d.Minelayer;
    buffer.Bridge = d.Bridge;
    buffer.Backups = d.Backups;
    for (std::size_t k = 0; k < kWeaponSlots; ++k)
        buffer.Weapons[k] = {byte(d.Weapons[k].Weapon), byte(d.Weapons[k].Mount)};
    for (std::size_t k = 0; k < kMissileSlots; ++k)
        buffer.Missiles[k] = {byte(d.Missiles[k].Missile), byte(d.Missiles[k].Guidance)};
}

} // namespace zenthar::vehicles
