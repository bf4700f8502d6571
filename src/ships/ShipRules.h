#pragma once

#include "ships/OptionalRules.h"
#include "ships/ShipRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zenthar::ships {

/// One row of a faction's weapon table. `RailgunMass` is the mass under the optional railgun rule (the
/// same as `Mass` for the Human table, which the rule does not touch).
struct WeaponSpec
{
    std::string_view Name;
    int Mass;
    int RailgunMass;
    int Cost;
    int MaxArcs;
    int ArcCost;
};

/// What sets one faction's construction rules apart from another's. Both factions share the evaluation;
/// only these rows differ.
struct FactionRules
{
    std::span<const WeaponSpec> Weapons; // index 0 is "None"
    bool ExtraArmor; // the armour box exists and, under the optional rule, adds damage boxes
    bool HullCostByBracket; // the hull term is scaled by mass bracket and dropped above mass 100
    bool FixedRestrictions; // no minelayers, minesweeper, screens, reflex field, cloak or anti-fighter
                            // batteries (cleared and closed), and every fighter group heavy, whenever the type
                            // limits run
    bool WeaponChecks; // civilian weapons, Nova Cannons and AA Batteries are checked on save
};

extern const FactionRules kHumanRules;
extern const FactionRules kXantorRules;

/// Entries of the editors' lists, in list order; a list value is the 0-based position in its list.
inline constexpr std::array<std::string_view, 4> kShipTypeNames {"Warship", "Carrier", "Merchant", "Tender/Tug"};
inline constexpr std::array<std::string_view, 3> kECMNames {"None", "Individual", "Area"};
inline constexpr std::array<std::string_view, 3> kSensorNames {"Basic", "Enhanced", "Superior"};
inline constexpr std::array<std::string_view, 3> kStreamliningNames {"None", "Partial", "Full"};
inline constexpr std::array<std::string_view, 5> kFighterTypeNames {
    "None", "Multi-Role", "Interceptor", "Attack", "Torpedo"};

/// One fighter group as the editor shows it; flags are 0 or 1.
struct DesignFighter
{
    int FighterType = 0; // -1: nothing chosen
    int Heavy = 0;
    int Fast = 0;
    int LongRange = 0;

    bool operator==(const DesignFighter&) const = default;
};

/// One weapon line as the editor shows it.
struct DesignWeapon
{
    int Weapon = 0; // -1: nothing chosen, which counts as "None" and shows no name
    int Arcs = 0;
    int Amount = 0;

    bool operator==(const DesignWeapon&) const = default;
};

/// The working values of one ship class: lists as the chosen entry (-1 for none), flags as 0 or 1, counts
/// as the number in their box (0 for a box that holds no whole number). The defaults are a new design.
struct ShipDesign
{
    int ShipType = 0;
    int ECM = 0;
    int Sensors = 0;
    int Streamlining = 0;
    int DamageControl = 1;
    int WeaselRating = 0;
    int FireControl = 1;
    int Thrust = 0;
    int Screens = 0;
    int Minelayers = 0;
    int Armor = 0;
    int PDAF = 0;
    int ADAF = 0;
    std::array<DesignFighter, kFighterGroups> Fighters {};
    std::array<DesignWeapon, kWeaponLines> Weapons {};
    int Minesweeper = 0;
    int FTL = 1;
    int ReflexField = 0;
    int Cloak = 0;

    bool operator==(const ShipDesign&) const = default;
};

/// The figures of the Information box. Mass, Capacity and Damage are 16-bit and Cost 32-bit, wrapping as
/// the construction sheet's arithmetic does. Whether a wrap happened on the way is kept with them: such
/// figures are shown as computed, but they are no figures of the design.
struct ShipFigures
{
    std::string_view Class = "Escort"; // always one of the class names, which live as long as the program
    std::int16_t Mass = 0;
    std::int16_t Capacity = 0;
    std::int16_t Damage = 0;
    int Boarders = 0; // no rule computes it
    std::int32_t Cost = 0;
    bool MassWrapped = false; // a 16-bit value of the last CalculateMass left its range
    bool CostWrapped = false; // a 32-bit value of the last CalculateCost left its range

    bool wrapped() const { return MassWrapped || CostWrapped; }
    bool operator==(const ShipFigures&) const = default;
};

/// Which inputs the type limits leave open to the player. Everything is open in a new window.
struct ShipEnables
{
    bool Minelayers = true;
    bool Minesweeper = true;
    bool ReflexField = true;
    bool Cloak = true;
    bool Screens = true;
    bool PDAF = true;
    bool ADAF = true;
    bool ECM = true;
    bool Sensors = true;
    bool FireControl = true;
    bool WeaselRating = true;
    bool FighterTypes = true; // the six fighter type lists
    bool Heavy = true; // the six heavy boxes
    bool FastAndLongRange = true; // the twelve fast and long-range boxes

    bool operator==(const ShipEnables&) const = default;
};

/// A design on the construction sheet: its values, its figures and what the player may still change.
struct ShipSheet
{
    ShipDesign Design;
    ShipFigures Figures;
    ShipEnables Enables;
};

/// Warship and Carrier are military hulls; Merchant and Tender/Tug civilian.
bool isMilitaryHull(int shipType);
bool isCivilianHull(int shipType);

/// Works out Capacity, Mass, Damage and Class from the design, forces the bracket minimums of fire
/// control and damage control (and, without the optional rule, zero extra armour), then runs CalculateCost.
void CalculateMass(ShipSheet& sheet, const FactionRules& faction, const OptionalRules& options);
/// Works out the points cost from the design and the Mass just computed; raises the fire control of a
/// supership to its minimum.
void CalculateCost(ShipSheet& sheet, const FactionRules& faction);
/// Limits the arcs of weapon line `line` (0-based) to what its weapon can take, then CalculateMass.
void ClampArcs(ShipSheet& sheet, std::size_t line, const FactionRules& faction, const OptionalRules& options);
/// Limits the screens to 3, and to 1 on a civilian hull, then CalculateMass.
void ClampScreens(ShipSheet& sheet, const FactionRules& faction, const OptionalRules& options);
/// Opens or closes the inputs by hull type and strips military systems from civilian hulls (for the
/// Xan'Tor, also the faction's fixed restrictions, which close the systems it builds none of, keeping their
/// values, and make every fighter group heavy). It does not evaluate: the caller runs CalculateMass.
void ApplyTypeLimits(ShipSheet& sheet, const FactionRules& faction);
/// The save check on the design and the figures as shown: nothing, or the message of the last failing
/// check (the message ends with its full stop).
std::optional<std::string> ValidateShip(
    const ShipSheet& sheet, const FactionRules& faction, const OptionalRules& options);

/// The name a weapon line shows: empty when nothing (or an unknown weapon) is chosen.
std::string_view weaponNameOf(const DesignWeapon& line, const FactionRules& faction);

/// A new design: the default values and figures. What is enabled is left as it was.
void resetSheet(ShipSheet& sheet);

} // namespace zenthar::ships
