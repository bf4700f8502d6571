#include "ships/ShipRecordConversion.h"

#include <cstdint>

namespace zenthar::ships {

ShipDesign designFromRecord(const ShipRecord& record, const FactionRules& faction)
{
    auto entry = [](std::uint8_t stored, std::size_t entries) { return stored < entries ? int {stored} : -1; };
    ShipDesign d;
    d.ShipType = entry(record.ShipType, kShipTypeNames.size());
    d.ECM = entry(record.ECM, kECMNames.size());
    d.Sensors = entry(record.Sensors, kSensorNames.size());
    d.Streamlining = entry(record.Streamlining, kStreamliningNames.size());
    d.DamageControl = record.DamageControl;
    d.WeaselRating = record.WeaselRating;
    d.FireControl = record.FireControl;
    d.Thrust = record.Thrust;
    d.Screens = record.Screens;
    d.Minelayers = record.Minelayers;
    d.Armor = record.Armor; // a faction without extra armour neither shows nor counts it
    d.PDAF = record.PDAF;
    d.ADAF = record.ADAF;
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        const FighterGroup& stored = record.Fighters[k];
        d.Fighters[k] = {entry(stored.FighterType, kFighterTypeNames.size()), stored.Heavy ? 1 : 0, stored.Fast ? 1 : 0,
            stored.LongRange ? 1 : 0};
    }
    for (std::size_t k = 0; k < kWeaponLines; ++k) {
        const WeaponLine& stored = record.Weapons[k];
        d.Weapons[k] = {entry(stored.Weapon, faction.Weapons.size()), stored.Arcs, stored.Amount};
    }
    d.Minesweeper = record.Minesweeper ? 1 : 0;
    d.FTL = record.FTL ? 1 : 0;
    d.ReflexField = record.ReflexField ? 1 : 0;
    d.Cloak = record.Cloak ? 1 : 0;
    return d;
}

void loadSheet(ShipSheet& sheet, const ShipRecord& record, const FactionRules& faction, const OptionalRules& options)
{
    sheet.Design = designFromRecord(record, faction);
    sheet.Figures = ShipFigures {};
    CalculateMass(sheet, faction, options);
    ApplyTypeLimits(sheet, faction);
    CalculateMass(sheet, faction, options);
}

std::optional<std::string> unstorableValue(const ShipDesign& d)
{
    bool tooLarge = false;
    bool negative = false;
    auto check = [&](int count) {
        tooLarge = tooLarge || count > 255;
        negative = negative || count < 0;
    };
    for (int count :
        {d.DamageControl, d.WeaselRating, d.FireControl, d.Thrust, d.Screens, d.Minelayers, d.Armor, d.PDAF, d.ADAF})
        check(count);
    for (const DesignWeapon& line : d.Weapons) {
        check(line.Arcs);
        check(line.Amount);
    }
    if (tooLarge)
        return "Values above 255 cannot be saved.";
    if (negative)
        return "Negative values cannot be saved.";
    return std::nullopt;
}

std::optional<std::string> tooLargeToSave(const ShipSheet& sheet)
{
    // The record keeps the cost in 16 bits, and the fleet roster adds up that stored cost: a cost beyond
    // it would be kept as a figure that is not the design's, even where the rules' own 32 bits held it.
    const auto cost = static_cast<std::int64_t>(sheet.Figures.Cost);
    if (sheet.Figures.wrapped() || cost < 0 || cost > 65535)
        return "Values this large cannot be saved.";
    return std::nullopt;
}

void storeSheet(ShipRecord& buffer, const std::string& name, const ShipSheet& sheet, const FactionRules& faction)
{
    const ShipDesign& d = sheet.Design;
    // A list with no choice is stored as 255; counts as their low 8 bits.
    auto byte = [](int value) { return static_cast<std::uint8_t>(static_cast<unsigned>(value)); };
    buffer.Name = name; // the record's encoding keeps the first 20 characters
    buffer.ShipType = byte(d.ShipType);
    buffer.ECM = byte(d.ECM);
    buffer.Sensors = byte(d.Sensors);
    buffer.Streamlining = byte(d.Streamlining);
    buffer.DamageControl = byte(d.DamageControl);
    buffer.WeaselRating = byte(d.WeaselRating);
    buffer.FireControl = byte(d.FireControl);
    buffer.Thrust = byte(d.Thrust);
    buffer.Screens = byte(d.Screens);
    buffer.Minelayers = byte(d.Minelayers);
    if (faction.ExtraArmor)
        buffer.Armor = byte(d.Armor);
    buffer.PDAF = byte(d.PDAF);
    buffer.ADAF = byte(d.ADAF);
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        const DesignFighter& group = d.Fighters[k];
        buffer.Fighters[k] = {byte(group.FighterType), group.Heavy != 0, group.Fast != 0, group.LongRange != 0};
    }
    for (std::size_t k = 0; k < kWeaponLines; ++k) {
        const DesignWeapon& line = d.Weapons[k];
        buffer.Weapons[k] = {byte(line.Weapon), byte(line.Arcs), byte(line.Amount)};
    }
    buffer.Minesweeper = d.Minesweeper != 0;
    buffer.FTL = d.FTL != 0;
    buffer.ReflexField = d.ReflexField != 0;
    buffer.Cloak = d.Cloak != 0;
    buffer.Mass = sheet.Figures.Mass;
    buffer.Cost = static_cast<std::uint16_t>(static_cast<std::uint32_t>(sheet.Figures.Cost));
}

} // namespace zenthar::ships
