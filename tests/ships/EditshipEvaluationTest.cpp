#include "EditshipTest.h"

using namespace zenthar::shell;
using namespace zenthar::ships;
using namespace zenthar::testing;

// The ship editor: loading a class, the limits and the evaluation each edit runs.
namespace {

TEST_F(EditshipTest, LoadShowsTheStoredValuesAndRecomputedFigures)
{
    ShipRecord odd = named("Odd");
    odd.ShipType = 7; // names no hull type
    odd.Minesweeper = true;
    odd.Fighters[0] = {3, true, false, false};
    writeShips({valiant(), trader(), odd});
    open();

    pick("cboShip", "Valiant");
    EXPECT_EQ(choice("cboShip"), "Valiant");
    EXPECT_EQ(choice("cboType"), "Warship");
    EXPECT_EQ(choice("tbWeapon1"), "A Battery");
    EXPECT_EQ(text("tbArc1"), "3");
    EXPECT_EQ(text("tbAmt1"), "2");
    EXPECT_EQ(text("tbScreens"), "1");
    EXPECT_EQ(text("tbThrust"), "4");
    EXPECT_TRUE(check("cbFTL")->isChecked());
    EXPECT_EQ(figures(), (Figures {"Escort", "18", "9", "9", "0", "123"}));

    pick("cboShip", "Trader");
    EXPECT_EQ(choice("cboType"), "Merchant");
    EXPECT_EQ(choice("tbWeapon1"), "C Battery");
    EXPECT_EQ(text("tbPDAF"), "1");
    EXPECT_FALSE(check("cbFTL")->isChecked());
    EXPECT_EQ(figures(), (Figures {"Merchant", "13", "2", "2", "0", "53"}));
    // The type limits ran: a merchant's military systems are closed.
    EXPECT_FALSE(combo("cboECM")->isEnabled());
    EXPECT_FALSE(combo("cboFighter1")->isEnabled());

    pick("cboShip", "Odd");
    EXPECT_EQ(combo("cboType")->currentIndex(), -1);
    EXPECT_TRUE(check("cbMinesweeper")->isChecked());
    EXPECT_EQ(choice("cboFighter1"), "Attack");
    EXPECT_TRUE(check("cbHeavy1")->isChecked());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EditshipTest, LeavingTheTypeListAfterMerchantStripsTheMilitarySystems)
{
    writeShips({});
    open();
    pick("cboECM", "Individual");
    pick("cboSensors", "Superior");
    enter("tbMinelayers", "2");
    enter("tbScreens", "3");
    enter("tbWeaselRating", "1");
    enter("tbFireControl", "2");
    enter("tbADAF", "1");
    pick("cboFighter1", "Attack");
    toggle("cbFast1");
    toggle("cbReflex");
    ASSERT_TRUE(check("cbFast1")->isChecked());
    ASSERT_TRUE(check("cbReflex")->isChecked());

    // Picking the entry only evaluates; the hull's limits wait until the list is left.
    pick("cboType", "Merchant");
    EXPECT_EQ(text("tbMinelayers"), "2");
    EXPECT_TRUE(box("tbMinelayers")->isEnabled());
    EXPECT_EQ(text("tbClass"), "Merchant");
    leave();

    for (const char* name : {"tbMinelayers", "tbADAF", "tbWeaselRating"}) {
        EXPECT_EQ(text(name), "0") << name;
        EXPECT_FALSE(box(name)->isEnabled()) << name;
    }
    EXPECT_EQ(text("tbFireControl"), "1");
    EXPECT_FALSE(box("tbFireControl")->isEnabled());
    EXPECT_EQ(text("tbScreens"), "1");
    EXPECT_TRUE(box("tbScreens")->isEnabled());
    EXPECT_EQ(choice("cboECM"), "None");
    EXPECT_EQ(choice("cboSensors"), "Basic");
    EXPECT_EQ(choice("cboFighter1"), "None");
    for (const char* name : {"cboECM", "cboSensors", "cboFighter1", "cboFighter6"})
        EXPECT_FALSE(combo(name)->isEnabled()) << name;
    for (const char* name : {"cbMinesweeper", "cbReflex", "cbCloak", "cbHeavy1", "cbFast1", "cbLR6"}) {
        EXPECT_FALSE(check(name)->isChecked()) << name;
        EXPECT_FALSE(check(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(box("tbPDAF")->isEnabled());
    EXPECT_TRUE(check("cbFTL")->isEnabled());
    // The warship's systems had raised the damage control to 3, which the merchant keeps. One screen with
    // FTL drive: capacity 3, mass 30, cost 25 + 45 hull + 30 drive + 10 for damage control above 2.
    EXPECT_EQ(text("tbDamageControl"), "3");
    EXPECT_EQ(figures(), (Figures {"Merchant", "30", "3", "3", "0", "110"}));

    // Worked on with no class current, the merchant is kept by Add as the start of the new class.
    click("pbAdd");
    EXPECT_EQ(choice("cboType"), "Merchant");
    EXPECT_EQ(figures(), (Figures {"Merchant", "30", "3", "3", "0", "110"}));
    typeText(combo("cboShip")->lineEdit(), QStringLiteral("Hauler"));
    click("pbSave");
    ASSERT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(stored(1).ShipType, 2);

    // A new design in place of the class saved keeps the merchant's closed controls until the type
    // limits run again.
    click("pbAdd");
    EXPECT_EQ(choice("cboType"), "Warship");
    EXPECT_FALSE(combo("cboECM")->isEnabled());
    combo("cboType")->setFocus();
    leave();
    EXPECT_TRUE(combo("cboECM")->isEnabled());
}

TEST_F(EditshipTest, LeavingABoxOrPickingAWeaponLimitsArcsAndScreens)
{
    ShipRecord heavy = named("Heavy");
    heavy.Screens = 7; // loading does not limit the screens
    writeShips({heavy});
    struct Case
    {
        const char* what;
        std::function<void()> act;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"screens left on a warship", [this] { enter("tbScreens", "5"); }, "tbScreens", "3"},
        {"extra armour left with 7 screens",
            [this] {
                pick("cboShip", "Heavy");
                EXPECT_EQ(text("tbScreens"), "7");
                enter("tbArmor", "0");
            },
            "tbScreens", "3"},
        {"3 arcs left on a needle beam",
            [this] {
                pick("tbWeapon2", "Needle Beam");
                enter("tbArc2", "3");
            },
            "tbArc2", "1"},
        {"None picked in a line with 3 arcs",
            [this] {
                pick("tbWeapon4", "A Battery");
                enter("tbArc4", "3");
                EXPECT_EQ(text("tbArc4"), "3");
                pick("tbWeapon4", "None");
            },
            "tbArc4", "0"},
        {"B Battery picked in a line with 2 arcs",
            [this] {
                pick("tbWeapon3", "A Battery");
                enter("tbArc3", "2");
                pick("tbWeapon3", "B Battery");
            },
            "tbArc3", "2"},
    };
    for (const Case& c : cases) {
        open();
        c.act();
        EXPECT_EQ(text(c.name), c.text) << c.what;
    }
}

TEST_F(EditshipTest, EveryEvaluationReadsTheOptionalRulesAfresh)
{
    writeShips({});
    open();
    state.Options.OptExtraArmor = true;
    enter("tbArmor", "4");
    // Four damage boxes: capacity 4, mass 8, cost 8 armour + 16 hull + 8 drive.
    EXPECT_EQ(figures(), (Figures {"Escort", "8", "4", "4", "0", "32"}));

    state.Options.OptExtraArmor = false;
    enter("tbArmor", "4");
    EXPECT_EQ(text("tbArmor"), "0");
    EXPECT_EQ(figures(), (Figures {"Escort", "0", "0", "0", "0", "0"}));
}

TEST_F(EditshipTest, ADesignWhoseFiguresWrappedIsShownAsComputedAndNotSaved)
{
    // Seven lines of 255 Wave Guns of mass 10: capacity 17850, whose double 35700 is past the 16-bit
    // range: the mass shows as 35700 - 65536 = -29836.
    ShipRecord huge = named("Huge");
    for (std::size_t k = 0; k < 7; ++k)
        huge.Weapons[k] = {8, 1, 255};
    writeShips({huge});
    open();
    EXPECT_EQ(text("tbCapacity"), "17850");
    EXPECT_EQ(text("tbMass"), "-29836");
    const std::string before = fileBytes();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("Values this large cannot be saved.")}));
    EXPECT_EQ(fileBytes(), before);

    // A count above 255 is named first, and the save check before either.
    messages.clear();
    enter("tbAmt8", "256");
    click("pbSave");
    pick("tbWeapon9", "Nova Cannon");
    enter("tbAmt9", "1");
    click("pbSave");
    EXPECT_EQ(messages.texts(),
        (QStringList {"Values above 255 cannot be saved.", "Ships of this class may not carry Nova Cannons."}));
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(EditshipTest, AnAccessKeySaveRunsTheLeaveActionOfTheFocusedBoxFirst)
{
    writeShips({valiant()});
    open();
    pick("cboShip", "Valiant");
    typeInto("tbThrust", "8");
    EXPECT_EQ(text("tbCost"), "123");
    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.messages().empty(); }));
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    // Thrust 8 on mass 18 costs 36 where thrust 4 cost 18.
    EXPECT_EQ(text("tbCost"), "141");
    EXPECT_EQ(stored(1).Thrust, 8);
    EXPECT_EQ(stored(1).Cost, 141);
}

TEST_F(EditshipTest, EveryEditEventReevaluatesTheDesign)
{
    writeShips({patrol()});
    struct Case
    {
        const char* control;
        std::function<void()> act;
        Figures expected;
    };
    // Each from the patrol ship as loaded: Cruiser, mass 20, capacity 10, cost 110.
    const Case cases[] = {
        // Area ECM: 3 more capacity, 30 points.
        {"cboECM", [this] { pick("cboECM", "Area"); }, {"Cruiser", "26", "13", "13", "0", "164"}},
        // Superior sensors: 2 more capacity, 30 points.
        {"cboSensors", [this] { pick("cboSensors", "Superior"); }, {"Cruiser", "24", "12", "12", "0", "156"}},
        // Full streamlining: half the hull cost of 40.
        {"cboStreamlining", [this] { pick("cboStreamlining", "Full"); }, {"Cruiser", "20", "10", "10", "0", "130"}},
        // A Torpedo group costs 38 where a Multi-Role one costs 20.
        {"cboFighter1", [this] { pick("cboFighter1", "Torpedo"); }, {"Cruiser", "20", "10", "10", "0", "128"}},
        // A second group: 6 more capacity, 20 points.
        {"cboFighter6", [this] { pick("cboFighter6", "Interceptor"); }, {"Cruiser", "32", "16", "16", "0", "178"}},
        // A minesweeper: 5 more capacity, 20 points.
        {"cbMinesweeper", [this] { toggle("cbMinesweeper"); }, {"Cruiser", "30", "15", "15", "0", "170"}},
        // Without FTL drive the provisional mass 13 has a bracket minimum of 1: the second fire control
        // weighs 3, and mass 17 pays 10 each for the damage and fire control above 1.
        {"cbFTL", [this] { toggle("cbFTL"); }, {"Escort", "17", "13", "13", "0", "92"}},
        // A cloak: mass 20 + 2, paid twice its mass.
        {"cbCloak", [this] { toggle("cbCloak"); }, {"Cruiser", "22", "10", "10", "0", "162"}},
        // Heavy, fast and long-range groups pay 12 each and weigh nothing.
        {"cbHeavy1", [this] { toggle("cbHeavy1"); }, {"Cruiser", "20", "10", "10", "0", "122"}},
        {"cbFast1", [this] { toggle("cbFast1"); }, {"Cruiser", "20", "10", "10", "0", "122"}},
        {"cbLR1", [this] { toggle("cbLR1"); }, {"Cruiser", "20", "10", "10", "0", "122"}},
        // Two PDAFs: 2 capacity, 6 points.
        {"tbPDAF", [this] { enter("tbPDAF", "2"); }, {"Cruiser", "24", "12", "12", "0", "132"}},
        // One ADAF: 3 capacity, 10 points.
        {"tbADAF", [this] { enter("tbADAF", "1"); }, {"Cruiser", "26", "13", "13", "0", "144"}},
        // Damage control 4 is 2 above the cruiser base: 20 points.
        {"tbDamageControl", [this] { enter("tbDamageControl", "4"); }, {"Cruiser", "20", "10", "10", "0", "130"}},
        // Weasel rating 2: 1 capacity, 40 points.
        {"tbWeaselRating", [this] { enter("tbWeaselRating", "2"); }, {"Cruiser", "22", "11", "11", "0", "158"}},
        // Fire control 3 is 1 above the bracket minimum: 3 capacity, and 10 points above the base.
        {"tbFireControl", [this] { enter("tbFireControl", "3"); }, {"Cruiser", "26", "13", "13", "0", "144"}},
        // One minelayer: 3 capacity, 10 points.
        {"tbMinelayers", [this] { enter("tbMinelayers", "1"); }, {"Cruiser", "26", "13", "13", "0", "144"}},
    };
    for (const Case& c : cases) {
        open();
        pick("cboShip", "Patrol");
        ASSERT_EQ(figures(), (Figures {"Cruiser", "20", "10", "10", "0", "110"}));
        c.act();
        EXPECT_EQ(figures(), c.expected) << c.control;
    }
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
