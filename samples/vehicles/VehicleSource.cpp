#include "VehicleSource.h"

#include "records/Error.h"
#include "SourceText.h"
#include "vehicles/VehicleRecordConversion.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace zenthar::samples {

using namespace zenthar::vehicles;

namespace {

// Works for any table whose rows can yield a name: the callable picks the name out of a row, and
// the row's position is the result. That position is what the design keeps, so table order
// matters.
template <typename Table, typename Name>
int entryOf(const Table& table, Name name, const std::string& value, int line)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& row) { return name(row) == value; });
    if (found == table.end())
        failAt(line, "\"" + value + "\" is not an entry of the list");
    return static_cast<int>(found - table.begin());
}

// Plain name lists go through the search above with a callable that returns the row itself.
template <std::size_t N>
int entryOf(const std::array<std::string_view, N>& names, const std::string& value, int line)
{
    return entryOf(
        names, [](std::string_view n) { return n; }, value, line);
}

std::string numberOf(const std::string& value, int line)
{
    // The empty test is needed because all_of holds for an empty range. The lambda takes unsigned
    // char because isdigit is undefined for negative values.
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); }))
        failAt(line, "\"" + value + "\" is not a number");
    // Returned as written, so "007" keeps its zeros; no range is checked here.
    return value;
}

bool tickOf(const std::string& value, int line)
{
    if (value == "yes")
        return true;
    if (value == "no")
        return false;
    failAt(line, "\"" + value + "\" is neither yes nor no");
}

// "HKP/4, Turret": the two entries of a slot.
std::pair<std::string, std::string> slotParts(const std::string& value, const char* form, int line)
{
    // Exactly one comma is allowed. "HKP/4, Turret" has it at 5, giving "HKP/4" and "Turret". An
    // empty half passes here and is left to the table lookup.
    const auto comma = value.find(',');
    if (comma == std::string::npos || value.find(',', comma + 1) != std::string::npos)
        failAt(line, std::string("a slot reads \"") + form + "\"");
    return {trimmed(std::string_view(value).substr(0, comma)), trimmed(std::string_view(value).substr(comma + 1))};
}

} // namespace

std::vector<SampleVehicle> parseVehicleSource(std::istream& in)
{
    std::vector<SampleVehicle> vehicles;
    // Next free slot of the current design, for weapons here and missiles below; both go back to
    // zero at a heading.
    std::size_t weapons = 0;
    std::size_t missiles = 0;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        text = trimmed(text);
        if (text.empty() || text[0] == '#')
            continue;
        if (text.front() == '[') {
            if (text.back() != ']')
                failAt(line, "a design starts with [name]");
            // The test above has refused a lone "[", so the text has at least two characters and
            // the length cannot wrap. The line number is kept for errors found later in the whole
            // design.
            vehicles.push_back({text.substr(1, text.size() - 2), VehicleDesign {}, line});
            weapons = missiles = 0;
            continue;
        }
        // Keeps vehicles.back() below from being called on an empty list.
        if (vehicles.empty())
            failAt(line, "a design starts with [name]");
        // The first "=" divides the line, so any later one belongs to the value.
        const auto equals = text.find('=');
        if (equals == std::string::npos)
            failAt(line, "expected \"key = value\"");
        const std::string key = trimmed(std::string_view(text).substr(0, equals));
        const std::string value = trimmed(std::string_view(text).substr(equals + 1));
        // Fetched anew for each line, so it never outlives a push_back that moves the designs.
        VehicleDesign& d = vehicles.back().Design;

        // Number and Tick rows tie a key to a member of the design. They are separate types
        // because the members differ, text in one and bool in the other.
        struct Number
        {
            const char* key;
            std::string VehicleDesign::*field;
        };
        static constexpr Number kNumbers[]
            = {{"size", &VehicleDesign::Size}, {"armor", &VehicleDesign::Armor}, {"apsw", &VehicleDesign::APSW},
                {"dfo pods", &VehicleDesign::DFOPods}, {"stealth", &VehicleDesign::Stealth}};
        struct Tick
        {
            const char* key;
            bool VehicleDesign::*field;
        };
        static constexpr Tick kTicks[] = {{"apfc", &VehicleDesign::APFC}, {"local air defense", &VehicleDesign::LAD},
            {"artillery observer", &VehicleDesign::ArtilleryObserver},
            {"general engineering", &VehicleDesign::GeneralEngineering},
            {"repair and recovery", &VehicleDesign::RepairRecovery}, {"cargo small", &VehicleDesign::CargoSmall},
            {"cargo large", &VehicleDesign::CargoLarge}, {"command", &VehicleDesign::Command},
            {"amphibious", &VehicleDesign::Amphibious}, {"medevac", &VehicleDesign::MedEvac},
            {"minelayer", &VehicleDesign::Minelayer}, {"bridge", &VehicleDesign::Bridge},
            {"backups", &VehicleDesign::Backups}};
        const auto number
            = std::find_if(std::begin(kNumbers), std::end(kNumbers), [&](const Number& n) { return key == n.key; });
        const auto tick
            = std::find_if(std::begin(kTicks), std::end(kTicks), [&](const Tick& t) { return key == t.key; });

        // Setting one of these keys twice keeps the last value; weapon and missile lines take a
        // new slot each time instead.
        if (number != std::end(kNumbers)) {
            d.*(number->field) = numberOf(value, line);
        } else if (tick != std::end(kTicks)) {
            d.*(tick->field) = tickOf(value, line);
        } else if (key == "special armor") {
            d.SpecialArmor = entryOf(kSpecialArmorNames, value, line);
        } else if (key == "power plant") {
            d.PowerPlant = entryOf(kPowerPlantNames, value, line);
        } else if (key == "mobility") {
            d.Mobility = entryOf(
                kMobility, [](const MobilitySpec& m) { return m.Name; }, value, line);
        } else if (key == "fire control") {
            d.FireControl = entryOf(
                kFireControl, [](const FireControlSpec& f) { return f.Name; }, value, line);
        } else if (key == "artillery") {
            d.Artillery = entryOf(kArtilleryNames, value, line);
        } else if (key == "radar") {
            // Radar, area defense, point defense and ecm share one list of levels, so a change to
            // that list shifts the stored values of all four.
            d.Radar = entryOf(kSystemLevelNames, value, line);
        } else if (key == "area defense") {
            d.ADS = entryOf(kSystemLevelNames, value, line);
        } else if (key == "point defense") {
            d.PDS = entryOf(kSystemLevelNames, value, line);
        } else if (key == "ecm") {
            d.ECM = entryOf(kSystemLevelNames, value, line);
        } else if (key == "weapon") {
            // Tested before the slot is written, since the counter is also the index.
            if (weapons == kWeaponSlots)
                failAt(line, "more than five weapons");
            const auto [weapon, mount] = slotParts(value, "<weapon>, <mount>", line);
            // Both halves are looked up before the slot is filled, the weapon first, so a line
            // with two bad names reports the weapon.
            d.Weapons[weapons++] = {entryOf(
                                        kWeapons, [](const WeaponSpec& w) { return w.Name; }, weapon, line),
                entryOf(kMountNames, mount, line)};
        } else if (key == "missile") {
            if (missiles == kMissileSlots)
                failAt(line, "more than five missiles");
            const auto [missile, guidance] = slotParts(value, "<missile>, <guidance>", line);
            d.Missiles[missiles++] = {entryOf(
                                          kMissiles, [](const MissileSpec& m) { return m.Name; }, missile, line),
                entryOf(kGuidanceNames, guidance, line)};
        } else {
            failAt(line, "unknown key \"" + key + "\"");
        }
    }
    return vehicles;
}

VehicleRecord sampleRecord(const SampleVehicle& vehicle)
{
    const std::string where = "line " + std::to_string(vehicle.Line) + ": " + vehicle.Name + ": ";
    VehicleDesign design = vehicle.Design;
    // Every limit the editor applies, as choosing the plant, the mobility or a weapon would.
    VehicleDesign limited = design;
    // The limits run on a copy, leaving the design as the source wrote it. Any difference
    // afterwards is refused, not silently stored, so the source text and the record agree.
    ApplyLimitsFor(VehicleEvent::PowerPlantOrMobilityChosen, limited);
    ApplyLimitsFor(VehicleEvent::OtherInputChanged, limited);
    if (limited != design)
        throw Error(where + "the configuration limits change the design");
    // Must come before the save check, which needs the unused capacity worked out here.
    const TVehicleStats stats = EvaluateVehicle(design);
    const SaveCheck check = CheckVehicleForSave(design, stats.UnusedCapacity);
    if (check != SaveCheck::MayBeSaved)
        throw Error(where + std::string(saveCheckMessage(check)));
    VehicleRecord record;
    storeDesign(record, vehicle.Name, design);
    return record;
}

} // namespace zenthar::samples
