#include "ships/ShipRecord.h"

#include <gtest/gtest.h>

using namespace zenthar::ships;

namespace {

// A ship record laid out by hand from the record's offset table.
ShipRecordBytes handLaidRecord()
{
    ShipRecordBytes b {};
    const char name[] = "Vigilant";
    b[0] = 8; // Name: length byte at 0, characters at 1..20
    for (int i = 0; i < 8; ++i)
        b[1 + i] = static_cast<std::uint8_t>(name[i]);
    b[21] = 1; // ShipType Carrier
    b[22] = 2; // ECM Area
    b[23] = 1; // Sensors Enhanced
    b[24] = 2; // Streamlining Full
    b[25] = 3; // DamageControl
    b[26] = 4; // WeaselRating
    b[27] = 5; // FireControl
    b[28] = 6; // Thrust
    b[29] = 7; // Screens
    b[30] = 8; // Minelayers
    b[31] = 9; // Armor
    b[32] = 10; // PDAF
    b[33] = 11; // ADAF
    // Fighter group 1 at 34..37, group 6 at 54..57: type, heavy, fast, long range.
    b[34] = 4;
    b[35] = 1;
    b[36] = 0;
    b[37] = 1;
    b[54] = 2;
    b[56] = 1;
    // Weapon line 1 at 58..60, line 10 at 85..87: weapon, arcs, amount.
    b[58] = 15;
    b[59] = 6;
    b[60] = 44;
    b[85] = 3;
    b[86] = 1;
    b[87] = 2;
    b[88] = 1; // Minesweeper
    b[89] = 0; // FTL
    b[90] = 1; // ReflexField
    b[91] = 1; // Cloak
    b[92] = 0x2C; // Mass 300 = 0x012C, little-endian
    b[93] = 0x01;
    b[94] = 0xFE; // Cost 65534 = 0xFFFE
    b[95] = 0xFF;
    return b;
}

ShipRecord sameShip()
{
    ShipRecord s;
    s.Name = "Vigilant";
    s.ShipType = 1;
    s.ECM = 2;
    s.Sensors = 1;
    s.Streamlining = 2;
    s.DamageControl = 3;
    s.WeaselRating = 4;
    s.FireControl = 5;
    s.Thrust = 6;
    s.Screens = 7;
    s.Minelayers = 8;
    s.Armor = 9;
    s.PDAF = 10;
    s.ADAF = 11;
    s.Fighters[0] = {4, true, false, true};
    s.Fighters[5] = {2, false, true, false};
    s.Weapons[0] = {15, 6, 44};
    s.Weapons[9] = {3, 1, 2};
    s.Minesweeper = true;
    s.ReflexField = true;
    s.Cloak = true;
    s.Mass = 300;
    s.Cost = 65534;
    return s;
}

} // namespace

TEST(ShipRecord, EncodesEveryFieldAtItsOffset)
{
    EXPECT_EQ(encodeShipRecord(sameShip()), handLaidRecord());
}

TEST(ShipRecord, DecodesEveryFieldFromItsOffset)
{
    EXPECT_EQ(decodeShipRecord(handLaidRecord()), sameShip());
}

TEST(ShipRecord, FlagsReadAnyNonZeroByteAsOnAndListBytesAreKept)
{
    ShipRecordBytes b = handLaidRecord();
    b[21] = 7; // names no hull type
    b[58] = 200; // names no weapon
    b[89] = 2; // FTL
    b[36] = 0x80; // Fast of group 1
    b[1 + 8] = 'X'; // a stale byte after the name's end is ignored
    const ShipRecord s = decodeShipRecord(b);
    EXPECT_EQ(s.ShipType, 7);
    EXPECT_EQ(s.Weapons[0].Weapon, 200);
    EXPECT_TRUE(s.FTL);
    EXPECT_TRUE(s.Fighters[0].Fast);
    EXPECT_EQ(s.Name, "Vigilant");
    // Written back, the flags are 0 or 1 and the list bytes stay.
    const ShipRecordBytes out = encodeShipRecord(s);
    EXPECT_EQ(out[21], 7);
    EXPECT_EQ(out[58], 200);
    EXPECT_EQ(out[89], 1);
    EXPECT_EQ(out[36], 1);
    EXPECT_EQ(out[9], 0);
}

TEST(ShipRecord, NameIsCutToTwentyCharactersWithAZeroTail)
{
    ShipRecord s;
    s.Name = "Imperial Dreadnought Mk";
    const ShipRecordBytes b = encodeShipRecord(s);
    EXPECT_EQ(b[0], 20);
    EXPECT_EQ(decodeShipRecord(b).Name, "Imperial Dreadnought");
    s.Name = "Ab";
    const ShipRecordBytes shorter = encodeShipRecord(s);
    for (int i = 3; i <= 20; ++i)
        EXPECT_EQ(shorter[i], 0) << i;
}

TEST(ShipRecord, NegativeMassKeepsItsSixteenBits)
{
    ShipRecord s;
    s.Mass = -2;
    const ShipRecordBytes b = encodeShipRecord(s);
    EXPECT_EQ(b[92], 0xFE);
    EXPECT_EQ(b[93], 0xFF);
    EXPECT_EQ(decodeShipRecord(b).Mass, -2);
}
