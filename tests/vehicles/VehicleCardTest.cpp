#include "vehicles/VehicleCard.h"

#include "records/Error.h"
#include "records/RecordFile.h"
#include "support/FailingFileSystem.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace zenthar::vehicles {
// A row as it reads on the card, in failure messages.
void PrintTo(const CardWeaponRow& row, std::ostream* out)
{
    *out << '[' << row.Weapon << " | " << row.Mount;
    for (const CardBand& band : row.Bands)
        *out << " | " << band.Range << ' ' << band.Die << ' ' << band.Chits;
    *out << ']';
}
} // namespace zenthar::vehicles

using namespace zenthar::vehicles;
using zenthar::ConversionError;
using zenthar::records::FileError;
using zenthar::records::FileErrorCause;
using zenthar::testing::FailingFileSystem;
using zenthar::testing::FileStep;
using zenthar::testing::TempDir;

namespace {

// Weapon and missile codes of the editor's lists.
constexpr int kRFAC1 = 1, kHVC5 = 5, kHKP4 = 7, kMDC3 = 11, kHEL2 = 15, kDFFG1 = 19, kSLAM5 = 26;
constexpr int kGMSL = 1, kGMSH = 2;
constexpr int kTurret = 0, kFixed = 1;
constexpr int kBasic = 0, kEnhanced = 1, kSuperior = 2;

// A ground weapons file whose entry i tells where it came from: ranges "<i>", "<i>m", "<i>l" and chits
// "C<i>", "M<i>", "L<i>". The HEL/2 entry has a close band only, as in the game data. The HVC/5 entry has
// no long band here, although the game data gives it 40": a weapon that reaches medium range but not long.
// The missile entries keep a medium band here, to show that a missile rolls no die there whatever the file
// says.
GroundWeaponEntry fixtureEntry(std::uint32_t i)
{
    const std::string n = std::to_string(i);
    GroundWeaponEntry entry {n, n + "m", n + "l", "C" + n, "M" + n, "L" + n};
    if (i == kHVC5)
        entry.LongRange.clear();
    if (i == kHEL2)
        entry.MediumRange.clear(), entry.LongRange.clear();
    return entry;
}

void writeWeaponsFile(const std::string& path, std::uint32_t records)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::uint32_t i = 0; i < records; ++i) {
        const GroundWeaponRecordBytes bytes = encodeGroundWeaponEntry(fixtureEntry(i));
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
}

// The row a weapon from fixture entry i prints, with the dice of its bands.
CardWeaponRow rowOf(std::string weapon, std::string mount, std::uint32_t i, std::array<std::string, 3> dice)
{
    const GroundWeaponEntry e = fixtureEntry(i);
    return {std::move(weapon), std::move(mount),
        {{{e.CloseRange, dice[0], e.CloseChits}, {e.MediumRange, dice[1], e.MediumChits},
            {e.LongRange, dice[2], e.LongChits}}}};
}

class VehicleCardFill : public ::testing::Test
{
protected:
    TempDir dir;
    std::string weaponsFile = dir.file("TK_WPNS.DAT");
    FailingFileSystem fileSystem; // the machine's files, with the opens counted

    VehicleCard fill(const VehicleDesign& design, const TVehicleStats& shown = {})
    {
        VehicleCard card;
        fillVehicleCard(card, "Warhound", design, shown, weaponsFile, fileSystem);
        return card;
    }
};

TEST(VehicleCardArmor, FrontAndSideWithTheSpecialArmourSuffix)
{
    const struct
    {
        const char* armor;
        int special;
        const char* text;
    } cases[] = {
        {"3", 2, "Front:  3R     Side:  2R"}, {"3", 1, "Front:  3A     Side:  2A"}, {"5", 0, "Front:  5     Side:  4"},
        {"1", 0, "Front:  1     Side:  0"},
        // Below one level the side keeps no armour rather than a negative one.
        {"0", 2, "Front:  0R     Side:  0R"}, {"-1", 0, "Front:  -1     Side:  0"}, // a size-1 boat capped at size - 2
        {"03", 0, "Front:  03     Side:  2"}, // the front as typed, the side as a number
        {"2", -1, "Front:  2     Side:  1"}, // no special armour chosen
        // An emptied armour box is no armour, as the points count it.
        {"", 0, "Front:  0     Side:  0"}, {"", 1, "Front:  0A     Side:  0A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cardArmorText(c.armor, c.special), c.text) << c.armor << " " << c.special;

    try {
        cardArmorText("x", 0);
        ADD_FAILURE() << "a letter in the armour box prints";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), "'x' is not a valid integer value");
    }
}

TEST_F(VehicleCardFill, StatisticsComeFromTheControlsAndTheFiguresAsShown)
{
    VehicleDesign design;
    design.Size = "4";
    design.Armor = "3";
    design.SpecialArmor = 2;
    design.APSW = "2";
    design.Stealth = "1";
    design.Mobility = 5; // "GEV, Slow"
    design.FireControl = kSuperior;
    design.ECM = 2;
    design.PDS = 1;
    design.MedEvac = design.Bridge = design.LAD = design.APFC = true;
    design.CargoLarge = true; // not on the card
    // The figures last shown, which need not be the design's own: an edit whose evaluation failed leaves
    // the earlier figures standing, and the card prints what the editor shows.
    TVehicleStats shown;
    shown.TotalPoints.Hundredths = 48990;
    shown.Speed = "12\"";
    shown.TargetSignature = 7;
    shown.DefendingDie = "D4";

    const VehicleCard card = fill(design, shown);
    EXPECT_EQ(card.Name, "Warhound");
    EXPECT_EQ(card.Mobility, "GEV, Slow");
    EXPECT_EQ(card.Size, "4");
    EXPECT_EQ(card.APSW, "2");
    EXPECT_EQ(card.FireCon, "Superior");
    EXPECT_EQ(card.BasicSignature, "7");
    EXPECT_EQ(card.Stealth, "1");
    EXPECT_EQ(card.Move, "12\"");
    EXPECT_EQ(card.TargetDie, "D4");
    EXPECT_EQ(card.Points, "489");
    EXPECT_EQ(card.ECM, "Enhanced");
    EXPECT_EQ(card.ECMDie, "D8");
    EXPECT_EQ(card.PDS, "Basic");
    EXPECT_EQ(card.PDSDie, "D6");
    EXPECT_EQ(card.Armor, "Front:  3R     Side:  2R");

    EXPECT_TRUE(card.MedEvac && card.Bridge && card.LAD && card.APFC);
    for (const CardWeaponRow& row : card.Weapons)
        EXPECT_EQ(row, CardWeaponRow {});
    EXPECT_EQ(fileSystem.count(FileStep::Open), 0) << "a vehicle without weapons never opens the weapons file";
}

TEST_F(VehicleCardFill, EveryCapabilityTickReachesItsOwnBox)
{
    bool VehicleDesign::*const designTicks[]
        = {&VehicleDesign::ArtilleryObserver, &VehicleDesign::GeneralEngineering, &VehicleDesign::RepairRecovery,
            &VehicleDesign::Command, &VehicleDesign::Amphibious, &VehicleDesign::MedEvac, &VehicleDesign::Minelayer,
            &VehicleDesign::Bridge, &VehicleDesign::Backups, &VehicleDesign::LAD, &VehicleDesign::APFC};
    bool VehicleCard::*const cardTicks[] = {&VehicleCard::ArtilleryObserver, &VehicleCard::GeneralEngineering,
        &VehicleCard::RepairRecovery, &VehicleCard::Command, &VehicleCard::Amphibious, &VehicleCard::MedEvac,
        &VehicleCard::Minelayer, &VehicleCard::Bridge, &VehicleCard::Backups, &VehicleCard::LAD, &VehicleCard::APFC};
    for (std::size_t i = 0; i < std::size(designTicks); ++i) {
        VehicleDesign design;
        design.*designTicks[i] = true;
        const VehicleCard card = fill(design);
        for (std::size_t j = 0; j < std::size(cardTicks); ++j)
            EXPECT_EQ(card.*cardTicks[j], i == j) << "design tick " << i << ", card box " << j;
    }
}

TEST_F(VehicleCardFill, DefenceDiceByLevel)
{
    const struct
    {
        int level;
        const char* name;
        const char* ecmDie;
        const char* pdsDie;
    } cases[] = {
        {0, "None", "D4", ""}, // no ECM still rolls a D4; no point defence rolls nothing
        {1, "Basic", "D6", "D6"}, {2, "Enhanced", "D8", "D8"}, {3, "Superior", "D10", "D10"},
        {-1, "", "D4", ""}, // nothing chosen counts as "None"
    };
    for (const auto& c : cases) {
        VehicleDesign design;
        design.ECM = design.PDS = c.level;
        const VehicleCard card = fill(design);
        EXPECT_EQ(card.ECM, c.name);
        EXPECT_EQ(card.ECMDie, c.ecmDie) << c.level;
        EXPECT_EQ(card.PDS, c.name);
        EXPECT_EQ(card.PDSDie, c.pdsDie) << c.level;
    }
}

TEST_F(VehicleCardFill, WeaponRowsInSlotOrderFromTheirEntries)
{
    writeWeaponsFile(weaponsFile, 29);
    const std::array<std::string, 3> basic {"D8", "D6", "D4"}, enhanced {"D10", "D8", "D6"},
        superior {"D12", "D10", "D8"};

    const struct
    {
        const char* what;
        std::array<DesignWeaponSlot, 5> weapons;
        std::array<DesignMissileSlot, 5> missiles;
        int fireControl;
        std::vector<CardWeaponRow> rows;
    } cases[] = {
        {"weapons in slots 2 and 4 take rows 1 and 2", {{{}, {kHKP4, kFixed}, {}, {kRFAC1, kTurret}, {}}}, {}, kBasic,
            {rowOf("HKP/4", "Fixed", 7, basic), rowOf("RFAC/1", "Turret", 1, basic)}},
        {"four weapons and three missiles: the first missile takes row 5, the others are left off",
            {{{kRFAC1, kTurret}, {kMDC3, kFixed}, {}, {kDFFG1, kTurret}, {kSLAM5, kFixed}}},
            {{{kGMSH, kEnhanced}, {}, {kGMSL, kBasic}, {kGMSL, kSuperior}, {}}}, kEnhanced,
            {rowOf("RFAC/1", "Turret", 1, enhanced), rowOf("MDC/3", "Fixed", 11, enhanced),
                rowOf("DFFG/1", "Turret", 19, enhanced), rowOf("SLAM/5", "Fixed", 26, enhanced),
                rowOf("GMS/H", "Turret", 28, {"D8", "", ""})}},
        {"a missile rolls its guidance die at close range only, whatever the fire control", {},
            {{{}, {kGMSL, kSuperior}, {}, {}, {kGMSH, kBasic}}}, kSuperior,
            {rowOf("GMS/L", "Turret", 27, {"D10", "", ""}), rowOf("GMS/H", "Turret", 28, {"D6", "", ""})}},
        {"no die in a band the weapon does not reach", {{{kHVC5, kTurret}, {kHEL2, kFixed}}}, {}, kSuperior,
            {rowOf("HVC/5", "Turret", kHVC5, {"D12", "D10", ""}), rowOf("HEL/2", "Fixed", kHEL2, {"D12", "", ""})}},
        {"five weapons fill the card: the missile is left off",
            {{{kRFAC1, kTurret}, {kRFAC1, kTurret}, {kRFAC1, kTurret}, {kRFAC1, kTurret}, {kHKP4, kTurret}}},
            {{{kGMSL, kBasic}}}, kSuperior,
            {rowOf("RFAC/1", "Turret", 1, superior), rowOf("RFAC/1", "Turret", 1, superior),
                rowOf("RFAC/1", "Turret", 1, superior), rowOf("RFAC/1", "Turret", 1, superior),
                rowOf("HKP/4", "Turret", 7, superior)}},
        {"a list with nothing chosen: no mount text, and the fire control and guidance count as Basic", {{{kHKP4, -1}}},
            {{{kGMSL, -1}}}, -1, {rowOf("HKP/4", "", 7, basic), rowOf("GMS/L", "Turret", 27, {"D6", "", ""})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleDesign design;
        design.Weapons = c.weapons;
        design.Missiles = c.missiles;
        design.FireControl = c.fireControl;
        const int opensBefore = fileSystem.count(FileStep::Open);
        const VehicleCard card = fill(design);
        for (std::size_t r = 0; r < kCardWeaponRows; ++r)
            EXPECT_EQ(card.Weapons[r], r < c.rows.size() ? c.rows[r] : CardWeaponRow {}) << "row " << r + 1;
        EXPECT_EQ(fileSystem.count(FileStep::Open) - opensBefore, static_cast<int>(c.rows.size()))
            << "one lookup per printed row, none for the rows left off";
    }
}

TEST_F(VehicleCardFill, AWeaponsFileFailureKeepsWhatWasFilled)
{
    VehicleDesign design;
    design.Weapons = {{{kRFAC1, kTurret}, {kHKP4, kFixed}, {kSLAM5, kTurret}}};
    design.Missiles[0] = {kGMSL, kBasic};
    design.Backups = true;

    const struct
    {
        const char* what;
        std::uint32_t records; // 0: no file
        FileErrorCause cause;
        std::size_t rowsComplete;
    } cases[] = {
        {"no file", 0, FileErrorCause::FileNotFound, 0},
        // Entries 0..9: the RFAC/1 and the HKP/4 are read, the SLAM/5 (26) is past the end.
        {"a short file", 10, FileErrorCause::ReadBeyondEnd, 2},
        {"a file without the missile entries", 27, FileErrorCause::ReadBeyondEnd, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(weaponsFile);
        if (c.records > 0)
            writeWeaponsFile(weaponsFile, c.records);
        VehicleCard card;
        try {
            fillVehicleCard(card, "Warhound", design, {}, weaponsFile, fileSystem);
            ADD_FAILURE() << "the fill went through";
        } catch (const FileError& e) {
            EXPECT_EQ(e.cause(), c.cause);
        }
        EXPECT_EQ(card.Name, "Warhound");
        EXPECT_EQ(card.Armor, "Front:  1     Side:  0");
        EXPECT_TRUE(card.Backups);
        const CardWeaponRow all[]
            = {rowOf("RFAC/1", "Turret", 1, {"D8", "D6", "D4"}), rowOf("HKP/4", "Fixed", 7, {"D8", "D6", "D4"}),
                rowOf("SLAM/5", "Turret", 26, {"D8", "D6", "D4"}), rowOf("GMS/L", "Turret", 27, {"D6", "", ""})};
        for (std::size_t r = 0; r < c.rowsComplete; ++r)
            EXPECT_EQ(card.Weapons[r], all[r]) << "row " << r + 1;
        // The row that failed names its weapon and mount and nothing of the file; the rows after it are empty.
        const CardWeaponRow failed {all[c.rowsComplete].Weapon, all[c.rowsComplete].Mount, {}};
        EXPECT_EQ(card.Weapons[c.rowsComplete], failed);
        for (std::size_t r = c.rowsComplete + 1; r < kCardWeaponRows; ++r)
            EXPECT_EQ(card.Weapons[r], CardWeaponRow {}) << "row " << r + 1;
    }
}

TEST_F(VehicleCardFill, AnArmourTextThatIsNoNumberStopsBeforeTheTicksAndRows)
{
    writeWeaponsFile(weaponsFile, 29);
    VehicleDesign design;
    design.Armor = "x"; // a stored text no box would take (an empty one is armour 0)
    design.PDS = 3;
    design.Command = true;
    design.Weapons[0] = {kRFAC1, kTurret};
    VehicleCard card;
    EXPECT_THROW(fillVehicleCard(card, "Warhound", design, {}, weaponsFile, fileSystem), ConversionError);
    EXPECT_EQ(card.PDSDie, "D10");
    EXPECT_EQ(card.Armor, "");
    EXPECT_FALSE(card.Command);
    EXPECT_EQ(card.Weapons[0], CardWeaponRow {});
    EXPECT_EQ(fileSystem.count(FileStep::Open), 0);
}

} // namespace
