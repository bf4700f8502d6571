#pragma once

#include "vehicles/VehicleRecord.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zenthar::vehicles {

// The game's tables. A list code is the 0-based row; the editor's lists show the names in row order.

/// One direct-fire weapon: its points and its class (the number after the slash).
struct WeaponSpec
{
    std::string_view Name;
    int Cost;
    int Class;
};

inline constexpr std::array<WeaponSpec, 27> kWeapons {{
    // Name      Cost  Class
    {"None", 0, 0},
    {"RFAC/1", 5, 1},
    {"RFAC/2", 10, 2},
    {"HVC/3", 24, 3},
    {"HVC/4", 32, 4},
    {"HVC/5", 40, 5},
    {"HKP/3", 30, 3},
    {"HKP/4", 40, 4},
    {"HKP/5", 50, 5},
    {"MDC/1", 10, 1},
    {"MDC/2", 20, 2},
    {"MDC/3", 30, 3},
    {"MDC/4", 40, 4},
    {"MDC/5", 50, 5},
    {"HEL/1", 12, 1},
    {"HEL/2", 24, 2},
    {"HEL/3", 36, 3},
    {"HEL/4", 48, 4},
    {"HEL/5", 60, 5},
    {"DFFG/1", 15, 1},
    {"DFFG/2", 30, 2},
    {"DFFG/3", 45, 3},
    {"DFFG/4", 60, 4},
    {"DFFG/5", 75, 5},
    {"SLAM/3", 36, 3},
    {"SLAM/4", 48, 4},
    {"SLAM/5", 60, 5},
}};

/// One mobility type: tenths of the basic points it costs, and its speed in inches.
struct MobilitySpec
{
    std::string_view Name;
    int CostFactor;
    int Speed;
};

inline constexpr std::array<MobilitySpec, 15> kMobility {{
    // Name                        Factor  Speed
    {"Towed", 0, 0},
    {"Wheeled, Low Mobility", 1, 10},
    {"Wheeled, High Mobility", 3, 10},
    {"Tracked, Slow", 2, 8},
    {"Tracked, Fast", 4, 12},
    {"GEV, Slow", 4, 12},
    {"GEV, Fast", 6, 15},
    {"Grav", 10, 15},
    {"Walker, Combat", 10, 12},
    {"Walker, Transport", 8, 8},
    {"Aircraft, VTOL, Combat", 50, 30},
    {"Aircraft, VTOL, Transport", 50, 24},
    {"Aircraft, Aerospace", 100, 0},
    {"Boat, Conventional", 1, 0},
    {"Boat, Hydrofoil", 4, 0},
}};

/// Mobility codes the rules single out.
inline constexpr int kTowed = 0;
inline constexpr int kGEVSlow = 5;
inline constexpr int kGEVFast = 6;
inline constexpr int kWalkerCombat = 8;
inline constexpr int kWalkerTransport = 9;
inline constexpr int kVTOLCombat = 10;
inline constexpr int kVTOLTransport = 11;
inline constexpr int kAerospace = 12;
inline constexpr int kBoatConventional = 13;
inline constexpr int kBoatHydrofoil = 14;

/// Power plants: each adds 20 % of the basic points per step down the list.
inline constexpr std::array<std::string_view, 4> kPowerPlantNames {
    "None", "Chemical Fuel Engine", "Hydro Magnetic Turbine", "Fusion Generation Plant"};
inline constexpr int kNoPlant = 0;
inline constexpr int kChemicalFuel = 1;
inline constexpr int kHydroMagnetic = 2;
inline constexpr int kFusion = 3;

inline constexpr std::array<std::string_view, 3> kSpecialArmorNames {"None", "Ablative", "Reactive"};
inline constexpr std::array<std::string_view, 2> kMountNames {"Turret", "Fixed"};
inline constexpr std::array<std::string_view, 3> kGuidanceNames {"Basic", "Enhanced", "Superior"};
/// The levels of radar, area defence, point defence and ECM.
inline constexpr std::array<std::string_view, 4> kSystemLevelNames {"None", "Basic", "Enhanced", "Superior"};
inline constexpr std::array<std::string_view, 4> kArtilleryNames {"None", "Light", "Medium", "Heavy"};

/// Fire control: the die it attacks with and the points per class of the largest direct-fire weapon.
struct FireControlSpec
{
    std::string_view Name;
    std::string_view AttackingDie;
    int PointsPerClass;
};

inline constexpr std::array<FireControlSpec, 3> kFireControl {{
    {"Basic", "D8", 2},
    {"Enhanced", "D10", 4},
    {"Superior", "D12", 6},
}};

/// A missile system: points per filled slot by guidance ("Basic", "Enhanced", "Superior"), and capacity.
struct MissileSpec
{
    std::string_view Name;
    std::array<int, 3> Cost;
    int Capacity;
};

inline constexpr std::array<MissileSpec, 3> kMissiles {{
    {"None", {0, 0, 0}, 0},
    {"GMS/L", {20, 30, 40}, 2},
    {"GMS/H", {30, 45, 60}, 4},
}};

/// One level of a fitted system: its points and the capacity it takes.
struct SystemSpec
{
    int Cost;
    int Capacity;
};

// Rows by level: "None", then "Light" / "Medium" / "Heavy" for the artillery, "Basic" / "Enhanced" /
// "Superior" for the others.
inline constexpr std::array<SystemSpec, 4> kArtillery {{{0, 0}, {50, 6}, {100, 12}, {200, 18}}};
inline constexpr std::array<SystemSpec, 4> kRadar {{{0, 0}, {150, 14}, {200, 14}, {250, 14}}};
inline constexpr std::array<SystemSpec, 4> kAreaDefence {{{0, 0}, {200, 10}, {300, 15}, {400, 20}}};
inline constexpr std::array<SystemSpec, 4> kPointDefence {{{0, 0}, {45, 2}, {60, 3}, {75, 4}}};
inline constexpr std::array<SystemSpec, 4> kECM {{{0, 0}, {15, 0}, {30, 0}, {45, 0}}};

/// The defending die by effective signature 1, 2, 3, 4; every larger signature defends with "D4".
inline constexpr std::array<std::string_view, 4> kDefendingDice {"D12", "D10", "D8", "D6"};
inline constexpr std::string_view kSmallestDefendingDie = "D4";

/// The most characters the editor's number boxes take. Sizes run to 99, the sizes the rules serve. The
/// armour, APSW, DFO pod and stealth boxes take any number of digits, up to the 255 characters the record
/// keeps: what the rules' arithmetic cannot hold is refused at Save ("Values this large cannot be saved.").
inline constexpr int kSizeDigits = 2;
inline constexpr int kArmorDigits = static_cast<int>(kNumberTextLength);
inline constexpr int kAPSWDigits = static_cast<int>(kNumberTextLength);
inline constexpr int kDFOPodsDigits = static_cast<int>(kNumberTextLength);
inline constexpr int kStealthDigits = static_cast<int>(kNumberTextLength);

/// One direct-fire slot as the editor shows it: list choices, -1 for none.
struct DesignWeaponSlot
{
    int Weapon = 0;
    int Mount = 0;

    bool operator==(const DesignWeaponSlot&) const = default;
};

/// One missile slot as the editor shows it.
struct DesignMissileSlot
{
    int Missile = 0;
    int Guidance = 0;

    bool operator==(const DesignMissileSlot&) const = default;
};

/// The working values of one design as the editor's controls hold them: the five number boxes as their
/// texts, every list and radio group as its chosen entry (-1 for none, which the rules take as the list's
/// first entry), the check boxes as ticks. The defaults are the editor's reset.
struct VehicleDesign
{
    std::string Size = "1";
    std::string Armor = "1";
    std::string APSW = "1";
    std::string DFOPods = "0";
    std::string Stealth = "0";
    int SpecialArmor = 0;
    int PowerPlant = kNoPlant;
    int Mobility = kTowed;
    int FireControl = 0;
    int Artillery = 0;
    int Radar = 0;
    int ADS = 0;
    int PDS = 0;
    int ECM = 0;
    bool APFC = false;
    bool LAD = false;
    bool ArtilleryObserver = false;
    bool GeneralEngineering = false;
    bool RepairRecovery = false;
    bool CargoSmall = false;
    bool CargoLarge = false;
    bool Command = false;
    bool Amphibious = false;
    bool MedEvac = false;
    bool Minelayer = false;
    bool Bridge = false;
    bool Backups = false;
    std::array<DesignWeaponSlot, kWeaponSlots> Weapons {};
    std::array<DesignMissileSlot, kMissileSlots> Missiles {};

    bool operator==(const VehicleDesign&) const = default;
};

/// A number of points, kept exactly in hundredths: every term of the points rules is a whole number of
/// hundredths.
struct Points
{
    std::int64_t Hundredths = 0;

    /// The points as the editor shows them: truncated toward zero.
    std::int64_t whole() const { return Hundredths / 100; }
    /// The exact value with two decimals: "489.90", "-0.50".
    std::string exact() const;

    bool operator==(const Points&) const = default;
};

/// The derived figures of a design, as the "Information" box shows them. A default object is the zeroed
/// evaluation of a reset editor.
struct TVehicleStats
{
    int SizePoints = 0; // 5 x size, in 16-bit arithmetic
    Points BasicPoints;
    Points TotalPoints;
    Points BackedUpCost; // what "Backups" insures: missiles, ECM, stealth and fire control (not shown)
    std::string Speed; // the speed in inches with an inch sign: "12\""
    std::int16_t UnusedCapacity = 0; // negative when overloaded
    std::uint8_t TargetSignature = 0;
    std::uint8_t EffectiveSignature = 0;
    std::string_view AttackingDie; // one of the texts of the tables above
    std::string_view DefendingDie;

    bool operator==(const TVehicleStats&) const = default;
};

/// Where an evaluation starts. The later steps always run.
enum class EvaluateFrom
{
    SizePoints, // everything
    BasicPoints, // the basic points again (from the size points in `stats`), then everything after them
    TotalPoints, // the total points on, reusing the basic points in `stats`
};

/// Evaluates the design into `stats`, step by step: size points, basic points, total points (with the
/// backed-up cost), speed, unused capacity, signatures and dice. The size is taken as its low 8 bits in
/// the signatures and in the stealth, "Repair and Recovery", "Bridge" and " APFC" points, as a 16-bit
/// number elsewhere; an empty armour text counts as 0.
///
/// A size, APSW, DFO or stealth text that is no integer (the empty text included), or an armour text that
/// is neither empty nor an integer, throws ConversionError when the step that needs it comes; the figures
/// of the steps before it are in `stats`, the others keep the values `stats` held.
void EvaluateVehicle(const VehicleDesign& design, TVehicleStats& stats, EvaluateFrom from = EvaluateFrom::SizePoints);

/// The figures of TVehicleStats that the "Information" box shows, in the order an evaluation writes them.
enum class StatsFigure
{
    SizePoints,
    BasicPoints,
    TotalPoints, // with the backed-up cost
    Speed,
    UnusedCapacity,
    TargetSignature,
    EffectiveSignature,
    AttackingDie,
    DefendingDie,
};
inline constexpr std::size_t kStatsFigures = 9;

/// Which figures an evaluation wrote, indexed by StatsFigure.
using FiguresWritten = std::bitset<kStatsFigures>;

/// The same evaluation, telling in `written` (cleared first) which figures it wrote into `stats`: when it
/// throws, those of the steps before the failing one.
void EvaluateVehicle(const VehicleDesign& design, TVehicleStats& stats, EvaluateFrom from, FiguresWritten& written);

/// A whole evaluation from a zeroed start. Throws ConversionError as above.
TVehicleStats EvaluateVehicle(const VehicleDesign& design);

/// Whether a whole evaluation of the design takes a figure or an intermediate of the rules out of the
/// range of its integer type: the size as a 16-bit number, the size points and the unused capacity (16-bit
/// figures), or a 32-bit term of the integer arithmetic (armour x size points, (APSWs - 1) x 4, size x
/// stealth x 20, DFO pods x 30, each step of the capacity, the signature less the stealth). The figures of
/// such a design have wrapped (16384 DFO pods leave a size-1 hull 5 unused capacity), so it may not be
/// saved; the evaluation shows them as they come. Sizes up to 99 with the numbers the rules serve never
/// wrap. Throws ConversionError as EvaluateVehicle does.
bool evaluationWraps(const VehicleDesign& design);

/// What the save check finds.
enum class SaveCheck
{
    MayBeSaved,
    TooManyWeapons, // more weapons than the size (low 8 bits) carries
    TooMuchEquipment, // unused capacity below 0
    TooManyWeaponsAndTooMuchEquipment,
};

/// The save check, run when the user saves. An APSW count below 1 first becomes "1" in the design (so the
/// saved record holds "1"). The weapons counted are the filled direct-fire and missile slots, artillery,
/// area and point defence, and the APSWs past the first; `unusedCapacity` is the figure last evaluated.
/// Throws ConversionError for an APSW or size text that is no integer.
SaveCheck CheckVehicleForSave(VehicleDesign& design, std::int16_t unusedCapacity);

/// The save check of the design that will be stored, as Save runs it: CheckVehicleForSave with the unused
/// capacity of `stats`, the figures last evaluated. Where an APSW count below 1 becomes "1", the design is
/// evaluated again first and `stats` takes its figures, so that the capacity checked (and shown) is that of
/// the design stored, not of the one before. Throws ConversionError as CheckVehicleForSave and
/// EvaluateVehicle do.
SaveCheck CheckVehicleToStore(VehicleDesign& design, TVehicleStats& stats);

/// The message of a refused save, full stop included; empty for MayBeSaved.
std::string_view saveCheckMessage(SaveCheck check);

// Configuration limits. Each changes the design in place, silently, and says which values it changed. A
// limit that needs a number text that is no integer throws ConversionError; changes made before that stay
// in the design. Comparisons are signed: a limit of size - 2 is -1 for a size-1 vehicle.

/// Which values a limit changed.
struct LimitChanges
{
    bool Mobility = false;
    bool Armor = false;
    std::array<bool, kWeaponSlots> Weapons {}; // the slot's weapon became "None"
    std::array<bool, kWeaponSlots> Mounts {}; // the slot's mount became "Fixed"

    bool any() const;
    LimitChanges& operator|=(const LimitChanges& other);
    bool operator==(const LimitChanges&) const = default;
};

/// Whether the power plant drives the mobility type: no plant (or none chosen) only tows; chemical fuel and
/// hydro magnetic plants drive the wheeled and tracked types, and GEVs up to a size; fusion drives all.
/// Reads the size only for a GEV on those two plants.
bool mobilityAllowed(const VehicleDesign& design);

/// A mobility that the power plant cannot drive becomes "Towed".
LimitChanges ApplyMobilityLimit(VehicleDesign& design);

/// Caps the armour by the mobility, in this order: VTOL aircraft at 2, the aerospace craft at 3, boats at
/// size - 2, every aircraft at size - 1. The capped armour is written as its decimal text ("-1" for a
/// size-1 boat). Other mobility types read neither armour nor size.
LimitChanges ApplyArmourLimit(VehicleDesign& design);

/// Which part of the weapon limits to run.
enum class WeaponLimitSteps
{
    All,
    PowerPlant, // MDC and HEL weapons on weak plants: above class size - 2 (chemical) or size - 1 (hydro)
    Mobility, // boats: above class size - 1; aircraft: above class 3, and above class 1 only fixed mounts
};

/// Turns the direct-fire weapons a design cannot carry into "None" and makes aircraft weapons above class 1
/// "Fixed".
LimitChanges ApplyWeaponLimits(VehicleDesign& design, WeaponLimitSteps steps = WeaponLimitSteps::All);

/// The editor's events that apply limits, with the evaluation each is followed by.
enum class VehicleEvent
{
    PowerPlantOrMobilityChosen, // limits: mobility, weapons by plant, armour, weapons by mobility
    SizeLeft, // limits: armour; then the whole evaluation
    ArmourLeft, // the armour box or the special armour group left. Limits: armour
    SpecialArmourChosen, // no limits
    OtherInputChanged, // a weapon, mount, missile, guidance or system chosen, a tick, the APSW, DFO or
                       // stealth box left. Limits: all weapon limits
};

/// Applies the limits of the event, in their order.
LimitChanges ApplyLimitsFor(VehicleEvent event, VehicleDesign& design);

/// Where the evaluation after the event starts: the size points after a size change, the total points
/// after a change that cannot touch the armour, the basic points otherwise.
EvaluateFrom evaluationAfter(VehicleEvent event);

} // namespace zenthar::vehicles
