#include "vehicles/VehicleRules.h"

#include "records/Error.h"
#include "records/Numbers.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace zenthar::vehicles {

namespace {

// The MDC and HEL weapons, which weak power plants cannot feed above a class.
constexpr int kFirstEnergyWeapon = 9; // "MDC/1"
constexpr int kLastEnergyWeapon = 18; // "HEL/5"
constexpr int kFixedMount = 1;

// 16-bit and 8-bit views of a number, wrapping through unsigned arithmetic.
std::int16_t wrap16(std::int64_t value)
{
    // Keeps the low 16 bits: 40000 becomes -25536.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value)));
}

// Notes whether a figure or an intermediate of the rules leaves the range of the integer type that holds
// it: a 16-bit figure wraps, and so would a 32-bit term of the game's integer arithmetic. The figures
// themselves are worked out as before; a design that leaves a range only cannot be saved.
class RangeWatch
{
public:
    // Notes a value outside 16 bits and returns it wrapped, whereas in32 notes it and returns it
    // whole, since the sums here run in 64 bits.
    std::int16_t in16(std::int64_t value)
    {
        note(value, INT16_MIN, INT16_MAX);
        return wrap16(value);
    }
    std::int64_t in32(std::int64_t value)
    {
        note(value, INT32_MIN, INT32_MAX);
        return value;
    }
    bool left() const { return m_left; }

private:
    void note(std::int64_t value, std::int64_t lowest, std::int64_t highest)
    {
        // Once set, the flag stays set, so one look at the end covers the whole evaluation.
        m_left = m_left || value < lowest || value > highest;
    }

    bool m_left = false;
};

// Keeps the low byte without telling the watch: 300 becomes 44 and -1 becomes 255.
std::uint8_t low8(std::int64_t value)
{
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value));
}

// A choice that names no entry of its list counts as the list's first entry.
std::size_t rowOf(int code, std::size_t entries)
{
    return code >= 0 && static_cast<std::size_t>(code) < entries ? static_cast<std::size_t>(code) : 0;
}

template <typename T, std::size_t N>
const T& entryOf(const std::array<T, N>& table, int code)
{
    return table[rowOf(code, N)];
}

// The code as the rules see it, so that comparisons with a named code treat -1 and a code past the
// end as entry 0.
int codeOf(int code, std::size_t entries)
{
    return static_cast<int>(rowOf(code, entries));
}

int classOf(const DesignWeaponSlot& slot)
{
    return entryOf(kWeapons, slot.Weapon).Class;
}

bool isVTOL(int mobility)
{
    return mobility == kVTOLCombat || mobility == kVTOLTransport;
}

// A range test: it relies on the aircraft codes standing next to each other, from kVTOLCombat to
// kAerospace.
bool isAircraft(int mobility)
{
    return mobility >= kVTOLCombat && mobility <= kAerospace;
}

bool isBoat(int mobility)
{
    return mobility == kBoatConventional || mobility == kBoatHydrofoil;
}

// The number texts, each converted when a rule first needs it, so that the order of the rules decides which
// text a conversion error names.
class Numbers
{
public:
    // Keeps references, so the design and the watch must outlive it. A text changed after its
    // first use is not converted again.
    Numbers(const VehicleDesign& design, RangeWatch& watch)
        : m_design(design)
        , m_watch(watch)
    { }

    RangeWatch& watch() { return m_watch; }
    std::int32_t size() { return convert(m_size, m_design.Size); }
    // The size is used in two widths: 16 bits for size points and capacity, with a wrap noted, and
    // 8 bits for signature, stealth and the equipment priced by size.
    std::int16_t size16() { return m_watch.in16(size()); }
    std::uint8_t size8() { return low8(size()); }
    std::int32_t apsw() { return convert(m_apsw, m_design.APSW); }
    std::int32_t dfoPods() { return convert(m_dfoPods, m_design.DFOPods); }
    std::int32_t stealth() { return convert(m_stealth, m_design.Stealth); }

private:
    static std::int32_t convert(std::optional<std::int32_t>& value, const std::string& text)
    {
        // When the conversion throws, the value stays unset and the next request tries again.
        if (!value)
            value = parseInteger(text);
        return *value;
    }

    const VehicleDesign& m_design;
    RangeWatch& m_watch;
    std::optional<std::int32_t> m_size;
    std::optional<std::int32_t> m_apsw;
    std::optional<std::int32_t> m_dfoPods;
    std::optional<std::int32_t> m_stealth;
};

// In hundredths of a point.
constexpr std::int64_t points(std::int64_t whole)
{
    return whole * 100;
}

// The highest weapon class among the slots, 0 at the least. With turretsOnly, fixed mounts are
// passed over; a slot with no mount chosen counts as the first mount in the list and so is
// included.
int largestClass(const VehicleDesign& design, bool turretsOnly)
{
    int largest = 0;
    for (const DesignWeaponSlot& slot : design.Weapons) {
        if (!turretsOnly || codeOf(slot.Mount, kMountNames.size()) != kFixedMount)
            largest = std::max(largest, classOf(slot));
    }
    return largest;
}

// Size points plus the cost of armour. For armour 3 and 15 size points: 3 * 2 * 15 = 90 tenths, or
// 900 hundredths; special armour adds 3 * 15 = 45 tenths, or 450; the size points add 1500. The
// result is 2850, that is 28.50 points.
Points basicPoints(const VehicleDesign& design, int sizePoints, RangeWatch& watch)
{
    // An empty armour box counts as no armour here.
    const std::int64_t armour = design.Armor.empty() ? 0 : parseInteger(design.Armor);
    // A x 2 x SizePoints / 10, and A x SizePoints / 10 more with special armour, kept in hundredths.
    std::int64_t hundredths = watch.in32(armour * 2 * sizePoints) * 10;
    if (codeOf(design.SpecialArmor, kSpecialArmorNames.size()) != 0)
        hundredths += watch.in32(armour * sizePoints) * 10;
    return {hundredths + points(sizePoints)};
}

// The total points and the backed-up cost, in the order the points are added. The basic points are a
// whole number of tenths, so each tenth of them below is exact in hundredths.
void totalPoints(const VehicleDesign& d, Numbers& numbers, TVehicleStats& stats)
{
    // Read from the stats, not worked out here, so the basic points must already be filled in.
    const std::int64_t basic = stats.BasicPoints.Hundredths;
    std::int64_t total = basic;
    std::int64_t backedUp = 0;

    // Each step down the power plant list adds a fifth of the basic points: code 2 on 28.50 adds
    // 2850 * 4 / 10 = 1140, or 11.40 points.
    total += basic * (2 * codeOf(d.PowerPlant, kPowerPlantNames.size())) / 10;
    total += basic * entryOf(kMobility, d.Mobility).CostFactor / 10;
    for (const DesignWeaponSlot& slot : d.Weapons)
        total += points(entryOf(kWeapons, slot.Weapon).Cost);
    for (const DesignMissileSlot& slot : d.Missiles) {
        const MissileSpec& missile = entryOf(kMissiles, slot.Missile);
        const std::int64_t cost = points(missile.Cost[rowOf(slot.Guidance, kGuidanceNames.size())]);
        // Missiles, ECM, stealth and fire control go into both sums; the second is the base for
        // the price of backups.
        total += cost;
        backedUp += cost;
    }
    RangeWatch& watch = numbers.watch();
    // The first APSW is free and each further one costs 4 points, so 3 of them cost 8. Both steps
    // are watched, as either could leave 32 bits.
    total += points(watch.in32(watch.in32(std::int64_t {numbers.apsw()} - 1) * 4));
    total += points(entryOf(kAreaDefence, d.ADS).Cost);
    total += points(entryOf(kPointDefence, d.PDS).Cost);
    const std::int64_t ecm = points(entryOf(kECM, d.ECM).Cost);
    total += ecm;
    backedUp += ecm;
    total += points((d.Minelayer ? 100 : 0) + (d.Command ? 100 : 0) + (d.GeneralEngineering ? 100 : 0)
        + (d.ArtilleryObserver ? 50 : 0) + (d.LAD ? 75 : 0));
    const std::int64_t size8 = numbers.size8();
    // Stealth is priced by size: size 3 with stealth 2 costs 3 * 2 * 20 = 120 points.
    const std::int64_t stealth = points(watch.in32(watch.in32(size8 * numbers.stealth()) * 20));
    total += stealth;
    backedUp += stealth;
    total += points(watch.in32(std::int64_t {numbers.dfoPods()} * 30));
    total += points((d.RepairRecovery ? size8 * 75 : 0) + (d.Bridge ? size8 * 50 : 0) + (d.APFC ? size8 * 5 : 0));
    if (d.Amphibious)
        total += basic * 2 / 10;
    total += points(entryOf(kArtillery, d.Artillery).Cost);
    total += points(entryOf(kRadar, d.Radar).Cost);
    // Fire control is paid for by the heaviest weapon, whatever its mount, and not once per
    // weapon.
    const std::int64_t fireControl
        = points(std::int64_t {largestClass(d, false)} * entryOf(kFireControl, d.FireControl).PointsPerClass);
    total += fireControl;
    backedUp += fireControl;
    if (d.MedEvac)
        total += points(75);
    // Has to follow the last addition to backedUp. Backups cost three tenths of it: 200 points of
    // backed-up systems add 60.
    if (d.Backups)
        total += backedUp * 3 / 10;

    // Both figures are stored only at the end, so a text that fails to convert above leaves the
    // old ones in place.
    stats.TotalPoints = {total};
    stats.BackedUpCost = {backedUp};
}

// What is left of 5 units per size after the equipment. Size 4 gives 20; APSW 3 takes 2, and a
// class 3 weapon in a turret takes 6 for itself and 3 for the turret, leaving 9. The result may be
// negative, which CheckVehicleForSave reports as too much equipment.
std::int16_t unusedCapacity(const VehicleDesign& d, Numbers& numbers)
{
    RangeWatch& watch = numbers.watch();
    std::int64_t capacity = 5 * std::int64_t {numbers.size16()};
    capacity = watch.in32(capacity - watch.in32(std::int64_t {numbers.apsw()} - 1));
    capacity -= entryOf(kArtillery, d.Artillery).Capacity;
    capacity
        -= (d.LAD ? 2 : 0) + (d.APFC ? 1 : 0) + (d.Command ? 8 : 0) + (d.CargoSmall ? 4 : 0) + (d.CargoLarge ? 8 : 0);
    capacity -= entryOf(kRadar, d.Radar).Capacity;
    capacity -= entryOf(kPointDefence, d.PDS).Capacity;
    capacity -= entryOf(kAreaDefence, d.ADS).Capacity;
    for (const DesignMissileSlot& slot : d.Missiles)
        capacity -= entryOf(kMissiles, slot.Missile).Capacity;
    // Every weapon takes twice its class, in a turret or fixed; the turret itself is charged once,
    // below.
    for (const DesignWeaponSlot& slot : d.Weapons)
        capacity -= 2 * classOf(slot);
    capacity = watch.in32(capacity - watch.in32(4 * std::int64_t {numbers.dfoPods()}));
    // A turret is sized for the largest weapon it carries.
    capacity -= largestClass(d, true);
    return watch.in16(capacity);
}

std::string speedText(const VehicleDesign& d)
{
    return std::to_string(entryOf(kMobility, d.Mobility).Speed) + '"';
}

// The table starts at signature 1, so signature n is found at index n - 1. Signatures outside the
// table, 0 included, get the smallest die.
std::string_view defendingDie(int effectiveSignature)
{
    if (effectiveSignature >= 1 && static_cast<std::size_t>(effectiveSignature) <= kDefendingDice.size())
        return kDefendingDice[static_cast<std::size_t>(effectiveSignature - 1)];
    return kSmallestDefendingDie;
}

} // namespace

std::string Points::exact() const
{
    // Negated as an unsigned number, because the lowest 64-bit value has no positive counterpart.
    const std::uint64_t magnitude = Hundredths < 0 ? std::uint64_t {0} - static_cast<std::uint64_t>(Hundredths)
                                                   : static_cast<std::uint64_t>(Hundredths);
    // The leading zero is added by hand for cents below 10: 105 prints as 1.05 and -5 as -0.05.
    const std::uint64_t cents = magnitude % 100;
    return (Hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100) + (cents < 10 ? ".0" : ".")
        + std::to_string(cents);
}

void EvaluateVehicle(const VehicleDesign& design, TVehicleStats& stats, EvaluateFrom from)
{
    FiguresWritten written;
    EvaluateVehicle(design, stats, from, written);
}

namespace {

// Fills the figures in order and marks each in `written` right after storing it. If a conversion
// throws, `written` names exactly the figures this run has renewed; the rest of `stats` is as it
// was before.
void evaluate(const VehicleDesign& design, TVehicleStats& stats, EvaluateFrom from, FiguresWritten& written,
    RangeWatch& watch)
{
    written.reset();
    const auto wrote = [&written](StatsFigure figure) { written.set(static_cast<std::size_t>(figure)); };
    // In a full run the texts are converted in the order Size, Armor, APSW, Stealth, DFOPods, and
    // the first bad one is the one reported. Starting at the total points skips Armor and takes
    // APSW before Size.
    Numbers numbers(design, watch);
    // A later start skips these steps and reuses the size points, or the size and basic points,
    // left in `stats` by an earlier run.
    if (from == EvaluateFrom::SizePoints) {
        // Size 3 gives 15. Size 7000 gives 35000, which is noted and wraps to -30536.
        stats.SizePoints = watch.in16(5 * std::int64_t {numbers.size16()});
        wrote(StatsFigure::SizePoints);
    }
    if (from != EvaluateFrom::TotalPoints) {
        stats.BasicPoints = basicPoints(design, stats.SizePoints, watch);
        wrote(StatsFigure::BasicPoints);
    }
    totalPoints(design, numbers, stats);
    wrote(StatsFigure::TotalPoints);
    stats.Speed = speedText(design);
    wrote(StatsFigure::Speed);
    stats.UnusedCapacity = unusedCapacity(design, numbers);
    wrote(StatsFigure::UnusedCapacity);

    int target = numbers.size8();
    const int mobility = codeOf(design.Mobility, kMobility.size());
    // Walkers are one easier to spot than their size. Towed vehicles are one harder, except that
    // size 1 stays at 1.
    if (mobility == kWalkerCombat || mobility == kWalkerTransport)
        ++target;
    else if (mobility == kTowed && numbers.size8() > 1)
        --target;
    stats.TargetSignature = low8(target);
    wrote(StatsFigure::TargetSignature);
    // Stealth hides the vehicle down to a signature of 1, never below.
    const std::int64_t effective
        = std::max<std::int64_t>(1, watch.in32(std::int64_t {stats.TargetSignature} - numbers.stealth()));
    stats.EffectiveSignature = low8(effective);
    wrote(StatsFigure::EffectiveSignature);

    stats.AttackingDie = entryOf(kFireControl, design.FireControl).AttackingDie;
    wrote(StatsFigure::AttackingDie);
    stats.DefendingDie = defendingDie(stats.EffectiveSignature);
    wrote(StatsFigure::DefendingDie);
}

} // namespace

// Out-of-range figures are stored wrapped and not reported here; evaluationWraps answers that
// question.
void EvaluateVehicle(const VehicleDesign& design, TVehicleStats& stats, EvaluateFrom from, FiguresWritten& written)
{
    RangeWatch watch;
    evaluate(design, stats, from, written, watch);
}

// Runs a full evaluation on scratch stats just to learn whether a watched value left its range. It
// throws, like the evaluation itself, when a number text does not convert. Sizes cut to 8 bits do
// not count as a wrap by themselves.
bool evaluationWraps(const VehicleDesign& design)
{
    TVehicleStats stats;
    FiguresWritten written;
    RangeWatch watch;
    evaluate(design, stats, EvaluateFrom::SizePoints, written, watch);
    return watch.left();
}

TVehicleStats EvaluateVehicle(const VehicleDesign& design)
{
    TVehicleStats stats;
    EvaluateVehicle(design, stats);
    return stats;
}

// Judges weapon count against size, and capacity by the figure the caller passes in, which must
// belong to this design. An APSW below 1 is rewritten to "1" in the design, even when the verdict
// is then a refusal.
SaveCheck CheckVehicleForSave(VehicleDesign& design, std::int16_t unusedCapacity)
{
    std::int64_t apsw = parseInteger(design.APSW);
    if (apsw < 1) {
        design.APSW = "1";
        apsw = 1;
    }
    // The first APSW does not count, as it is also free in points and capacity. With APSW 2, two
    // weapons and point defence the count is 1 + 2 + 1 = 4, too many for size 3.
    std::int64_t weapons = apsw - 1;
    for (const DesignWeaponSlot& slot : design.Weapons)
        weapons += codeOf(slot.Weapon, kWeapons.size()) != 0 ? 1 : 0;
    for (const DesignMissileSlot& slot : design.Missiles)
        weapons += codeOf(slot.Missile, kMissiles.size()) != 0 ? 1 : 0;
    weapons += codeOf(design.Artillery, kArtillery.size()) != 0 ? 1 : 0;
    weapons += codeOf(design.ADS, kAreaDefence.size()) != 0 ? 1 : 0;
    weapons += codeOf(design.PDS, kPointDefence.size()) != 0 ? 1 : 0;

    // A count equal to the size is still allowed. The size is cut to 8 bits as in the evaluation,
    // so 300 counts as 44.
    const bool tooManyWeapons = weapons > low8(parseInteger(design.Size));
    const bool tooMuchEquipment = unusedCapacity < 0;
    if (tooManyWeapons && tooMuchEquipment)
        return SaveCheck::TooManyWeaponsAndTooMuchEquipment;
    if (tooManyWeapons)
        return SaveCheck::TooManyWeapons;
    if (tooMuchEquipment)
        return SaveCheck::TooMuchEquipment;
    return SaveCheck::MayBeSaved;
}

SaveCheck CheckVehicleToStore(VehicleDesign& design, TVehicleStats& stats)
{
    if (parseInteger(design.APSW) < 1) {
        design.APSW = "1";
        stats = EvaluateVehicle(design);
    }
    return CheckVehicleForSave(design, stats.UnusedCapacity);
}

std::string_view saveCheckMessage(SaveCheck check)
{
    switch (check) {
    case SaveCheck::MayBeSaved:
        return {};
    case SaveCheck::TooManyWeapons:
        return "Vehicle is carrying too many weapons.";
    case SaveCheck::TooMuchEquipment:
        return "Vehicle is carrying too much equipment.";
    case SaveCheck::TooManyWeaponsAndTooMuchEquipment:
        return "Vehicle is carrying too many weapons and too much equipment.";
    }
    // Reached only by a value that is none of the enumerators; there is no default case in the
    // switch.
    return {};
}

bool LimitChanges::any() const
{
    auto anyOf = [](const std::array<bool, kWeaponSlots>& slots) {
        return std::find(slots.begin(), slots.end(), true) != slots.end();
    };
    return Mobility || Armor || anyOf(Weapons) || anyOf(Mounts);
}

// Merges the reports of successive limit steps; a change once noted is never cleared by a later
// step.
LimitChanges& LimitChanges::operator|=(const LimitChanges& other)
{
    Mobility = Mobility || other.Mobility;
    Armor = Armor || other.Armor;
    for (std::size_t k = 0; k < kWeaponSlots; ++k) {
        Weapons[k] = Weapons[k] || other.Weapons[k];
        Mounts[k] = Mounts[k] || other.Mounts[k];
    }
    return *this;
}

// Fusion drives everything, and a design without a plant can only be towed. The two plants between
// them drive whatever is listed before the GEVs, and GEVs up to a size. The size text is converted
// only for a GEV, so a bad one does not matter for the rest.
bool mobilityAllowed(const VehicleDesign& design)
{
    const int mobility = codeOf(design.Mobility, kMobility.size());
    // A plant byte that names no plant (255: nothing chosen) drives nothing, as "None" does.
    switch (codeOf(design.PowerPlant, kPowerPlantNames.size())) {
    case kFusion:
        return true;
    case kChemicalFuel:
    case kHydroMagnetic: {
        if (mobility < kGEVSlow)
            return true;
        // Whatever else is listed after kGEVSlow is refused to these two plants at any size.
        if (mobility != kGEVSlow && mobility != kGEVFast)
            return false;
        // The hydro magnetic turbine lifts a GEV one size larger than the chemical engine; a fast GEV must
        // be one size smaller than a slow one.
        const int largest = (design.PowerPlant == kHydroMagnetic ? 4 : 3) - (mobility == kGEVFast ? 1 : 0);
        // The largest sizes are 3 slow and 2 fast for the chemical engine, 4 slow and 3 fast for
        // the turbine.
        return parseInteger(design.Size) <= largest;
    }
    default:
        return mobility == kTowed;
    }
}

LimitChanges ApplyMobilityLimit(VehicleDesign& design)
{
    LimitChanges changes;
    if (!mobilityAllowed(design)) {
        design.Mobility = kTowed;
        changes.Mobility = true;
    }
    return changes;
}

// Only aircraft and boats have an armour limit. For other mobilities it returns before converting
// any text, so an unreadable armour or size does not throw here.
LimitChanges ApplyArmourLimit(VehicleDesign& design)
{
    LimitChanges changes;
    const int mobility = codeOf(design.Mobility, kMobility.size());
    if (!isAircraft(mobility) && !isBoat(mobility))
        return changes;
    std::int64_t armour = parseInteger(design.Armor);
    // Lowers the number and the text together, so successive caps leave the lowest. A VTOL of size
    // 2 with armour 4 is cut to 2 and then to 2 - 1 = 1. Armour within the limits keeps its text
    // as typed.
    auto cap = [&](std::int64_t limit) {
        if (armour > limit) {
            armour = limit;
            design.Armor = std::to_string(limit);
            changes.Armor = true;
        }
    };
    if (isVTOL(mobility))
        cap(2);
    if (mobility == kAerospace)
        cap(3);
    if (isBoat(mobility))
        cap(std::int64_t {parseInteger(design.Size)} - 2);
    if (isAircraft(mobility))
        cap(std::int64_t {parseInteger(design.Size)} - 1);
    return changes;
}

LimitChanges ApplyWeaponLimits(VehicleDesign& design, WeaponLimitSteps steps)
{
    LimitChanges changes;
    // Empties each slot whose weapon class is above `largest` and reports it; the slot's mount
    // stays. With energyOnly just the MDC and HEL weapons are touched. The test for 0 keeps an
    // empty slot from being reported as removed.
    auto removeAbove = [&](std::int64_t largest, bool energyOnly) {
        for (std::size_t k = 0; k < kWeaponSlots; ++k) {
            DesignWeaponSlot& slot = design.Weapons[k];
            const bool energy = slot.Weapon >= kFirstEnergyWeapon && slot.Weapon <= kLastEnergyWeapon;
            if ((energy || !energyOnly) && classOf(slot) > largest && slot.Weapon != 0) {
                slot.Weapon = 0;
                changes.Weapons[k] = true;
            }
        }
    };

    if (steps != WeaponLimitSteps::Mobility) {
        const int plant = codeOf(design.PowerPlant, kPowerPlantNames.size());
        // The power plant limits energy weapons by size: at size 4 the chemical engine feeds class
        // 2 at most and the hydro magnetic turbine class 3.
        if (plant == kChemicalFuel)
            removeAbove(std::int64_t {parseInteger(design.Size)} - 2, true);
        else if (plant == kHydroMagnetic)
            removeAbove(std::int64_t {parseInteger(design.Size)} - 1, true);
    }
    if (steps != WeaponLimitSteps::PowerPlant) {
        const int mobility = codeOf(design.Mobility, kMobility.size());
        if (isBoat(mobility))
            removeAbove(std::int64_t {parseInteger(design.Size)} - 1, false);
        if (isAircraft(mobility)) {
            // Aircraft carry class 3 at most, whatever their size. Of the weapons that remain,
            // those above class 1 are then moved to a fixed mount.
            removeAbove(3, false);
            for (std::size_t k = 0; k < kWeaponSlots; ++k) {
                DesignWeaponSlot& slot = design.Weapons[k];
                if (classOf(slot) > 1 && slot.Mount != kFixedMount) {
                    slot.Mount = kFixedMount;
                    changes.Mounts[k] = true;
                }
            }
        }
    }
    return changes;
}

LimitChanges ApplyLimitsFor(VehicleEvent event, VehicleDesign& design)
{
    LimitChanges changes;
    switch (event) {
    case VehicleEvent::PowerPlantOrMobilityChosen:
        // Mobility goes first because it may fall back to towed: the armour and weapon steps after
        // it must judge the mobility the design ends up with.
        changes |= ApplyMobilityLimit(design);
        changes |= ApplyWeaponLimits(design, WeaponLimitSteps::PowerPlant);
        changes |= ApplyArmourLimit(design);
        changes |= ApplyWeaponLimits(design, WeaponLimitSteps::Mobility);
        break;
    case VehicleEvent::SizeLeft:
    case VehicleEvent::ArmourLeft:
        changes |= ApplyArmourLimit(design);
        break;
    // Special armour has no limit to apply, but its choice still changes the basic points.
    case VehicleEvent::SpecialArmourChosen:
        break;
    case VehicleEvent::OtherInputChanged:
        changes |= ApplyWeaponLimits(design);
        break;
    }
    return changes;
}

EvaluateFrom evaluationAfter(VehicleEvent event)
{
    switch (event) {
    case VehicleEvent::SizeLeft:
        return EvaluateFrom::SizePoints;
    case VehicleEvent::OtherInputChanged:
        return EvaluateFrom::TotalPoints;
    // A new plant or mobility may have made ApplyArmourLimit lower the armour, so these restart at
    // the basic points although their own cost enters only the total.
    case VehicleEvent::PowerPlantOrMobilityChosen:
    case VehicleEvent::ArmourLeft:
    case VehicleEvent::SpecialArmourChosen:
        break;
    }
    return EvaluateFrom::BasicPoints;
}

} // namespace zenthar::vehicles
