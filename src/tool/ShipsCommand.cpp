#include "tool/ShipsCommand.h"

#include "records/RecordFile.h"
#include "ships/ShipFile.h"
#include "tool/TextOutput.h"
#include "tool/Usage.h"

#include <algorithm>
#include <sstream>

namespace zenthar::tool {

using namespace zenthar::ships;

std::vector<ShipListing> listShips(const std::string& file, const FactionRules& faction, const OptionalRules& options)
{
    ShipFile ships;
    ships.open(file, records::Access::ReadOnly);
    // As the editors list the file: a file too short for its header reads as 65535 entries and fails at the
    // first, and one of more entries than 65535 lists its first 65535.
    const std::uint32_t count = ships.listedCount();
    std::vector<ShipListing> listing;
    // Room for the entries the file holds: a file too short for its header would otherwise reserve 65535
    // listings (some hundred megabytes) only to fail at the first.
    listing.reserve(std::min(count, static_cast<std::uint32_t>(std::max(ships.shipCount(), 0))));
    for (std::uint32_t position = 1; position <= count; ++position) {
        const ShipRecord record = ships.read(position);
        ShipListing entry;
        entry.Position = position;
        entry.Name = record.Name;
        loadSheet(entry.Sheet, record, faction, options);
        entry.StoredMass = record.Mass;
        entry.StoredCost = record.Cost;
        entry.SaveCheck = ValidateShip(entry.Sheet, faction, options);
        listing.push_back(std::move(entry));
    }
    ships.close();
    return listing;
}

namespace {

const char* boolean(int flag)
{
    return flag ? "true" : "false";
}

void writeJsonEntry(std::ostream& out, const ShipListing& ship)
{
    const ShipDesign& d = ship.Sheet.Design;
    const ShipFigures& f = ship.Sheet.Figures;
    out << "{\"position\": " << ship.Position << ", \"name\": " << jsonQuote(ship.Name) << ", \"type\": " << d.ShipType
        << ", \"ecm\": " << d.ECM << ", \"sensors\": " << d.Sensors << ", \"streamlining\": " << d.Streamlining
        << ", \"damage_control\": " << d.DamageControl << ", \"weasel_rating\": " << d.WeaselRating
        << ", \"fire_control\": " << d.FireControl << ", \"thrust\": " << d.Thrust << ", \"screens\": " << d.Screens
        << ", \"minelayers\": " << d.Minelayers << ", \"armor\": " << d.Armor << ", \"pdaf\": " << d.PDAF
        << ", \"adaf\": " << d.ADAF << ", \"minesweeper\": " << boolean(d.Minesweeper)
        << ", \"ftl\": " << boolean(d.FTL) << ", \"reflex_field\": " << boolean(d.ReflexField)
        << ", \"cloak\": " << boolean(d.Cloak) << ", \"fighters\": [";
    for (std::size_t k = 0; k < d.Fighters.size(); ++k) {
        const DesignFighter& g = d.Fighters[k];
        out << (k ? ", " : "") << "{\"type\": " << g.FighterType << ", \"heavy\": " << boolean(g.Heavy)
            << ", \"fast\": " << boolean(g.Fast) << ", \"long_range\": " << boolean(g.LongRange) << "}";
    }
    out << "], \"weapons\": [";
    for (std::size_t k = 0; k < d.Weapons.size(); ++k) {
        const DesignWeapon& w = d.Weapons[k];
        out << (k ? ", " : "") << "{\"weapon\": " << w.Weapon << ", \"arcs\": " << w.Arcs
            << ", \"amount\": " << w.Amount << "}";
    }
    out << "], \"class\": " << jsonQuote(f.Class) << ", \"mass\": " << f.Mass << ", \"capacity\": " << f.Capacity
        << ", \"damage\": " << f.Damage << ", \"boarders\": " << f.Boarders << ", \"cost\": " << f.Cost
        << ", \"stored_mass\": " << ship.StoredMass << ", \"stored_cost\": " << ship.StoredCost
        << ", \"save_check\": " << (ship.SaveCheck ? jsonQuote(*ship.SaveCheck) : std::string("null")) << "}";
}

void writeJson(std::ostream& out, const std::string& file, const std::vector<ShipListing>& ships)
{
    out << "{\"file\": " << jsonQuote(file) << ", \"count\": " << ships.size() << ", \"entries\": [";
    for (std::size_t i = 0; i < ships.size(); ++i) {
        out << (i ? ",\n  " : "\n  ");
        writeJsonEntry(out, ships[i]);
    }
    out << (ships.empty() ? "]}\n" : "\n]}\n");
}

void writeCsv(std::ostream& out, const std::vector<ShipListing>& ships)
{
    std::vector<std::string> header {"position", "name", "type", "ecm", "sensors", "streamlining", "damage_control",
        "weasel_rating", "fire_control", "thrust", "screens", "minelayers", "armor", "pdaf", "adaf", "minesweeper",
        "ftl", "reflex_field", "cloak"};
    for (std::size_t k = 1; k <= kFighterGroups; ++k) {
        for (const char* field : {"type", "heavy", "fast", "long_range"})
            header.push_back("fighter" + std::to_string(k) + "_" + field);
    }
    for (std::size_t k = 1; k <= kWeaponLines; ++k) {
        for (const char* field : {"weapon", "arcs", "amount"})
            header.push_back("weapon" + std::to_string(k) + "_" + field);
    }
    for (const char* field :
        {"class", "mass", "capacity", "damage", "boarders", "cost", "stored_mass", "stored_cost", "save_check"})
        header.emplace_back(field);

    auto writeRow = [&out](const std::vector<std::string>& row) {
        for (std::size_t i = 0; i < row.size(); ++i)
            out << (i ? "," : "") << csvField(row[i]);
        out << "\r\n";
    };
    writeRow(header);
    for (const ShipListing& ship : ships) {
        const ShipDesign& d = ship.Sheet.Design;
        const ShipFigures& f = ship.Sheet.Figures;
        std::vector<std::string> row;
        auto add = [&row](auto value) { row.push_back(std::to_string(value)); };
        add(ship.Position);
        row.push_back(ship.Name);
        for (int value :
            {d.ShipType, d.ECM, d.Sensors, d.Streamlining, d.DamageControl, d.WeaselRating, d.FireControl, d.Thrust,
                d.Screens, d.Minelayers, d.Armor, d.PDAF, d.ADAF, d.Minesweeper, d.FTL, d.ReflexField, d.Cloak})
            add(value);
        for (const DesignFighter& g : d.Fighters) {
            for (int value : {g.FighterType, g.Heavy, g.Fast, g.LongRange})
                add(value);
        }
        for (const DesignWeapon& w : d.Weapons) {
            for (int value : {w.Weapon, w.Arcs, w.Amount})
                add(value);
        }
        row.emplace_back(f.Class);
        for (int value : {int {f.Mass}, int {f.Capacity}, int {f.Damage}, f.Boarders})
            add(value);
        add(f.Cost);
        add(ship.StoredMass);
        add(ship.StoredCost);
        row.push_back(ship.SaveCheck.value_or(""));
        writeRow(row);
    }
}

// The name an entry of a list shows, or "?" for a stored byte that names none.
template <std::size_t N>
std::string entryName(const std::array<std::string_view, N>& names, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? std::string(names[static_cast<std::size_t>(index)])
                                                             : std::string("?");
}

void writeText(
    std::ostream& out, const std::string& file, const std::vector<ShipListing>& ships, const FactionRules& faction)
{
    out << file << ": " << ships.size() << (ships.size() == 1 ? " ship class\n\n" : " ship classes\n\n");
    std::vector<std::vector<std::string>> rows;
    for (const ShipListing& ship : ships) {
        const ShipDesign& d = ship.Sheet.Design;
        const ShipFigures& f = ship.Sheet.Figures;
        std::string weapons;
        for (const DesignWeapon& line : d.Weapons) {
            if (line.Weapon == 0 || line.Amount == 0)
                continue;
            const std::string_view name = weaponNameOf(line, faction);
            weapons += (weapons.empty() ? "" : ", ") + std::to_string(line.Amount) + " "
                + (name.empty() ? std::string("?") : std::string(name));
            if (line.Arcs > 1)
                weapons += " (" + std::to_string(line.Arcs) + " arcs)";
        }
        int groups = 0;
        for (const DesignFighter& g : d.Fighters)
            groups += g.FighterType > 0;
        rows.push_back({std::to_string(ship.Position), ship.Name, entryName(kShipTypeNames, d.ShipType),
            std::string(f.Class), std::to_string(f.Mass), std::to_string(f.Cost), std::to_string(groups),
            weapons.empty() ? "-" : weapons, ship.SaveCheck.value_or("ok")});
    }
    writeTable(out, {"Pos", "Name", "Type", "Class", "Mass", "Cost", "Fighters", "Weapons", "Save check"}, rows,
        {true, false, false, false, true, true, true, false, false});
}

} // namespace

void writeShipListing(std::ostream& out, const std::string& file, const std::vector<ShipListing>& ships,
    const FactionRules& faction, ListingFormat format)
{
    switch (format) {
    case ListingFormat::Json:
        writeJson(out, file, ships);
        break;
    case ListingFormat::Csv:
        writeCsv(out, ships);
        break;
    case ListingFormat::Text:
        writeText(out, file, ships, faction);
        break;
    }
}

namespace {

// Sets the optional rules named in a comma-separated list; false for a name that is not one of them.
bool parseOptions(const std::string& list, OptionalRules& options)
{
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        if (item == "beam")
            options.OptBeam = true;
        else if (item == "xantor")
            options.OptXantor = true;
        else if (item == "mass18")
            options.OptMass18 = true;
        else if (item == "mass36")
            options.OptMass36 = true;
        else if (item == "armor")
            options.OptExtraArmor = true;
        else if (!item.empty())
            return false;
    }
    return true;
}

} // namespace

int runShipsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ListingArguments listing;
    OptionalRules options;
    const FactionRules* faction = &kHumanRules;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--xantor") {
            faction = &kXantorRules;
        } else if (arg == "--opt") {
            if (++i == args.size() || !parseOptions(args[i], options))
                return usageError(err);
        } else if (arg.starts_with("--opt=")) {
            if (!parseOptions(arg.substr(6), options))
                return usageError(err);
        } else if (!listing.take(arg)) {
            return usageError(err);
        }
    }
    if (!listing.File)
        return usageError(err);

    std::vector<ShipListing> ships;
    try {
        ships = listShips(*listing.File, *faction, options);
    } catch (const records::FileError& error) {
        err << error.message() << ".\n";
        return 1;
    }
    writeShipListing(out, *listing.File, ships, *faction, listing.format());
    return 0;
}

} // namespace zenthar::tool
