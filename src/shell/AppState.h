#pragma once

#include "ships/OptionalRules.h"
#include "tabletop/Random.h"

#include <cstdint>
#include <string>

namespace zenthar::shell {

/// A file-name field holding this means that no file is selected.
inline constexpr const char* kNoFile = "*";

/// The tool windows, by the number the menu dispatch uses.
enum class Tool : std::uint8_t
{
    None = 0,
    RollDice = 1,
    About = 2,
    CreateFile = 3,
    SelectHumanShipFile = 4,
    SelectXantorShipFile = 5,
    SelectDirectory = 6,
    EditHumanShips = 7,
    EditXantorShips = 8,
    OptionalRules = 9,
    FleetRoster = 10,
    UlmethiTables = 11,
    EditVehicles = 12,
    GroundForces = 13,
    DrawChit = 14,
    CombatTables = 15,
    SelectVehicleFile = 16,
    GenerateTerritory = 17,
    Explore = 18,
    PrintCards = 19,
};
inline constexpr int kToolCount = 19;

/// What a menu command needs before it opens its tool window.
enum class Needs
{
    Nothing,
    ShipFile,
    VehicleFile,
};

/// Whose designs the selected ship file was chosen for; drives only the menu's check marks.
enum class Faction : std::uint8_t
{
    None = 0,
    Human = 1,
    Xantor = 2,
};

/// The application state: one instance, owned by the main window, read by every tool window, never stored.
/// Names are UTF-8; file names are full paths or kNoFile.
struct AppState
{
    std::string ShipFileName = kNoFile;
    std::string VehicleFileName = kNoFile;
    std::string InfantryFileName = kNoFile;
    std::string DataDirectory;
    // The program's own game data (die faces, chit pictures, the ground weapons file), looked in when the
    // current directory lacks a file; only ever read. Empty: the program has none.
    std::string ProgramDataFolder;
    shell::Faction Faction = shell::Faction::None;
    std::uint32_t PrintColor = 0x00000000; // 0x00BBGGRR
    Tool CurrentTool = Tool::None;

    // The optional construction rules a playing group may adopt; all off at every start.
    ships::OptionalRules Options;

    tabletop::Random Random;
};

/// Whether a file-name field names a file (compared with kNoFile exactly).
bool fileSelected(const std::string& fileName);

/// Whether the state satisfies a command's precondition. The Human and Xan'Tor commands test the same
/// ShipFileName; the faction plays no part.
bool preconditionHolds(const AppState& state, Needs needs);

} // namespace zenthar::shell
