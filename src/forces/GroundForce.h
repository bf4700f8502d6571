#pragma once

#include "forces/ForceRules.h"
#include "records/DocumentFile.h"
#include "records/FileSystem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zenthar::forces {

// A ground force kept in a file (".TKF"): its title, the vehicle file its vehicles come from, the text of
// every count box of the calculator's three pages as it stands, its vehicle lines and a points limit. The
// file is UTF-8 JSON:
//
//   {"format": 1, "kind": "ground-force", "title": "Armoured Company",
//    "vehicle_file": {"name": "ARMY.TK2", "path": "ARMY.TK2"},
//    "boxes": {"tbMA1": "0", "tbLA1": "4", ... every box by its name},
//    "vehicles": [{"position": 1, "name": "Warhound", "points": 244.95, "count": 2}, ... 18 lines],
//    "limit": 2000}
//
// A vehicle line names its design by its position in the vehicle file (1 for the first; 0 for "None") and
// by its name as stored, and keeps the design's total points as they were when the force was saved.

/// The file name extension of ground forces.
inline constexpr const char* kForceExtension = ".TKF";

/// Which category a count box counts in.
enum class BoxCategory : std::uint8_t
{
    Infantry,
    Ammo,
    Leaders,
};

/// A count box of the calculator: its name, its category, and whether it takes only digits (the militia
/// rifle box and the six smoke boxes take any character).
struct ForceBox
{
    std::string_view Name;
    BoxCategory Category;
    bool DigitsOnly;
};

/// The most characters a count box holds: as many as a one-line box takes (the counts take any number of
/// digits; a count too large to convert is the usual conversion error when it is counted).
inline constexpr std::size_t kBoxCharacters = 32767;

inline constexpr std::size_t kForceBoxCount = 61;

/// Every count box, page by page, in the order of the game's worksheet within each category: the militia
/// boxes of the nine infantry kinds, the line boxes, the power boxes (no power assault); the guns and rounds
/// per gun of each artillery size (light, medium, heavy) and ammunition (HEF, MAK, SMK); the three special
/// munitions and the five installations; the leaders by quality and rating.
extern const std::array<ForceBox, kForceBoxCount> kForceBoxes;

/// The text of every box, in the order of kForceBoxes.
using BoxTexts = std::array<std::string, kForceBoxCount>;

/// Where a box stands in kForceBoxes: the militia, line and power box of infantry row `row` (0 for the
/// assault troops, which have no power box); the guns or rounds box of artillery `size` and `shell`; the
/// mission box of special munition `item`, the installation box `item`; the leader box by quality and
/// rating (0-based).
std::size_t militiaBox(std::size_t row);
std::size_t lineBox(std::size_t row);
std::size_t powerBox(std::size_t row); // row 1 to 8
std::size_t gunsBox(std::size_t size, Shell shell);
std::size_t roundsBox(std::size_t size, Shell shell);
std::size_t missionBox(std::size_t item);
std::size_t installationBox(std::size_t item);
std::size_t leaderBox(std::size_t quality, std::size_t rating);
/// The place of the box named `name`, if there is one.
std::optional<std::size_t> boxNamed(std::string_view name);

/// The counts of the boxes, converted in the order of the game's worksheet (militia rows top to bottom,
/// line rows, power rows; the smoke columns of light, medium and heavy artillery, then HEF and MAK size by
/// size, missions, installations; the leaders), so that a box that is no whole number (an emptied one, a
/// letter in a smoke box) throws the ConversionError of the first such box.
InfantryCounts infantryCounts(const BoxTexts& boxes);
AmmoCounts ammoCounts(const BoxTexts& boxes);
LeaderCounts leaderCounts(const BoxTexts& boxes);

/// The lines of the vehicles page.
inline constexpr std::size_t kVehicleLines = 18;

/// One vehicle line: the design chosen (position 0, an empty name and no points for "None"), its total
/// points in hundredths, and the number of vehicles.
struct VehicleLine
{
    std::uint32_t Position = 0;
    std::string Name; // UTF-8, as stored in the vehicle file
    std::int64_t Points = 0; // hundredths of a point
    std::int32_t Count = 0;

    bool operator==(const VehicleLine&) const = default;
};

using records::kLargestLimit;
using records::kTitleLength;

/// A ground force as its file keeps it. A new one has every box at "0" and every line at "None".
struct GroundForce
{
    GroundForce();

    std::string Title;
    records::LinkedFile VehicleFile;
    BoxTexts Boxes;
    std::array<VehicleLine, kVehicleLines> Vehicles {};
    std::int64_t Limit = 0;

    bool operator==(const GroundForce&) const = default;
};

/// A design of the vehicle file as the vehicles page offers it: its name, its total points in hundredths
/// (none when its numbers cannot be converted: such a design counts no points), and the figures a player
/// knows it by ("size 3, Tracked, Fast").
struct OfferedDesign
{
    std::string Name;
    std::optional<std::int64_t> Points;
    std::string Description;

    /// The points a vehicle of the design counts: none count as 0.
    std::int64_t counted() const { return Points.value_or(0); }
};

/// How a vehicle line of a kept force finds its design in the vehicle file as it is now.
using DesignMatch = records::EntryMatch;

struct MatchedVehicle
{
    DesignMatch Match = DesignMatch::None;
    std::uint32_t SavedPosition = 0;
    std::string SavedName;
    std::int64_t SavedPoints = 0;
    bool PointsChanged = false;
};

/// A kept force over the designs a vehicle file offers now.
struct ForceMatch
{
    GroundForce Now; // positions and points of now; lines whose design was not found are "None"
    std::array<MatchedVehicle, kVehicleLines> Lines {};

    bool changed() const;
};

/// Finds the designs of the force's vehicle lines among `offered`: at their position under their name,
/// else under their name alone when exactly one design has it (names compared as stored).
ForceMatch matchForce(const GroundForce& saved, const std::vector<OfferedDesign>& offered);

/// "Not found in ARMY.TK2, so their lines show None: Warhound (line 2), Kestrel (line 5)."; nothing when
/// every design was found.
std::optional<std::string> notFoundMessage(const ForceMatch& match, std::string_view vehicleFile);

/// One line for the window: "Changed in ARMY.TK2 since the force was saved: line 3 counts 250.00 points
/// each (was 244.95); line 7, Kestrel, is now at position 5; line 2, Warhound, was not found."
std::optional<std::string> changeNotice(const ForceMatch& match, std::string_view vehicleFile);

/// The vehicles of a line with a design, and what they come to.
struct VehicleLineFigures
{
    std::size_t Line = 0; // 1 to 18
    std::int32_t Count = 0;
    std::string Name;
    std::string Description;
    std::int64_t Points = 0; // each, in hundredths
    std::int64_t LinePoints = 0; // in hundredths
};

/// The points of the vehicle lines: each line's points times its count, summed in hundredths (a line whose
/// position lies past the designs offered counts as "None"). `figures`, when given, receives every line
/// with a design.
std::int64_t vehiclePoints(const std::array<VehicleLine, kVehicleLines>& lines,
    const std::vector<OfferedDesign>& offered, std::vector<VehicleLineFigures>* figures = nullptr);

/// A line of the infantry, ammo or leaders category: how many of what, at how many points each, and what
/// they come to. An artillery line is a size's guns firing one ammunition: its guns, the rounds each fires,
/// and the points of a round.
struct ForceItemLine
{
    BoxCategory Category = BoxCategory::Infantry;
    std::string What; // "Rifle, line", "Medium Artillery HEF", "DMR mission", "Command Post", "Green leader, rating 2"
    std::int64_t Count = 0; // units, missions, installations or leaders; an artillery line's guns
    bool Artillery = false;
    std::int64_t Rounds = 0; // rounds per gun of an artillery line
    std::int64_t Each = 0; // points of one (of one round fired, for artillery)
    std::int64_t Points = 0;

    bool operator==(const ForceItemLine&) const = default;
};

/// What a whole force comes to, every category counted from its boxes and lines.
struct ForceFigures
{
    std::vector<VehicleLineFigures> Vehicles;
    /// Every kind of unit, battery, munition, installation and leader the force has, in the order of the
    /// game's worksheet (infantry kinds by quality, row by row; artillery by size and ammunition; missions;
    /// installations; leaders by quality and rating); kinds the force has none of are left out.
    std::vector<ForceItemLine> Items;
    CategorySums Sums;
    std::int64_t Total = 0; // hundredths
    std::int64_t Allowance = 0; // the leaders' Maximum Points
    std::int64_t Limit = 0; // whole points

    /// The limit less the total, in hundredths (negative when over it); nothing without a limit.
    std::optional<std::int64_t> remaining() const;
};

/// Counts every category of the force. A box that is no whole number throws its ConversionError (the
/// categories in the order infantry, ammo, leaders).
ForceFigures forceFigures(const GroundForce& force, const std::vector<OfferedDesign>& offered);

/// What remains of the limit: "138.10 points left", or "over by 40.00"; empty without a limit.
std::string limitText(const std::optional<std::int64_t>& remainingHundredths);

/// The force as plain text for a forum post or a chat: the head line, then each category with its total
/// and, indented beneath it, one line for each kind of unit, battery, munition, installation, leader or
/// vehicle line it has, then the leaders' allowance; each line ends in a line feed. Points are grouped as
/// players write them; the vehicles', and the total, with two decimals:
///   Armoured Company (ground force) 1,861.90 of 2,000 points
///   Vehicles 1,513.90
///     2 x Warhound (size 3, Tracked, Fast), 244.95 each = 489.90
///   Infantry 135
///     4 x Rifle, line, 20 each = 80
std::string forceText(const GroundForce& force, const ForceFigures& figures);

/// The force as its file keeps it, UTF-8 JSON ending in a line feed. With `match` and `figures`
/// (zrtool's report) each line also says how it was found and what it comes to, and the force its
/// category totals.
std::string writeGroundForce(
    const GroundForce& force, const ForceMatch* match = nullptr, const ForceFigures* figures = nullptr);

/// Reads a force from the text of its file; anything else throws records::DocumentError naming the problem.
GroundForce parseGroundForce(std::string_view text);

/// Reads the force file `path`: a file error throws records::FileError; a file that is no ground force
/// throws zenthar::Error "ARMY.TKF is not a ground force: <problem>". `text`, where given, receives the bytes read.
GroundForce loadGroundForce(const std::string& path, records::FileSystem& fileSystem = records::nativeFileSystem(),
    std::string* text = nullptr);

/// Writes the force file `path` in one step, under its folder's write lock, and only while it holds
/// `expected` where that is given (records::replaceKeptDocument). Returns the text written. Throws
/// records::FileError (records::FileChanged for a file another program changed).
std::string saveGroundForce(const std::string& path, const GroundForce& force,
    records::FileSystem& fileSystem = records::nativeFileSystem(),
    const std::optional<std::string>& expected = std::nullopt);

} // namespace zenthar::forces
