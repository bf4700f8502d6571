#include "ships/FleetDocument.h"

#include "records/JsonDocument.h"
#include "ships/ShipRecordConversion.h"

#include <algorithm>

namespace zenthar::ships {

namespace json = records::json;
using records::DocumentError;

std::string_view factionWord(RosterFaction faction)
{
    return faction == RosterFaction::Xantor ? "xantor" : "human";
}

std::string_view factionName(RosterFaction faction)
{
    return faction == RosterFaction::Xantor ? "Xan'Tor" : "Human";
}

const FactionRules& rulesOf(RosterFaction faction)
{
    return faction == RosterFaction::Xantor ? kXantorRules : kHumanRules;
}

bool RosterMatch::changed() const
{
    return std::any_of(Lines.begin(), Lines.end(), [](const MatchedLine& line) {
        return line.Match == LineMatch::Moved || line.Match == LineMatch::NotFound || line.CostChanged;
    });
}

RosterMatch matchRoster(const FleetDocument& saved, const std::vector<RosterClass>& offered)
{
    RosterMatch match;
    match.Now = saved;
    for (std::size_t i = 0; i < kRosterLines; ++i) {
        const RosterLine& line = saved.Lines[i];
        MatchedLine& matched = match.Lines[i];
        RosterLine& now = match.Now.Lines[i];
        matched.SavedPosition = line.Position;
        matched.SavedName = line.Name;
        matched.SavedCost = line.Cost;
        const auto [how, found] = records::relocateLine(
            offered.size(), [&](std::size_t entry) -> const std::string& { return offered[entry].Name; }, line.Position,
            line.Name);
        matched.Match = how;
        if (how == LineMatch::None)
            continue;
        if (how == LineMatch::NotFound) {
            now = RosterLine {.Position = 0, .Name = {}, .Cost = 0, .Count = line.Count};
            continue;
        }
        now.Position = static_cast<std::uint32_t>(found);
        now.Cost = offered[found - 1].Cost;
        matched.CostChanged = now.Cost != line.Cost;
    }
    return match;
}

std::optional<std::string> notFoundMessage(const RosterMatch& match, std::string_view shipFile)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kRosterLines; ++i) {
        // The name is the saved roster's: the line itself shows "None" now.
        if (match.Lines[i].Match == LineMatch::NotFound)
            lines.push_back(match.Lines[i].SavedName + " (line " + std::to_string(i + 1) + ")");
    }
    return records::notFoundText(shipFile, lines);
}

std::optional<std::string> changeNotice(const RosterMatch& match, std::string_view shipFile)
{
    std::vector<std::string> changes;
    for (std::size_t i = 0; i < kRosterLines; ++i) {
        const MatchedLine& line = match.Lines[i];
        const RosterLine& now = match.Now.Lines[i];
        const std::string number = "line " + std::to_string(i + 1);
        switch (line.Match) {
        case LineMatch::NotFound:
            changes.push_back(number + ", " + line.SavedName + ", was not found");
            break;
        case LineMatch::Moved:
            changes.push_back(number + ", " + now.Name + ", is now at position " + std::to_string(now.Position));
            break;
        case LineMatch::Same:
        case LineMatch::None:
            break;
        }
        if (line.CostChanged) {
            changes.push_back(number + " costs " + records::groupedNumber(now.Cost) + " (was "
                + records::groupedNumber(line.SavedCost) + ")");
        }
    }
    return records::changesText(shipFile, "roster", changes);
}

std::optional<std::int64_t> FleetFigures::remaining() const
{
    if (Limit == 0)
        return std::nullopt;
    return Limit - Total;
}

FleetFigures fleetFigures(const FleetDocument& roster, const RosterOffer& offer)
{
    FleetFigures figures;
    figures.Limit = roster.Limit;
    FleetTally tally;
    for (std::size_t i = 0; i < kRosterLines; ++i) {
        const RosterLine& line = roster.Lines[i];
        const bool offered = line.Position >= 1 && line.Position <= offer.classes.size();
        const std::int64_t cost = tally.addLine(offered ? line.Cost : 0, line.Count);
        if (!offered)
            continue;
        RosterLineFigures shown;
        shown.Line = i + 1;
        shown.Count = line.Count;
        shown.Name = line.Name;
        shown.Cost = line.Cost;
        shown.LineCost = cost;
        if (line.Position <= offer.records.size()) {
            // The class as its editor shows it under the roster's faction and rules.
            const FactionRules& faction = rulesOf(roster.Faction);
            ShipSheet sheet;
            loadSheet(sheet, offer.records[line.Position - 1], faction, roster.Options);
            const ShipDesign& design = sheet.Design;
            shown.Class = sheet.Figures.Class;
            shown.Mass = sheet.Figures.Mass;
            shown.Damage = sheet.Figures.Damage;
            shown.Wrapped = sheet.Figures.wrapped();
            shown.Thrust = design.Thrust;
            shown.Screens = design.Screens;
            // A faction without the armour box keeps whatever the record's armour byte holds, uncounted.
            shown.ExtraArmor = faction.ExtraArmor ? design.Armor : 0;
            shown.FTL = design.FTL != 0;
            for (const DesignFighter& group : design.Fighters) {
                if (group.FighterType > 0 && static_cast<std::size_t>(group.FighterType) < kFighterTypeNames.size())
                    shown.Fighters.push_back({kFighterTypeNames[static_cast<std::size_t>(group.FighterType)],
                        group.Heavy != 0, group.Fast != 0, group.LongRange != 0});
            }
            for (const DesignWeapon& weapon : design.Weapons) {
                const std::string_view name = weaponNameOf(weapon, faction);
                if (weapon.Weapon > 0 && weapon.Amount > 0 && !name.empty())
                    shown.Weapons.push_back({name, weapon.Arcs, weapon.Amount});
            }
        }
        figures.Lines.push_back(std::move(shown));
    }
    figures.Total = tally.total();
    return figures;
}

std::string limitText(const std::optional<std::int64_t>& remaining)
{
    if (!remaining)
        return {};
    if (*remaining < 0)
        return "over by " + records::groupedNumber(-*remaining);
    return records::groupedNumber(*remaining) + (*remaining == 1 ? " point left" : " points left");
}

std::string fleetText(const FleetDocument& roster, const FleetFigures& figures)
{
    std::string text = roster.Title.empty() ? std::string("Untitled") : roster.Title;
    text += " (" + std::string(factionName(roster.Faction)) + " fleet) " + records::groupedNumber(figures.Total);
    if (figures.Limit > 0) {
        text += " of " + records::groupedNumber(figures.Limit) + " points";
        if (figures.Total > figures.Limit)
            text += ", over by " + records::groupedNumber(figures.Total - figures.Limit);
    } else {
        text += " points";
    }
    text += '\n';
    for (const RosterLineFigures& line : figures.Lines) {
        if (line.Count == 0)
            continue;
        text += records::groupedNumber(line.Count) + " x " + line.Name + ", " + std::string(line.Class) + ", mass "
            + std::to_string(line.Mass) + ", " + records::groupedNumber(line.Cost)
            + " each = " + records::groupedNumber(line.LineCost) + "\n";
    }
    return text;
}

std::string writeFleetDocument(const FleetDocument& roster, const RosterMatch* match, const FleetFigures* figures)
{
    std::string text = "{\n  \"format\": 1,\n  \"kind\": \"fleet\",\n";
    text += "  \"title\": " + json::jsonString(roster.Title) + ",\n";
    text += "  \"faction\": \"" + std::string(factionWord(roster.Faction)) + "\",\n";
    text += "  \"options\": [";
    bool first = true;
    for (const OptionWord& option : kOptionWords) {
        if (roster.Options.*option.Flag) {
            text += std::string(first ? "" : ", ") + "\"" + option.Word + "\"";
            first = false;
        }
    }
    text += "],\n";
    text += "  \"ship_file\": " + json::linkedFileText(roster.ShipFile) + ",\n";
    text += "  \"limit\": " + std::to_string(roster.Limit) + ",\n";
    text += "  \"lines\": [\n";
    for (std::size_t i = 0; i < kRosterLines; ++i) {
        const RosterLine& line = roster.Lines[i];
        text += "    {\"position\": " + std::to_string(line.Position) + ", \"name\": " + json::jsonString(line.Name)
            + ", \"cost\": " + std::to_string(line.Cost) + ", \"count\": " + std::to_string(line.Count);
        if (match && figures) {
            const MatchedLine& matched = match->Lines[i];
            const auto shown = std::find_if(figures->Lines.begin(), figures->Lines.end(),
                [&](const RosterLineFigures& f) { return f.Line == i + 1; });
            if (shown != figures->Lines.end()) {
                text += ", \"class\": " + json::jsonString(shown->Class) + ", \"mass\": " + std::to_string(shown->Mass)
                    + ", \"line_cost\": " + std::to_string(shown->LineCost);
            } else {
                text += ", \"class\": null, \"mass\": null, \"line_cost\": 0";
            }
            text += ", \"match\": \"" + std::string(records::matchWord(matched.Match)) + "\", \"saved_position\": "
                + std::to_string(matched.SavedPosition) + ", \"saved_cost\": " + std::to_string(matched.SavedCost);
        }
        text += i + 1 < kRosterLines ? "},\n" : "}\n";
    }
    text += "  ]";
    if (figures) {
        const std::optional<std::int64_t> remaining = figures->remaining();
        text += ",\n  \"total\": " + std::to_string(figures->Total)
            + ",\n  \"remaining\": " + (remaining ? std::to_string(*remaining) : std::string("null"));
    }
    return text + "\n}\n";
}

FleetDocument parseFleetDocument(std::string_view text)
{
    const json::Json root = json::parse(text);
    json::requireKind(root, "fleet");
    FleetDocument roster;
    roster.Title = json::text(root, "title", kTitleLength);
    const std::string faction = json::text(root, "faction");
    if (faction == factionWord(RosterFaction::Human))
        roster.Faction = RosterFaction::Human;
    else if (faction == factionWord(RosterFaction::Xantor))
        roster.Faction = RosterFaction::Xantor;
    else
        throw DocumentError("\"faction\" must be \"human\" or \"xantor\"");

    const json::Json& options = json::member(root, "options");
    if (!options.is_array())
        throw DocumentError("\"options\" must be a list of optional rules");
    for (const json::Json& word : options) {
        const auto known = std::find_if(std::begin(kOptionWords), std::end(kOptionWords),
            [&](const OptionWord& option) { return word.is_string() && word.get<std::string>() == option.Word; });
        if (known == std::end(kOptionWords))
            throw DocumentError("\"options\" holds " + json::shown(word) + ", which is no optional rule");
        if (roster.Options.*known->Flag)
            throw DocumentError("\"options\" names " + json::shown(word) + " twice");
        roster.Options.*known->Flag = true;
    }

    roster.ShipFile = json::linkedFile(root, "ship_file");
    roster.Limit = json::integer(root, "limit", 0, kLargestLimit);

    json::readLines(
        root, "lines", kRosterLines, "line ", [&](const json::Json& entry, const std::string& where, std::size_t i) {
            RosterLine& line = roster.Lines[i];
            line.Position = static_cast<std::uint32_t>(json::integer(entry, "position", 0, kRosterClasses, where));
            line.Name = json::text(entry, "name", std::string::npos, where);
            line.Cost = static_cast<std::uint16_t>(json::integer(entry, "cost", 0, 65535, where));
            line.Count = static_cast<std::int32_t>(json::integer(entry, "count", 0, INT32_MAX, where));
            if (line.Position == 0 && (!line.Name.empty() || line.Cost != 0))
                throw DocumentError(where + " has no class (position 0) but a name or a cost");
        });
    return roster;
}

FleetDocument loadFleetDocument(const std::string& path, records::FileSystem& fileSystem, std::string* text)
{
    return records::loadDocumentFile(fileSystem, path, "a fleet roster", parseFleetDocument, text);
}

std::string saveFleetDocument(const std::string& path, const FleetDocument& roster, records::FileSystem& fileSystem,
    const std::optional<std::string>& expected)
{
    return records::replaceKeptDocument(fileSystem, path, writeFleetDocument(roster), expected);
}

} // namespace zenthar::ships
