#include "records/Error.h"
#include "vehicles/VehicleRecordConversion.h"
#include "vehicles/VehicleRules.h"

#include <gtest/gtest.h>

using namespace zenthar::vehicles;
using zenthar::ConversionError;

namespace {

constexpr int kWheeledLow = 1;
constexpr int kTrackedFast = 4;
constexpr int kGrav = 7;
// A mount code, not a mobility like the three above it. Mount 0 is the turret, which is what a
// fresh design has in its slots.
constexpr int kFixed = 1;

// Weapon codes used below.
constexpr int kRFAC1 = 1;
constexpr int kRFAC2 = 2;
constexpr int kHVC3 = 3;
constexpr int kHVC5 = 5;
// The code is a position in the weapon list and not the class: HKP/4 has code 7 but class 4, and
// the limits below compare classes.
constexpr int kHKP4 = 7;
constexpr int kHKP5 = 8;
constexpr int kMDC1 = 9;
constexpr int kMDC2 = 10;
constexpr int kMDC3 = 11;
constexpr int kMDC4 = 12;
constexpr int kHEL1 = 14;
constexpr int kHEL2 = 15;
constexpr int kHEL4 = 17;
constexpr int kHEL5 = 18;
constexpr int kDFFG1 = 19;
constexpr int kDFFG2 = 20;
constexpr int kSLAM3 = 24;

// Fields other than these three keep their VehicleDesign defaults. The size stays a text, so a
// case can pass "" to provoke a conversion error.
VehicleDesign sized(const char* size, int plant, int mobility)
{
    VehicleDesign d;
    d.Size = size;
    d.PowerPlant = plant;
    d.Mobility = mobility;
    return d;
}

// Takes the weapon codes without their mounts, so a comparison through it cannot notice a turret
// turned into a fixed mount; tests that care check Mount separately.
std::array<int, kWeaponSlots> weaponsOf(const VehicleDesign& d)
{
    std::array<int, kWeaponSlots> codes {};
    for (std::size_t k = 0; k < kWeaponSlots; ++k)
        codes[k] = d.Weapons[k].Weapon;
    return codes;
}

// Overwrites the weapon code in every slot but leaves the mounts as they are. Arming the same
// design twice therefore restores its weapons, not its mounts.
void arm(VehicleDesign& d, std::array<int, kWeaponSlots> codes)
{
    for (std::size_t k = 0; k < kWeaponSlots; ++k)
        d.Weapons[k].Weapon = codes[k];
}

} // namespace

TEST(ApplyMobilityLimit, EachPlantDrivesItsMobilityTypes)
{
    struct Case
    {
        int plant;
        const char* size;
        int mobility;
        bool kept;
    };
    // Neighbouring sizes pin each GEV limit from both sides: on a chemical engine a fast GEV
    // passes at size 2 and fails at 3, a slow one passes at 3 and fails at 4. The hydro magnetic
    // plant allows one size more for each. The size-9 tracks and wheels show that the size does
    // not matter for them.
    const Case cases[] = {
        {kChemicalFuel, "3", kGEVFast, false},
        {kChemicalFuel, "2", kGEVFast, true},
        {kChemicalFuel, "3", kGEVSlow, true},
        {kChemicalFuel, "4", kGEVSlow, false},
        {kHydroMagnetic, "3", kGEVFast, true},
        {kHydroMagnetic, "4", kGEVFast, false},
        {kHydroMagnetic, "4", kGEVSlow, true},
        {kHydroMagnetic, "5", kGEVSlow, false},
        {kChemicalFuel, "9", kTrackedFast, true},
        {kHydroMagnetic, "9", kWheeledLow, true},
        {kChemicalFuel, "1", kGrav, false},
        {kHydroMagnetic, "1", kWalkerCombat, false},
        {kHydroMagnetic, "1", kBoatConventional, false},
        {kFusion, "9", kAerospace, true},
        {kFusion, "9", kBoatHydrofoil, true},
        {kNoPlant, "1", kWheeledLow, false},
        {kNoPlant, "1", kBoatConventional, false},
        {kNoPlant, "1", kTowed, true},
        {-1, "1", kWheeledLow, false}, // nothing chosen only tows
        {-1, "1", kTowed, true},
    };
    for (const Case& c : cases) {
        VehicleDesign d = sized(c.size, c.plant, c.mobility);
        const LimitChanges changes = ApplyMobilityLimit(d);
        EXPECT_EQ(d.Mobility, c.kept ? c.mobility : kTowed) << c.plant << " size " << c.size << " " << c.mobility;
        // Each refused case starts from a mobility other than towed, so a refusal is a real change
        // and the flag must be the exact opposite of kept.
        EXPECT_EQ(changes.Mobility, !c.kept);
    }
}

TEST(ApplyMobilityLimit, ReadsTheSizeOnlyForAGEVOnAWeakPlant)
{
    // The empty size goes unnoticed here because tracks on a chemical engine are accepted without
    // comparing sizes.
    VehicleDesign d = sized("", kChemicalFuel, kTrackedFast);
    EXPECT_FALSE(ApplyMobilityLimit(d).any());
    // A slow GEV on the same engine depends on the size, so now the empty text has to be converted
    // and the call throws.
    d.Mobility = kGEVSlow;
    EXPECT_THROW(ApplyMobilityLimit(d), ConversionError);
}

TEST(ApplyArmourLimit, CapsByMobility)
{
    struct Case
    {
        const char* label;
        const char* size;
        int mobility;
        const char* armour;
        const char* capped;
    };
    // Aircraft are capped at size - 1 as well as at their own figure, and the smaller wins:
    // aerospace of size 3 gets min(3, 2) = 2, of size 9 min(3, 8) = 3. Boats are capped at size -
    // 2 with no floor at zero, so size 1 gives -1.
    const Case cases[] = {
        {"VTOL at 2", "5", kVTOLCombat, "4", "2"},
        {"VTOL transport at 2", "5", kVTOLTransport, "3", "2"},
        {"VTOL under its cap", "5", kVTOLCombat, "2", "2"},
        {"aerospace at 3, then size - 1", "3", kAerospace, "5", "2"},
        {"aerospace at 3", "9", kAerospace, "5", "3"},
        {"hydrofoil at size - 2", "3", kBoatHydrofoil, "4", "1"},
        {"boat of size 1 at -1", "1", kBoatConventional, "1", "-1"},
        {"boat already at -1", "1", kBoatConventional, "-1", "-1"},
        {"aircraft of size 1 at 0", "1", kVTOLCombat, "1", "0"},
        {"aircraft of size 2 at 1", "2", kVTOLCombat, "2", "1"},
        {"tracks carry any armour", "1", kTrackedFast, "9", "9"},
        {"leading zeros stay when under the cap", "9", kBoatConventional, "03", "03"},
    };
    for (const Case& c : cases) {
        VehicleDesign d = sized(c.size, kFusion, c.mobility);
        d.Armor = c.armour;
        const LimitChanges changes = ApplyArmourLimit(d);
        EXPECT_EQ(d.Armor, c.capped) << c.label;
        // The std::string makes this a comparison of characters; two const char* would compare
        // addresses. It compares texts and not numbers, so "03" rewritten as "3" would count as a
        // change.
        EXPECT_EQ(changes.Armor, std::string(c.armour) != c.capped) << c.label;
    }
}

TEST(ApplyArmourLimit, EmptyArmourIsAConversionErrorOnlyWhereTheArmourIsCapped)
{
    // Grav has no armour cap, so the empty text is not converted. The loop then reuses the design
    // with one mobility of each capped kind, and each of them has to read the armour.
    VehicleDesign d = sized("3", kFusion, kGrav);
    d.Armor = "";
    EXPECT_FALSE(ApplyArmourLimit(d).any());
    for (int mobility : {kVTOLCombat, kAerospace, kBoatConventional}) {
        d.Mobility = mobility;
        EXPECT_THROW(ApplyArmourLimit(d), ConversionError) << mobility;
    }
}

TEST(ApplyWeaponLimits, WeakPlantsCannotFeedLargeEnergyWeapons)
{
    struct Case
    {
        const char* label;
        int plant;
        const char* size;
        std::array<int, kWeaponSlots> before;
        std::array<int, kWeaponSlots> after;
    };
    // The limit covers the MDC and HEL families alone. A chemical engine feeds classes up to size
    // - 2: at size 4 that is 2, so MDC/3 and HEL/5 go while HVC/5 stays; at size 2 it is 0, so
    // even MDC/1 goes.
    const Case cases[] = {
        {"chemical, size 4: MDC and HEL up to class 2", kChemicalFuel, "4", {kMDC2, kHEL2, kMDC3, kHVC5, kHEL5},
            {kMDC2, kHEL2, 0, kHVC5, 0}},
        {"hydro, size 4: up to class 3", kHydroMagnetic, "4", {kMDC3, kMDC4, kHEL5, kHKP4, 0}, {kMDC3, 0, 0, kHKP4, 0}},
        {"chemical, size 2: no MDC or HEL at all", kChemicalFuel, "2", {kMDC2, kMDC1, kHEL1, kRFAC2, kDFFG2},
            {0, 0, 0, kRFAC2, kDFFG2}},
        {"chemical, size 2: the group runs from MDC/1 to HEL/5", kChemicalFuel, "2", {kHKP5, kMDC1, kHEL5, kDFFG1, 0},
            {kHKP5, 0, 0, kDFFG1, 0}},
        {"fusion feeds anything", kFusion, "1", {kHEL5, kMDC4, 0, 0, 0}, {kHEL5, kMDC4, 0, 0, 0}},
        {"no plant: no limit", kNoPlant, "1", {kHEL5, 0, 0, 0, 0}, {kHEL5, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Towed has no weapon limit to add, so whatever disappears is the plant's doing.
        VehicleDesign d = sized(c.size, c.plant, kTowed);
        arm(d, c.before);
        const LimitChanges changes = ApplyWeaponLimits(d, WeaponLimitSteps::PowerPlant);
        EXPECT_EQ(weaponsOf(d), c.after) << c.label;
        for (std::size_t k = 0; k < kWeaponSlots; ++k)
            EXPECT_EQ(changes.Weapons[k], c.before[k] != c.after[k]) << c.label << " slot " << k;
    }
}

TEST(ApplyWeaponLimits, BoatsAndAircraft)
{
    // A size-3 hydrofoil keeps weapons up to class 2.
    VehicleDesign boat = sized("3", kFusion, kBoatHydrofoil);
    // The limit is size - 1 = 2, so HVC/3 and SLAM/3 go and HEL/2 just fits. Fusion removes
    // nothing, which leaves the boat rule as the only cause.
    arm(boat, {kHVC3, kRFAC2, kSLAM3, kHEL2, kRFAC1});
    ApplyWeaponLimits(boat);
    EXPECT_EQ(weaponsOf(boat), (std::array {0, kRFAC2, 0, kHEL2, kRFAC1}));

    // A VTOL keeps weapons up to class 3, and those above class 1 only in fixed mounts.
    VehicleDesign vtol = sized("5", kFusion, kVTOLCombat);
    arm(vtol, {kHKP4, kRFAC2, kRFAC1, kHVC3, 0});
    // Fixed beforehand, so that the HVC/3 shows a weapon above class 1 that needs no change and
    // must not be reported as one.
    vtol.Weapons[3].Mount = kFixed;
    const LimitChanges changes = ApplyWeaponLimits(vtol);
    EXPECT_EQ(weaponsOf(vtol), (std::array {0, kRFAC2, kRFAC1, kHVC3, 0}));
    EXPECT_EQ(vtol.Weapons[1].Mount, kFixed);
    EXPECT_EQ(vtol.Weapons[2].Mount, 0); // an RFAC/1 keeps its turret
    EXPECT_EQ(changes.Weapons, (std::array {true, false, false, false, false}));
    // Slot 0 was emptied for its class and reports no mount change on top of that; slot 3 was
    // fixed already.
    EXPECT_EQ(changes.Mounts, (std::array {false, true, false, false, false}));

    // Steps apart: the plant step leaves a boat's weapons alone, the mobility step a weak plant's.
    VehicleDesign both = sized("3", kChemicalFuel, kBoatConventional);
    // Each weapon breaks just one rule. At size 3 the chemical engine feeds MDC up to class 1,
    // which MDC/2 exceeds, and the boat carries up to class 2, which HVC/3 exceeds.
    arm(both, {kMDC2, kHVC3, 0, 0, 0});
    ApplyWeaponLimits(both, WeaponLimitSteps::PowerPlant);
    EXPECT_EQ(weaponsOf(both), (std::array {0, kHVC3, 0, 0, 0})); // an MDC above class size - 2
    // The plant step has emptied slot 0, so the weapons are put back before the other step is
    // tried alone.
    arm(both, {kMDC2, kHVC3, 0, 0, 0});
    ApplyWeaponLimits(both, WeaponLimitSteps::Mobility);
    EXPECT_EQ(weaponsOf(both), (std::array {kMDC2, 0, 0, 0, 0})); // a weapon above class size - 1
}

TEST(LimitsForEvents, PowerPlantOrMobilityChosen)
{
    // A fusion VTOL of size 5 with armour 4: the armour becomes 2, the HKP/4 goes, the RFAC/2 is fixed.
    VehicleDesign d = sized("5", kFusion, kVTOLCombat);
    d.Armor = "4";
    arm(d, {kHKP4, kRFAC2, kRFAC1, 0, 0});
    const LimitChanges changes = ApplyLimitsFor(VehicleEvent::PowerPlantOrMobilityChosen, d);
    EXPECT_EQ(d.Armor, "2");
    EXPECT_EQ(weaponsOf(d), (std::array {0, kRFAC2, kRFAC1, 0, 0}));
    EXPECT_EQ(d.Weapons[1].Mount, kFixed);
    EXPECT_EQ(d.Weapons[2].Mount, 0);
    EXPECT_TRUE(changes.Armor && changes.Weapons[0] && changes.Mounts[1]);
    // A new armour or mobility cannot alter the size points, so the evaluation may resume at the
    // basic points, where the armour comes in.
    EXPECT_EQ(evaluationAfter(VehicleEvent::PowerPlantOrMobilityChosen), EvaluateFrom::BasicPoints);

    // A chemical engine on a GEV too large for it: back to towed, and its large HEL goes too.
    VehicleDesign gev = sized("4", kChemicalFuel, kGEVSlow);
    // At size 4 the engine feeds up to class 2: HEL/5 is over, MDC/2 is exactly on the limit. The
    // plant rule still applies once the vehicle is towed.
    arm(gev, {kHEL5, kMDC2, 0, 0, 0});
    ApplyLimitsFor(VehicleEvent::PowerPlantOrMobilityChosen, gev);
    EXPECT_EQ(gev.Mobility, kTowed);
    EXPECT_EQ(weaponsOf(gev), (std::array {0, kMDC2, 0, 0, 0}));
}

TEST(LimitsForEvents, PowerPlantOrMobilityChosenLimitsTheMobilityFirst)
{
    // A chemical engine cannot fly: the mobility goes back to towed before the armour and the aircraft
    // weapon limits look at it, so the armour, the HKP/4 and the turrets stay.
    VehicleDesign d = sized("5", kChemicalFuel, kVTOLCombat);
    d.Armor = "4";
    arm(d, {kHKP4, kRFAC2, 0, 0, 0});
    const LimitChanges changes = ApplyLimitsFor(VehicleEvent::PowerPlantOrMobilityChosen, d);
    EXPECT_EQ(d.Mobility, kTowed);
    EXPECT_EQ(d.Armor, "4");
    EXPECT_EQ(d.Weapons[0], (DesignWeaponSlot {kHKP4, 0}));
    EXPECT_EQ(d.Weapons[1], (DesignWeaponSlot {kRFAC2, 0}));
    // Comparing with a whole LimitChanges that has one flag set also proves that no armour, weapon
    // or mount was reported.
    LimitChanges mobilityOnly;
    mobilityOnly.Mobility = true;
    EXPECT_EQ(changes, mobilityOnly);

    // The armour comes before the boat's weapon limit: an empty armour box on a boat stops the event with
    // the weapon still aboard.
    VehicleDesign boat = sized("3", kFusion, kBoatConventional);
    boat.Armor = "";
    // A size-3 boat carries up to class 2, so the HVC/3 would be gone had the weapon limit run
    // before the exception.
    arm(boat, {kHVC3, 0, 0, 0, 0});
    EXPECT_THROW(ApplyLimitsFor(VehicleEvent::PowerPlantOrMobilityChosen, boat), ConversionError);
    EXPECT_EQ(weaponsOf(boat), (std::array {kHVC3, 0, 0, 0, 0}));
}

TEST(LimitsForEvents, SizeLeftAppliesOnlyTheArmourLimit)
{
    // A size-4 hydro GEV: choosing it removes the HEL/4 (above class 3) and keeps the MDC/3.
    VehicleDesign d = sized("4", kHydroMagnetic, kGEVSlow);
    arm(d, {kHEL4, kMDC3, 0, 0, 0});
    ApplyLimitsFor(VehicleEvent::PowerPlantOrMobilityChosen, d);
    ASSERT_EQ(weaponsOf(d), (std::array {0, kMDC3, 0, 0, 0}));
    // Raised to size 5 it keeps its mobility, and the HEL/4, which size 5 could feed, stays removed.
    d.Size = "5";
    // Copied after the size was changed, so the comparison covers everything the event itself
    // could have touched.
    VehicleDesign before = d;
    EXPECT_FALSE(ApplyLimitsFor(VehicleEvent::SizeLeft, d).any());
    EXPECT_EQ(d, before);
    // Lowered to size 2 it keeps the MDC/3: leaving the size box applies no weapon limit.
    d.Size = "2";
    before = d;
    EXPECT_FALSE(ApplyLimitsFor(VehicleEvent::SizeLeft, d).any());
    EXPECT_EQ(d, before);
    EXPECT_EQ(evaluationAfter(VehicleEvent::SizeLeft), EvaluateFrom::SizePoints);

    VehicleDesign boat = sized("2", kFusion, kBoatConventional);
    boat.Armor = "3";
    // The cap is 2 - 2 = 0, so armour 3 becomes "0".
    ApplyLimitsFor(VehicleEvent::SizeLeft, boat);
    EXPECT_EQ(boat.Armor, "0");
}

TEST(LimitsForEvents, ArmourSpecialArmourAndOtherInputs)
{
    VehicleDesign d = sized("4", kChemicalFuel, kAerospace); // stored that way: loading applies no limit
    d.Armor = "9";
    arm(d, {kMDC3, kHVC5, kRFAC2, 0, 0});
    // Each event gets its own copy of d; otherwise what one event corrected would hide what the
    // next one does.
    VehicleDesign untouched = d;
    EXPECT_FALSE(ApplyLimitsFor(VehicleEvent::SpecialArmourChosen, untouched).any());
    EXPECT_EQ(untouched, d);
    EXPECT_EQ(evaluationAfter(VehicleEvent::SpecialArmourChosen), EvaluateFrom::BasicPoints);

    VehicleDesign armour = d;
    ApplyLimitsFor(VehicleEvent::ArmourLeft, armour);
    // Both aircraft caps meet here: 3 for aerospace and 4 - 1 = 3 for the size.
    EXPECT_EQ(armour.Armor, "3");
    EXPECT_EQ(weaponsOf(armour), weaponsOf(d));
    EXPECT_EQ(evaluationAfter(VehicleEvent::ArmourLeft), EvaluateFrom::BasicPoints);

    VehicleDesign other = d;
    ApplyLimitsFor(VehicleEvent::OtherInputChanged, other);
    EXPECT_EQ(other.Armor, "9");
    EXPECT_EQ(other.Mobility, kAerospace);
    // MDC/3 falls to the chemical engine (4 - 2 = 2) although an aircraft could carry it, HVC/5 to
    // the aircraft limit of 3. RFAC/2 passes both and is only fixed. Armour and mobility stay,
    // since this event applies the weapon limits alone.
    EXPECT_EQ(weaponsOf(other), (std::array {0, 0, kRFAC2, 0, 0}));
    EXPECT_EQ(other.Weapons[2].Mount, kFixed);
    EXPECT_EQ(evaluationAfter(VehicleEvent::OtherInputChanged), EvaluateFrom::TotalPoints);
}

TEST(LimitsForEvents, LoadingAStoredDesignAppliesNoLimit)
{
    // Stored breaking every limit: an HEL/5 on a size-2 chemical engine, which cannot fly, armour 9 on an
    // aircraft, and turrets.
    VehicleRecord r;
    r.Size = "2";
    r.Armor = "9";
    r.PowerPlant = kChemicalFuel;
    r.Mobility = kVTOLCombat;
    r.Weapons[0] = {kHEL5, 0};
    r.Weapons[1] = {kRFAC2, 0};
    // Each value would be changed by some limit if one ran, so finding them all as stored shows
    // that none did.
    const VehicleDesign d = designFromRecord(r);
    EXPECT_EQ(d.Size, "2");
    EXPECT_EQ(d.Armor, "9");
    EXPECT_EQ(d.PowerPlant, kChemicalFuel);
    EXPECT_EQ(d.Mobility, kVTOLCombat);
    EXPECT_EQ(d.Weapons[0], (DesignWeaponSlot {kHEL5, 0}));
    EXPECT_EQ(d.Weapons[1], (DesignWeaponSlot {kRFAC2, 0}));
}
