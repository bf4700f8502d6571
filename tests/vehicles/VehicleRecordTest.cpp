#include "vehicles/VehicleRecord.h"

#include <gtest/gtest.h>

using namespace zenthar::vehicles;

namespace {

void putText(VehicleRecordBytes& b, std::size_t at, const std::string& text)
{
    b[at] = static_cast<std::uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        b[at + 1 + i] = static_cast<std::uint8_t>(text[i]);
}

// A vehicle record laid out by hand from the record's offset table.
VehicleRecordBytes handLaidRecord()
{
    VehicleRecordBytes b {};
    putText(b, 0, "Warhound"); // Name: short string of 20 at 0..20
    putText(b, 21, "4"); // Size: short string of 255 at 21..276
    putText(b, 277, "03"); // Armor at 277..532, leading zero as typed
    putText(b, 533, "2"); // APSW at 533..788
    putText(b, 789, ""); // DFOPods at 789..1044, emptied by the user
    putText(b, 1045, "1"); // Stealth at 1045..1300
    // The nine list codes, no two alike, so that a code laid at another's byte shows. The last five are
    // past the end of their lists: the record keeps any byte.
    b[1301] = 1; // SpecialArmor Ablative
    b[1302] = 3; // PowerPlant Fusion Generation Plant
    b[1303] = 5; // Mobility GEV, Slow
    b[1304] = 2; // FireControl Superior
    b[1305] = 4; // Artillery
    b[1306] = 6; // Radar
    b[1307] = 7; // ADS
    b[1308] = 8; // PDS
    b[1309] = 9; // ECM
    b[1310] = 1; // APFC
    b[1312] = 1; // ArtilleryObserver
    b[1316] = 1; // CargoLarge
    b[1318] = 1; // Amphibious
    b[1322] = 1; // Backups
    b[1323] = 11; // weapon slot 1: MDC/3, Fixed
    b[1324] = 1;
    b[1331] = 26; // weapon slot 5: SLAM/5, Turret
    b[1333] = 2; // missile slot 1: GMS/H, Enhanced
    b[1334] = 1;
    b[1341] = 1; // missile slot 5: GMS/L, Superior
    b[1342] = 2;
    b[1343] = 0xA5; // the reserved bytes
    b[1344] = 0x5A;
    return b;
}

VehicleRecord sameVehicle()
{
    VehicleRecord v;
    v.Name = "Warhound";
    v.Size = "4";
    v.Armor = "03";
    v.APSW = "2";
    v.DFOPods = "";
    v.Stealth = "1";
    v.SpecialArmor = 1;
    v.PowerPlant = 3;
    v.Mobility = 5;
    v.FireControl = 2;
    v.Artillery = 4;
    v.Radar = 6;
    v.ADS = 7;
    v.PDS = 8;
    v.ECM = 9;
    v.APFC = true;
    v.ArtilleryObserver = true;
    v.CargoLarge = true;
    v.Amphibious = true;
    v.Backups = true;
    v.Weapons[0] = {11, 1};
    v.Weapons[4] = {26, 0};
    v.Missiles[0] = {2, 1};
    v.Missiles[4] = {1, 2};
    v.Reserved = {0xA5, 0x5A};
    return v;
}

} // namespace

TEST(VehicleRecord, EncodesEveryFieldAtItsOffset)
{
    EXPECT_EQ(encodeVehicleRecord(sameVehicle()), handLaidRecord());
}

TEST(VehicleRecord, DecodesEveryFieldFromItsOffset)
{
    EXPECT_EQ(decodeVehicleRecord(handLaidRecord()), sameVehicle());
    EXPECT_EQ(vehicleNameOf(handLaidRecord()), "Warhound");
}

TEST(VehicleRecord, EachFlagHasItsOwnByte)
{
    // One flag at a time, so that two flags swapped in the layout cannot pass.
    bool VehicleRecord::*const flags[] = {&VehicleRecord::APFC, &VehicleRecord::LAD, &VehicleRecord::ArtilleryObserver,
        &VehicleRecord::GeneralEngineering, &VehicleRecord::RepairRecovery, &VehicleRecord::CargoSmall,
        &VehicleRecord::CargoLarge, &VehicleRecord::Command, &VehicleRecord::Amphibious, &VehicleRecord::MedEvac,
        &VehicleRecord::Minelayer, &VehicleRecord::Bridge, &VehicleRecord::Backups};
    for (std::size_t i = 0; i < std::size(flags); ++i) {
        VehicleRecord v;
        v.*flags[i] = true;
        const VehicleRecordBytes b = encodeVehicleRecord(v);
        for (std::size_t at = 1310; at < 1323; ++at)
            EXPECT_EQ(b[at], at == 1310 + i ? 1 : 0) << "flag " << i << " byte " << at;
    }
}

TEST(VehicleRecord, FlagsReadAnyNonZeroByteAsOnAndCodesAreKept)
{
    VehicleRecordBytes b = handLaidRecord();
    b[1302] = 255; // no power plant chosen
    b[1303] = 40; // names no mobility type
    b[1324] = 9; // names no mount
    b[1311] = 0x80; // LAD
    b[1 + 8] = 'X'; // a stale byte after the name's end is ignored
    b[21 + 2] = '7'; // and after the size's end
    const VehicleRecord v = decodeVehicleRecord(b);
    EXPECT_EQ(v.PowerPlant, 255);
    EXPECT_EQ(v.Mobility, 40);
    EXPECT_EQ(v.Weapons[0].Mount, 9);
    EXPECT_TRUE(v.LAD);
    EXPECT_EQ(v.Name, "Warhound");
    EXPECT_EQ(v.Size, "4");
    // Written back, the flag is 1, the codes stay and the tails are zeros.
    const VehicleRecordBytes out = encodeVehicleRecord(v);
    EXPECT_EQ(out[1302], 255);
    EXPECT_EQ(out[1303], 40);
    EXPECT_EQ(out[1324], 9);
    EXPECT_EQ(out[1311], 1);
    EXPECT_EQ(out[9], 0);
    EXPECT_EQ(out[23], 0);
}

TEST(VehicleRecord, TextsAreCutToTheirFields)
{
    VehicleRecord v;
    v.Name = "Heavy Assault Gun Carrier"; // 25 characters
    v.Stealth = std::string(300, '9');
    const VehicleRecordBytes b = encodeVehicleRecord(v);
    EXPECT_EQ(b[0], 20);
    EXPECT_EQ(b[1045], 255);
    EXPECT_EQ(b[1301], 0); // the cut text stays inside its own field
    const VehicleRecord back = decodeVehicleRecord(b);
    EXPECT_EQ(back.Name, "Heavy Assault Gun Ca");
    EXPECT_EQ(back.Stealth, std::string(255, '9'));
}
