#include "vehicles/VehicleCard.h"

#include "records/Error.h"
#include "records/Numbers.h"
#include "vehicles/VehicleFile.h"
#include "vehicles/VehicleRecordConversion.h"

#include <utility>

namespace zenthar::vehicles {

namespace {

// A list's chosen entry: its text, or none when nothing (or nothing the list holds) is chosen.
template <typename Table, typename Name>
std::string entryText(const Table& table, int code, Name name)
{
    if (code < 0 || static_cast<std::size_t>(code) >= table.size())
        return {};
    return std::string(name(table[static_cast<std::size_t>(code)]));
}

std::string entryText(const auto& names, int code)
{
    return entryText(names, code, [](std::string_view text) { return text; });
}

// The entry a die depends on: nothing chosen counts as the list's first entry.
std::size_t levelOf(int code, std::size_t entries)
{
    return code >= 0 && static_cast<std::size_t>(code) < entries ? static_cast<std::size_t>(code) : 0;
}

std::string_view suffixOf(int specialArmor)
{
    switch (specialArmor) {
    case 1:
        return "A"; // "Ablative"
    case 2:
        return "R"; // "Reactive"
    default:
        return {};
    }
}

// Fills one weapon row: its name and mount, then the bands of its ground weapons entry with the dice it
// rolls. A band the weapon does not reach gets no die.
void fillRow(CardWeaponRow& row, std::string_view weapon, std::string mount, std::uint32_t entry,
    const std::array<std::string_view, kRangeBands>& dice, const std::string& weaponsFile,
    records::FileSystem& fileSystem)
{
    row.Weapon = std::string(weapon);
    row.Mount = std::move(mount);
    const GroundWeaponEntry data = readGroundWeapon(entry, weaponsFile, fileSystem);
    const std::array<const std::string*, kRangeBands> ranges {&data.CloseRange, &data.MediumRange, &data.LongRange};
    const std::array<const std::string*, kRangeBands> chits {&data.CloseChits, &data.MediumChits, &data.LongChits};
    for (std::size_t b = 0; b < kRangeBands; ++b) {
        CardBand& band = row.Bands[b];
        band.Range = *ranges[b];
        band.Chits = *chits[b];
        // A close-range die always stands; the medium and long ones only where the weapon has the band.
        band.Die = b == 0 || !band.Range.empty() ? std::string(dice[b]) : std::string();
    }
}

} // namespace

std::string cardArmorText(const std::string& armor, int specialArmor)
{
    // An empty armour box is no armour, as the points count it.
    const std::int32_t level = armor.empty() ? 0 : parseInteger(armor);
    // The side of a vehicle is one armour level weaker than its front, and no armour is weaker than none.
    const std::int32_t side = level > 1 ? level - 1 : 0;
    const std::string_view suffix = suffixOf(specialArmor);
    std::string text = "Front:  " + (armor.empty() ? std::string("0") : armor);
    text += suffix;
    text += "     Side:  " + std::to_string(side);
    text += suffix;
    return text;
}

void fillVehicleCard(VehicleCard& card, const std::string& name, const VehicleDesign& design,
    const TVehicleStats& shown, const std::string& weaponsFile, records::FileSystem& fileSystem)
{
    card.Name = name;
    card.Mobility = entryText(kMobility, design.Mobility, [](const MobilitySpec& m) { return m.Name; });
    card.Size = design.Size;
    card.APSW = design.APSW;
    card.FireCon = entryText(kFireControl, design.FireControl, [](const FireControlSpec& f) { return f.Name; });
    card.BasicSignature = std::to_string(shown.TargetSignature);
    card.Stealth = design.Stealth;
    card.Move = shown.Speed;
    card.TargetDie = std::string(shown.DefendingDie);
    card.Points = std::to_string(shown.TotalPoints.whole());
    card.ECM = entryText(kSystemLevelNames, design.ECM);
    card.ECMDie = std::string(kECMDice[levelOf(design.ECM, kECMDice.size())]);
    card.PDS = entryText(kSystemLevelNames, design.PDS);
    card.PDSDie = std::string(kPDSDice[levelOf(design.PDS, kPDSDice.size())]);
    card.Armor = cardArmorText(design.Armor, design.SpecialArmor);

    card.ArtilleryObserver = design.ArtilleryObserver;
    card.GeneralEngineering = design.GeneralEngineering;
    card.RepairRecovery = design.RepairRecovery;
    card.Command = design.Command;
    card.Amphibious = design.Amphibious;
    card.MedEvac = design.MedEvac;
    card.Minelayer = design.Minelayer;
    card.Bridge = design.Bridge;
    card.Backups = design.Backups;
    card.LAD = design.LAD;
    card.APFC = design.APFC;

    const std::size_t fireControl = levelOf(design.FireControl, kDirectFireDice.size());
    std::size_t row = 0;
    for (const DesignWeaponSlot& slot : design.Weapons) {
        if (row == kCardWeaponRows)
            return;
        if (levelOf(slot.Weapon, kWeapons.size()) == 0)
            continue;
        const auto code = static_cast<std::size_t>(slot.Weapon);
        fillRow(card.Weapons[row++], kWeapons[code].Name, entryText(kMountNames, slot.Mount),
            static_cast<std::uint32_t>(code), kDirectFireDice[fireControl], weaponsFile, fileSystem);
    }
    for (const DesignMissileSlot& slot : design.Missiles) {
        if (row == kCardWeaponRows)
            return;
        if (levelOf(slot.Missile, kMissiles.size()) == 0)
            continue;
        // A missile is launched from its turret and steered by its own guidance: its die is the guidance
        // die, at close range only.
        const std::array<std::string_view, kRangeBands> dice {
            kGuidanceDice[levelOf(slot.Guidance, kGuidanceDice.size())], "", ""};
        fillRow(card.Weapons[row++], kMissiles[static_cast<std::size_t>(slot.Missile)].Name,
            std::string(kMountNames[0]), groundWeaponEntryOfMissile(slot.Missile), dice, weaponsFile, fileSystem);
    }
}

std::vector<VehicleCard> loadVehicleCards(const std::string& vehicleFile, const std::vector<ListedDesign>& designs,
    const std::string& weaponsFile, records::FileSystem& fileSystem)
{
    VehicleFile file(fileSystem);
    file.open(vehicleFile, records::Access::ReadOnly);
    // Every design as listed, or another program has changed the file since: checked before any card is
    // filled, so a changed file is what is reported, whatever else would fail.
    std::vector<VehicleRecord> read;
    read.reserve(designs.size());
    for (const ListedDesign& listed : designs) {
        if (listed.Position < 1 || listed.Position > file.count())
            throw records::FileChanged();
        VehicleRecord record = file.read(listed.Position);
        if (record.Name != listed.Name || (listed.Record && record != *listed.Record))
            throw records::FileChanged();
        read.push_back(std::move(record));
    }
    std::vector<VehicleCard> cards;
    cards.reserve(read.size());
    for (const VehicleRecord& record : read) {
        const VehicleDesign design = designFromRecord(record);
        VehicleCard card;
        fillVehicleCard(card, record.Name, design, EvaluateVehicle(design), weaponsFile, fileSystem);
        cards.push_back(std::move(card));
    }
    file.close();
    return cards;
}

} // namespace zenthar::vehicles
