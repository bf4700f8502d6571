#pragma once

#include "records/DocumentFile.h"
#include "records/FileSystem.h"
#include "ships/FleetRoster.h"
#include "ships/OptionalRules.h"
#include "ships/ShipRules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zenthar::ships {

// A fleet roster kept in a file (".ZRF"): its title, the faction and optional rules it was drawn up under,
// the ship file its classes come from, a points limit and its eighteen lines. The file is UTF-8 JSON:
//
//   {"format": 1, "kind": "fleet", "title": "Patrol", "faction": "human", "options": ["mass18"],
//    "ship_file": {"name": "FLEET.ZR2", "path": "FLEET.ZR2"}, "limit": 1500,
//    "lines": [{"position": 4, "name": "Vanguard", "cost": 184, "count": 3}, ... 18 lines]}
//
// A line names its class by its position among the classes the roster offers (1 to 100; 0 for "None")
// and by its name as stored, and keeps the class's stored cost as it was when the roster was saved.

/// The file name extension of fleet rosters.
inline constexpr const char* kFleetExtension = ".ZRF";

/// The faction a roster is drawn up for: the weapon table its classes are read with.
enum class RosterFaction : std::uint8_t
{
    Human,
    Xantor,
};

/// The word of a faction in the file: "human", "xantor".
std::string_view factionWord(RosterFaction faction);
/// The faction's name for the player: "Human", "Xan'Tor".
std::string_view factionName(RosterFaction faction);
/// The construction rules of the faction.
const FactionRules& rulesOf(RosterFaction faction);

/// One line of a roster: the class chosen (position 0, an empty name and cost 0 for "None"), its stored
/// cost and the number of ships.
struct RosterLine
{
    std::uint32_t Position = 0;
    std::string Name; // UTF-8, as stored in the ship file
    std::uint16_t Cost = 0;
    std::int32_t Count = 0;

    bool operator==(const RosterLine&) const = default;
};

using records::kLargestLimit;
using records::kTitleLength;

/// A fleet roster as its file keeps it.
struct FleetDocument
{
    std::string Title; // UTF-8, at most kTitleLength characters
    RosterFaction Faction = RosterFaction::Human;
    OptionalRules Options;
    records::LinkedFile ShipFile;
    std::int64_t Limit = 0;
    std::array<RosterLine, kRosterLines> Lines {};

    bool operator==(const FleetDocument&) const = default;
};

/// How a line of a kept roster finds its class in the ship file as it is now.
using LineMatch = records::EntryMatch;

/// A line of a kept roster over the ship file as it is now.
struct MatchedLine
{
    LineMatch Match = LineMatch::None;
    std::uint32_t SavedPosition = 0;
    std::string SavedName;
    std::uint16_t SavedCost = 0;
    /// Whether the class found costs another amount now than when the roster was saved.
    bool CostChanged = false;
};

/// A kept roster over the classes a ship file offers now: every line's class found again (by position and
/// name, else by name alone), and the roster as it stands there.
struct RosterMatch
{
    FleetDocument Now; // positions and stored costs of now; lines whose class was not found are "None"
    std::array<MatchedLine, kRosterLines> Lines {};

    /// Whether anything of the roster is other than its file says: a class moved, not found or dearer.
    bool changed() const;
};

/// Finds the classes of the roster `saved` among `offered` (the classes the roster offers now, the first
/// 100 of the ship file): names compared as stored, byte for byte.
RosterMatch matchRoster(const FleetDocument& saved, const std::vector<RosterClass>& offered);

/// The message for the lines whose class was not found in `shipFile` (a file name), full stop included:
/// "Not found in FLEET.ZR2, so their lines show None: Lancer (line 2), Warden (line 5)."; nothing when
/// every class was found.
std::optional<std::string> notFoundMessage(const RosterMatch& match, std::string_view shipFile);

/// One line for the window, saying which lines changed since the roster was saved, and how: "Changed in
/// FLEET.ZR2 since the roster was saved: line 3 costs 190 (was 184); line 7, Lancer, is now class 5; line 2,
/// Warden, was not found."; nothing when no line changed.
std::optional<std::string> changeNotice(const RosterMatch& match, std::string_view shipFile);

/// A weapon line of a class: the weapon by its name in the faction's table, its arcs and how many.
struct ClassWeapon
{
    std::string_view Name;
    int Arcs = 0;
    int Amount = 0;

    bool operator==(const ClassWeapon&) const = default;
};

/// A fighter group a class carries: its type ("Torpedo") and the improvements it has.
struct ClassFighters
{
    std::string_view Type;
    bool Heavy = false;
    bool Fast = false;
    bool LongRange = false;

    bool operator==(const ClassFighters&) const = default;
};

/// What a line of a roster comes to, with the figures a player knows its class by and plays it with. The
/// figures are the class's as its editor shows it once loaded under the roster's faction and optional rules
/// (so extra armour counts only under the optional rule, the type limits have run, and every Xan'Tor
/// fighter group is heavy); a line whose class has no record offered keeps them at their defaults.
struct RosterLineFigures
{
    std::size_t Line = 0; // 1 to 18
    std::int32_t Count = 0;
    std::string Name;
    std::string_view Class; // "Cruiser"
    std::int16_t Mass = 0;
    std::uint16_t Cost = 0; // the stored cost each ship counts at
    std::int64_t LineCost = 0;

    std::int16_t Damage = 0; // the damage boxes of each ship: its Capacity
    int Thrust = 0;
    int Screens = 0;
    int ExtraArmor = 0; // boxes of extra armour: 0 unless the faction builds them under the optional rule
    bool FTL = false;
    std::vector<ClassFighters> Fighters; // the groups whose type is not "None", in group order
    std::vector<ClassWeapon> Weapons; // the lines with a weapon and an amount, in line order
    bool Wrapped = false; // the evaluation left the figures' range: they are no figures of the class
};

/// What a roster comes to: its lines that have a class, in order, the total and the limit.
struct FleetFigures
{
    std::vector<RosterLineFigures> Lines;
    std::int64_t Total = 0;
    std::int64_t Limit = 0;

    /// The limit less the total (negative when the fleet is over it); nothing without a limit.
    std::optional<std::int64_t> remaining() const;
};

/// The figures of the roster `roster` (its lines chosen among `offer`, as RosterMatch::Now holds them):
/// each line costs its stored cost times its count, never cut to 16 bits. A line whose position lies past
/// the classes offered counts as "None".
FleetFigures fleetFigures(const FleetDocument& roster, const RosterOffer& offer);

/// What remains of a points limit: "260 points left", "1 point left", or "over by 40" (numbers grouped
/// as players write them); empty without a limit.
std::string limitText(const std::optional<std::int64_t>& remaining);

/// The roster as plain text for a forum post or a chat: a head line, then one line for each line of the
/// roster with a class and ships, each ending in a line feed:
///   Patrol (Human fleet) 1,240 of 1,500 points
///   3 x Vanguard, Cruiser, mass 24, 184 each = 552
/// A roster without a title is "Untitled"; one without a limit gives its total alone ("1,240 points"), one
/// over its limit adds ", over by 40".
std::string fleetText(const FleetDocument& roster, const FleetFigures& figures);

/// The roster as its file keeps it, UTF-8 JSON text ending in a line feed. With `match` and `figures`
/// (zrtool's report), each line also says how it was found and what it comes to, and the roster its total
/// and what remains of its limit.
std::string writeFleetDocument(
    const FleetDocument& roster, const RosterMatch* match = nullptr, const FleetFigures* figures = nullptr);

/// Reads a roster from the text of its file. Anything that is not a roster throws records::DocumentError
/// naming the problem. Members the format does not know are passed over.
FleetDocument parseFleetDocument(std::string_view text);

/// Reads the roster file `path`: a file error throws records::FileError; a file that is no roster throws
/// zenthar::Error "PATROL.ZRF is not a fleet roster: <problem>". `text`, where given, receives the bytes read.
FleetDocument loadFleetDocument(const std::string& path, records::FileSystem& fileSystem = records::nativeFileSystem(),
    std::string* text = nullptr);

/// Writes the roster file `path` in one step, under its folder's write lock, and only while it holds
/// `expected` where that is given (records::replaceKeptDocument). Returns the text written. Throws
/// records::FileError (records::FileChanged for a file another program changed).
std::string saveFleetDocument(const std::string& path, const FleetDocument& roster,
    records::FileSystem& fileSystem = records::nativeFileSystem(),
    const std::optional<std::string>& expected = std::nullopt);

} // namespace zenthar::ships
