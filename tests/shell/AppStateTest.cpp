/*
 * Pins down the state the program starts with and the rule by which a tool may open: a file name
 * other than "*" counts as a chosen file.
 */
#include "shell/AppState.h"

#include <gtest/gtest.h>

using namespace zenthar::shell;

TEST(AppState, StartsWithNothingSelectedAndEveryRuleOff)
{
    const AppState s;
    EXPECT_EQ(s.ShipFileName, "*");
    EXPECT_EQ(s.VehicleFileName, "*");
    EXPECT_EQ(s.InfantryFileName, "*");
    EXPECT_EQ(s.DataDirectory, "");
    EXPECT_EQ(s.Faction, Faction::None);
    EXPECT_EQ(s.PrintColor, 0u);
    // The options are joined with "or", so a single one that starts switched on fails the check.
    EXPECT_EQ(s.CurrentTool, Tool::None);
    EXPECT_FALSE(s.Options.OptBeam || s.Options.OptXantor || s.Options.OptMass18 || s.Options.OptMass36
        || s.Options.OptExtraArmor);
}

TEST(AppState, PreconditionsTestOnlyTheirOwnFileAgainstTheStarExactly)
{
    struct Case
    {
        const char* ship;
        const char* vehicle;
        bool shipOk;
        bool vehicleOk;
    };
    // The name "**" shows that the whole string is compared, not its first character. The second
    // and third cases show that neither file stands in for the other.
    const Case cases[] = {
        {"*", "*", false, false}, {"/data/FLEET.ZR2", "*", true, false}, {"*", "/data/ARMY.TK2", false, true},
        {"", "**", true, true}, // an empty name (OK with nothing highlighted) is not "no file"
    };
    for (const Case& c : cases) {
        AppState s;
        s.ShipFileName = c.ship;
        s.VehicleFileName = c.vehicle;
        s.Faction = Faction::Xantor; // plays no part
        EXPECT_TRUE(preconditionHolds(s, Needs::Nothing));
        EXPECT_EQ(preconditionHolds(s, Needs::ShipFile), c.shipOk) << c.ship;
        EXPECT_EQ(preconditionHolds(s, Needs::VehicleFile), c.vehicleOk) << c.vehicle;
    }
}
