#include "ships/windows/Editxant.h"

#include "ShipEditorTest.h"
#include "ships/ShipFile.h"
#include "ships/ShipRecord.h"
#include "ships/ShipRecordConversion.h"
#include "support/UiHelpers.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::ships;
using zenthar::records::FileError;
using zenthar::records::FileErrorCause;
using zenthar::testing::FileStep;
using namespace zenthar::testing;

namespace {

// Positions in the Xan'Tor weapon list.
constexpr std::uint8_t kRailgun1 = 1;
constexpr std::uint8_t kRailgun2 = 2;
constexpr std::uint8_t kRailgun3 = 3;
constexpr std::uint8_t kScattergun = 4;

constexpr std::uint8_t kWarship = 0;
constexpr std::uint8_t kCarrier = 1;
constexpr std::uint8_t kMerchant = 2;

// A Xan'Tor class as a record: fire control and damage control 1, `groups` Multi-Role fighter groups and
// the weapon lines given (one arc each).
ShipRecord xantor(const char* name, std::uint8_t type, bool ftl,
    std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> weapons, int groups = 0, bool cloak = false)
{
    ShipRecord ship;
    ship.Name = name;
    ship.ShipType = type;
    ship.FTL = ftl;
    ship.Cloak = cloak;
    ship.DamageControl = 1;
    ship.FireControl = 1;
    for (int k = 0; k < groups; ++k)
        ship.Fighters[static_cast<std::size_t>(k)].FighterType = 1;
    std::size_t line = 0;
    for (auto [weapon, amount] : weapons)
        ship.Weapons[line++] = {weapon, 1, amount};
    return ship;
}

// Warship with FTL drive and 2 Scatterguns of 4 arcs: capacity 2, mass 4; cost 10 for the guns, 8 hull and
// 4 drive.
ShipRecord stalker()
{
    ShipRecord ship = xantor("Stalker", kWarship, true, {});
    ship.Weapons[0] = {kScattergun, 4, 2};
    return ship;
}

class EditxantTest : public ShipEditorTest
{
protected:
    EditxantTest()
        : ShipEditorTest("XANTOR.ZR1")
    { }

    void open() { window = openWindow<TfrmEditXant>(); }
};

} // namespace

TEST_F(EditxantTest, TheWindowAsDesigned)
{
    writeShips({});
    window = std::make_unique<TfrmEditXant>(context);
    EXPECT_EQ(window->objectName(), "frmEditXant");
    EXPECT_EQ(window->windowTitle(), "Xan'Tor Ships");
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_GE(window->width(), 601);
    EXPECT_GE(window->height(), 477);

    // The title is the ship file's name on every activation.
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(path) + "[*]");
    window->setWindowTitle(QStringLiteral("Xan'Tor Ships"));
    reactivate();
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(path) + "[*]");

    const QStringList weapons {"None", "Railgun 1", "Railgun 2", "Railgun 3", "Scattergun"};
    for (int k = 1; k <= 10; ++k) {
        QComboBox* list = combo(("tbWeapon" + std::to_string(k)).c_str());
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        EXPECT_EQ(entries, weapons) << k;
        EXPECT_EQ(list->currentIndex(), 0) << k;
    }

    // No extra armour; Defenses beside Special under Weapons; the heavy boxes out of the Tab order.
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("tbArmor")), nullptr);
    for (QLabel* label : window->findChildren<QLabel*>())
        EXPECT_NE(label->text(), "Extra Armor:");
    EXPECT_EQ(labelOf(window.get(), box("tbScreens"))->text(), "Screens:  ");
    auto frame = [this](const char* name) {
        auto* group = childNamed<QGroupBox>(window.get(), name);
        return QRect(group->mapTo(window.get(), QPoint(0, 0)), group->size());
    };
    const QRect weaponsBox = frame("gbWeapons");
    const QRect special = frame("gbSpecial");
    const QRect defenses = frame("gbDefenses");
    const QRect antiFighter = frame("gbAFAM");
    EXPECT_LT(weaponsBox.bottom(), defenses.top());
    EXPECT_LT(special.right(), defenses.left());
    EXPECT_EQ(special.top(), defenses.top());
    EXPECT_LT(defenses.right(), antiFighter.left());
    EXPECT_EQ(childNamed<QGroupBox>(window.get(), "gbDefenses")->title(), "Defenses");
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_EQ(check(("cbHeavy" + n).c_str())->focusPolicy() & Qt::TabFocus, 0) << k;
        EXPECT_NE(check(("cbFast" + n).c_str())->focusPolicy() & Qt::TabFocus, 0) << k;
        // The faction's restrictions hold from the start: every heavy box on and closed.
        EXPECT_FALSE(check(("cbHeavy" + n).c_str())->isEnabled()) << k;
        EXPECT_TRUE(check(("cbHeavy" + n).c_str())->isChecked()) << k;
    }
    EXPECT_EQ(figures(), (Figures {"Escort", "0", "0", "0", "0", "0"}));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EditxantTest, TheRailgunRuleChoosesTheMassesAtEveryEvaluation)
{
    writeShips({});
    open();
    pick("tbWeapon1", "Railgun 3");
    enter("tbAmt1", "2");
    // Capacity 6, mass 12: 24 for the railguns, 24 hull, 12 drive.
    EXPECT_EQ(figures(), (Figures {"Escort", "12", "6", "6", "0", "60"}));
    EXPECT_EQ(text("tbFireControl"), "1");
    EXPECT_EQ(text("tbDamageControl"), "1");

    // The heavier railguns count from the next evaluation on: capacity 10 raises both controls to 2;
    // mass 20 pays 24 for the railguns, 50 hull (5/4 of 40) and 20 drive.
    state.Options.OptXantor = true;
    enter("tbAmt1", "2");
    EXPECT_EQ(figures(), (Figures {"Cruiser", "20", "10", "10", "0", "94"}));
    EXPECT_EQ(text("tbFireControl"), "2");
    EXPECT_EQ(text("tbDamageControl"), "2");

    // Under the rule a Scattergun weighs 2 as well: 4 more capacity.
    pick("tbWeapon2", "Scattergun");
    enter("tbAmt2", "2");
    EXPECT_EQ(text("tbCapacity"), "14");
}

TEST_F(EditxantTest, EveryFilteredNumberBoxTakesTheEditingKeysAndPastesOnlyDigits)
{
    writeShips({});
    open();
    const QStringList tried = expectEveryFilteredNumberBoxTakesTheEditingKeys();
    for (const char* name : {"tbThrust", "tbFireControl", "tbArc1", "tbAmt10"})
        EXPECT_TRUE(tried.contains(QLatin1String(name))) << name;
    // The anti-fighter box takes every character, as before.
    EXPECT_FALSE(tried.contains(QStringLiteral("tbADAF")));
}

TEST_F(EditxantTest, ArcsAreLimitedToWhatTheWeaponTakes)
{
    ShipRecord wide = xantor("Wide", kWarship, true, {});
    wide.Weapons[0] = {0, 6, 1}; // arcs as stored; loading does not limit them
    wide.Weapons[1] = {0, 3, 1};
    writeShips({wide});
    struct Case
    {
        const char* what;
        std::function<void()> act;
        const char* arcBox;
        const char* arcs;
    };
    const Case cases[] = {
        {"Scattergun picked in a line of 6 arcs", [this] { pick("tbWeapon1", "Scattergun"); }, "tbArc1", "4"},
        {"Railgun 1 picked in a line of 3 arcs", [this] { pick("tbWeapon2", "Railgun 1"); }, "tbArc2", "1"},
        {"6 arcs left on a Scattergun",
            [this] {
                pick("tbWeapon3", "Scattergun");
                enter("tbArc3", "6");
            },
            "tbArc3", "4"},
        {"4 arcs left on a Scattergun",
            [this] {
                pick("tbWeapon3", "Scattergun");
                enter("tbArc3", "4");
            },
            "tbArc3", "4"},
        {"3 arcs left on a Railgun 3",
            [this] {
                pick("tbWeapon3", "Railgun 3");
                enter("tbArc3", "3");
            },
            "tbArc3", "1"},
        {"2 arcs left on no weapon", [this] { enter("tbArc4", "2"); }, "tbArc4", "0"},
    };
    for (const Case& c : cases) {
        open();
        pick("cboShip", "Wide");
        c.act();
        EXPECT_EQ(text(c.arcBox), c.arcs) << c.what;
    }
}

TEST_F(EditxantTest, LettersTypedIntoAListChooseItsEntryAndRunItsPick)
{
    writeShips({stalker()});
    struct Case
    {
        const char* list;
        const char* keys;
        const char* entry;
        Figures expected;
        const char* arcs1; // the first weapon line's arcs
    };
    // Each from the stalker as loaded (Escort, mass 4, cost 22), which ran the type limits: its fighter
    // groups are heavy.
    const Case cases[] = {
        // Mass 10 x 2; hull 30 scaled to 37 at mass 20, 10 guns, 20 drive.
        {"cboType", "m", "Merchant", {"Merchant", "20", "2", "2", "0", "67"}, "4"},
        {"cboECM", "i", "Individual", {"Escort", "8", "4", "4", "0", "54"}, "4"},
        {"cboSensors", "e", "Enhanced", {"Escort", "6", "3", "3", "0", "43"}, "4"},
        {"cboStreamlining", "f", "Full", {"Escort", "4", "2", "2", "0", "26"}, "4"},
        // The same letter again moves on to the next entry that starts with it; the railgun takes 1 arc.
        {"tbWeapon1", "rr", "Railgun 2", {"Escort", "8", "4", "4", "0", "40"}, "1"},
        // A heavy Torpedo group: 6 capacity, 38 + 12 points.
        {"cboFighter1", "t", "Torpedo", {"Escort", "16", "8", "8", "0", "108"}, "4"},
    };
    for (const Case& c : cases) {
        open();
        pick("cboShip", "Stalker");
        ASSERT_EQ(figures(), (Figures {"Escort", "4", "2", "2", "0", "22"}));
        QComboBox* list = combo(c.list);
        list->setFocus();
        // One letter at a time, each a search of its own rather than the next letter of a longer name.
        for (const char* key = c.keys; *key; ++key) {
            if (key != c.keys)
                QTest::qWait(QApplication::keyboardInputInterval() + 100);
            QTest::keyClick(list, *key);
        }
        EXPECT_EQ(list->currentText(), c.entry) << c.list;
        EXPECT_EQ(figures(), c.expected) << c.list;
        EXPECT_EQ(text("tbArc1"), c.arcs1) << c.list;
    }
}

TEST_F(EditxantTest, SaveChecksOnlyFightersAndMass)
{
    struct Case
    {
        ShipRecord ship;
        bool mass18;
        bool mass36;
        const char* refusal; // none: saved
    };
    const char* fighters = "Ship is carrying too many fighters.";
    const char* mass = "Ships of this mass are not permitted.";
    // With FTL drive a warship's mass is twice its capacity: 6 per fighter group, 3 per Railgun 3, 2 per
    // Railgun 2, 1 per Railgun 1.
    const Case cases[] = {
        {xantor("W58", kWarship, true, {{kRailgun3, 7}, {kRailgun1, 2}}, 1), false, false, fighters},
        {xantor("W60", kWarship, true, {{kRailgun3, 8}}, 1), false, false, nullptr},
        {xantor("W78", kWarship, true, {{kRailgun3, 9}}, 2), false, false, fighters},
        {xantor("W80", kWarship, true, {{kRailgun3, 9}, {kRailgun1, 1}}, 2), false, false, nullptr},
        {xantor("W200", kWarship, true, {{kRailgun3, 27}, {kRailgun1, 1}}, 3), false, false, fighters},
        {xantor("C38", kCarrier, true, {{kRailgun3, 4}, {kRailgun1, 1}}, 1), false, false, fighters},
        {xantor("C40", kCarrier, true, {{kRailgun3, 2}, {kRailgun2, 1}}, 2), false, false, nullptr},
        // Without FTL drive the mass is 4/3 of the capacity; a cloak adds a tenth.
        {xantor("M17", kWarship, false, {{kRailgun3, 4}, {kRailgun1, 1}}), true, false, nullptr},
        {xantor("M18", kWarship, true, {{kRailgun3, 3}}), true, false, mass},
        {xantor("M19", kWarship, false, {{kRailgun3, 4}, {kRailgun2, 1}}, 0, true), true, false, nullptr},
        {xantor("M18 allowed", kWarship, true, {{kRailgun3, 3}}), false, false, nullptr},
        {xantor("M36", kWarship, true, {{kRailgun3, 6}}), false, true, mass},
        {xantor("M18 with a group", kWarship, true, {{kRailgun3, 1}}, 1), true, false, mass},
        // No weapon checks: a merchant may carry railguns.
        {xantor("Armed merchant", kMerchant, true, {{kRailgun3, 2}}), false, false, nullptr},
    };
    std::vector<ShipRecord> ships;
    for (const Case& c : cases)
        ships.push_back(c.ship);
    writeShips(ships);
    for (const Case& c : cases) {
        messages.clear();
        state.Options.OptMass18 = c.mass18;
        state.Options.OptMass36 = c.mass36;
        open();
        const QString name = QString::fromStdString(c.ship.Name);
        pick("cboShip", name);
        const std::string before = fileBytes();
        click("pbSave");
        if (c.refusal) {
            EXPECT_EQ(messages.messages(), (Messages {errorBox(c.refusal)})) << c.ship.Name;
            EXPECT_EQ(fileBytes(), before) << c.ship.Name;
        } else {
            EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")})) << c.ship.Name;
        }
    }
}

TEST_F(EditxantTest, HullTermByMassBracketAndTheSupershipFireControl)
{
    struct Case
    {
        ShipRecord ship;
        Figures expected;
        const char* fireControl;
    };
    // Thrust 1 throughout.
    const Case cases[] = {
        // Mass 100: both controls raised to 3; 200 railguns, 3/2 of the hull cost 200, 100 drive, 100 thrust.
        {xantor("Capital", kWarship, true, {{kRailgun3, 16}, {kRailgun2, 1}}),
            {"Capital Ship", "100", "50", "50", "0", "700"}, "3"},
        // Mass 150: no hull term; 300 railguns, 150 drive, 300 thrust; one fire control is enough.
        {xantor("Super 150", kWarship, true, {{kRailgun3, 25}}), {"Supership", "150", "75", "75", "0", "750"}, "1"},
        // Mass 138 + 13 for the cloak: no hull term; 276 railguns, 151 drive, 302 thrust, 302 cloak; 51 above
        // 100 needs a second fire control.
        {xantor("Super 151", kWarship, true, {{kRailgun3, 23}}, 0, true), {"Supership", "151", "69", "69", "0", "1031"},
            "2"},
    };
    std::vector<ShipRecord> ships;
    for (const Case& c : cases) {
        ships.push_back(c.ship);
        ships.back().Thrust = 1;
    }
    writeShips(ships);
    for (const Case& c : cases) {
        open();
        pick("cboShip", QString::fromStdString(c.ship.Name));
        EXPECT_EQ(figures(), c.expected) << c.ship.Name;
        EXPECT_EQ(text("tbFireControl"), c.fireControl) << c.ship.Name;
    }
}

TEST_F(EditxantTest, FromTheStartEveryGroupIsHeavyAndTheFactionsBansAreClosed)
{
    writeShips({});
    open();
    for (int k = 1; k <= 6; ++k) {
        QCheckBox* heavy = check(("cbHeavy" + std::to_string(k)).c_str());
        EXPECT_TRUE(heavy->isChecked()) << k;
        EXPECT_FALSE(heavy->isEnabled()) << k;
    }
    for (const char* name : {"tbMinelayers", "tbScreens", "tbPDAF", "tbADAF"}) {
        EXPECT_FALSE(box(name)->isEnabled()) << name;
        EXPECT_EQ(text(name), "0") << name;
    }
    for (const char* name : {"cbMinesweeper", "cbReflex", "cbCloak"}) {
        EXPECT_FALSE(check(name)->isEnabled()) << name;
        EXPECT_FALSE(check(name)->isChecked()) << name;
    }
    for (const char* name : {"cboECM", "cboSensors", "cboFighter1"})
        EXPECT_TRUE(combo(name)->isEnabled()) << name;
    EXPECT_TRUE(check("cbFast1")->isEnabled());

    pick("cboFighter1", "Multi-Role");
    // Capacity 6, mass 12: 20 for the group and 12 for its being heavy, 24 hull, 12 drive.
    EXPECT_EQ(figures(), (Figures {"Escort", "12", "6", "6", "0", "68"}));
    // Leaving the type list runs the limits again, which change nothing now.
    combo("cboType")->setFocus();
    leave();
    EXPECT_EQ(figures(), (Figures {"Escort", "12", "6", "6", "0", "68"}));

    // Another window and back: the design, heavy groups and all, stays.
    reactivate();
    EXPECT_TRUE(check("cbHeavy1")->isChecked());
    EXPECT_EQ(text("tbCost"), "68");
}

TEST_F(EditxantTest, AStoredClassWithSystemsTheFactionBuildsNoneOfKeepsThemClosed)
{
    // Two railguns, and everything the faction builds none of: 2 minelayers, 3 screens, 4 PDAFs, an ADAF,
    // a minesweeper, a reflex field and a cloak; the fighter group slots light. The faction's limits close
    // those controls and keep the values the record holds: they are shown, evaluated and saved as stored.
    ShipRecord breaker = xantor("Breaker", kWarship, true, {{kRailgun1, 2}}, 0, true);
    breaker.Minelayers = 2;
    breaker.Screens = 3;
    breaker.PDAF = 4;
    breaker.ADAF = 1;
    breaker.Minesweeper = true;
    breaker.ReflexField = true;
    ShipRecord second = breaker;
    second.Name = "Second";
    writeShips({breaker, second});
    // The figures the rules give for the stored fields, and those of the design with the systems cleared.
    ShipSheet asStored;
    loadSheet(asStored, second, kXantorRules, OptionalRules {});
    ShipRecord cleared = second;
    cleared.Minelayers = cleared.Screens = cleared.PDAF = cleared.ADAF = 0;
    cleared.Minesweeper = cleared.ReflexField = cleared.Cloak = false;
    ShipSheet withoutThem;
    loadSheet(withoutThem, cleared, kXantorRules, OptionalRules {});
    ASSERT_NE(asStored.Figures.Cost, withoutThem.Figures.Cost);
    open();
    for (const char* name : {"Breaker", "Second"}) {
        if (std::string(name) == "Second")
            pick("cboShip", "Second");
        ASSERT_EQ(choice("cboShip"), name);
        for (const auto& [number, value] :
            {std::pair {"tbMinelayers", "2"}, {"tbScreens", "3"}, {"tbPDAF", "4"}, {"tbADAF", "1"}}) {
            EXPECT_EQ(text(number), value) << name << " " << number;
            EXPECT_FALSE(box(number)->isEnabled()) << name << " " << number;
        }
        for (const char* flag : {"cbMinesweeper", "cbReflex", "cbCloak"}) {
            EXPECT_TRUE(check(flag)->isChecked()) << name << " " << flag;
            EXPECT_FALSE(check(flag)->isEnabled()) << name << " " << flag;
        }
        EXPECT_TRUE(check("cbHeavy1")->isChecked()) << name;
        EXPECT_EQ(text("tbClass").toStdString(), asStored.Figures.Class) << name;
        EXPECT_EQ(text("tbMass"), QString::number(asStored.Figures.Mass)) << name;
        EXPECT_EQ(text("tbCost"), QString::number(asStored.Figures.Cost)) << name;
    }
    click("pbSave");
    ASSERT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    ShipRecord expected = second;
    for (FighterGroup& group : expected.Fighters)
        group.Heavy = true;
    expected.FireControl = static_cast<std::uint8_t>(asStored.Design.FireControl);
    expected.DamageControl = static_cast<std::uint8_t>(asStored.Design.DamageControl);
    expected.Mass = asStored.Figures.Mass;
    expected.Cost = static_cast<std::uint16_t>(asStored.Figures.Cost);
    EXPECT_EQ(stored(2), expected);
    EXPECT_EQ(stored(2).Screens, 3);
}

TEST_F(EditxantTest, ADeleteKeepsTheRestrictions)
{
    writeShips({stalker(), xantor("Swarm", kCarrier, true, {}, 1)});
    open(); // Stalker, loaded
    click("pbDelete");
    ASSERT_EQ(messages.messages(), (Messages {informationBox("Record deleted.")}));
    EXPECT_EQ(storedNames(), std::vector<std::string> {"Swarm"});
    EXPECT_TRUE(choice("cboShip").isEmpty());
    for (int k = 1; k <= 6; ++k) {
        QCheckBox* heavy = check(("cbHeavy" + std::to_string(k)).c_str());
        EXPECT_TRUE(heavy->isChecked()) << k;
        EXPECT_FALSE(heavy->isEnabled()) << k;
    }
    pick("cboFighter1", "Multi-Role");
    // Capacity 6, mass 12: 20 for the group, 12 for its being heavy, 24 hull, 12 drive.
    EXPECT_EQ(figures(), (Figures {"Escort", "12", "6", "6", "0", "68"}));
}

TEST_F(EditxantTest, ADesignWhoseFiguresWrappedIsNotSaved)
{
    ShipRecord battery = xantor("Battery", kWarship, false, {});
    for (WeaponLine& line : battery.Weapons)
        line = {kRailgun3, 1, 255};
    writeShips({battery});
    state.Options.OptXantor = true;
    open();
    // Under the railgun rule 2550 Railguns 3 of mass 5 are capacity 12750. Without FTL drive the mass is
    // 4/3 of it, and 4 x 12750 = 51000 is past the 16-bit range: (51000 - 65536) / 3 = -4845.
    EXPECT_EQ(text("tbCapacity"), "12750");
    EXPECT_EQ(text("tbMass"), "-4845");
    const std::string before = fileBytes();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("Values this large cannot be saved.")}));
    EXPECT_EQ(fileBytes(), before);

    // Without the rule the railguns mass 3: capacity 7650 and mass 10200 fit, and the class is saved.
    state.Options.OptXantor = false;
    messages.clear();
    enter("tbThrust", "0");
    EXPECT_EQ(text("tbMass"), "10200");
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(stored(1).Mass, 10200);
}

TEST_F(EditxantTest, SaveAndDeleteWriteOnlyIntoTheFileAtItsName)
{
    writeShips({stalker(), xantor("Swarm", kCarrier, true, {}, 1)});
    open();
    expectWritesOnlyIntoTheFileAtItsName(stalker(), xantor("Swarm", kCarrier, true, {}, 1));
}

TEST_F(EditxantTest, TheShipBoxTakesOnlyANameTheRecordStores)
{
    writeShips({});
    open();
    expectTheShipBoxSavesWhatItShows();
}

TEST_F(EditxantTest, AddKeepsTheDesignAndSaveAppendsACopy)
{
    writeShips({stalker()});
    open();
    pick("cboShip", "Stalker");
    click("pbAdd");
    EXPECT_FALSE(button("pbAdd")->isEnabled());
    ASSERT_TRUE(combo("cboShip")->hasFocus());
    EXPECT_EQ(choice("tbWeapon1"), "Scattergun");
    EXPECT_EQ(figures(), (Figures {"Escort", "4", "2", "2", "0", "22"}));
    QTest::keyClicks(combo("cboShip"), QStringLiteral("Stalker II")); // over the selected previous name
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Stalker", "Stalker II"}));
    EXPECT_EQ(shipList(), (QStringList {"Stalker", "Stalker II"}));

    // The class as it was shown: loading made its groups heavy and worked out its figures.
    ShipRecord copy = stalker();
    copy.Name = "Stalker II";
    for (FighterGroup& group : copy.Fighters)
        group.Heavy = true;
    copy.Mass = 4;
    copy.Cost = 22;
    EXPECT_EQ(stored(2), copy);
}

TEST_F(EditxantTest, AHumanRecordShowsNoWeaponBeyondTheFiveAndKeepsItsArmour)
{
    ShipRecord human = xantor("Lancer", kWarship, true, {});
    human.Armor = 9;
    human.Weapons[0] = {7, 1, 2}; // the Human Nova Cannon
    human.Weapons[1] = {2, 3, 1}; // the Human A Battery, which is a Railgun 2 here
    writeShips({human});
    state.Options.OptExtraArmor = true; // the Xan'Tor have no extra armour, whatever the rule says
    open();
    pick("cboShip", "Lancer");
    EXPECT_EQ(combo("tbWeapon1")->currentIndex(), -1);
    EXPECT_EQ(choice("tbWeapon1"), "");
    EXPECT_EQ(choice("tbWeapon2"), "Railgun 2");
    EXPECT_EQ(text("tbArc2"), "3");
    // Only the railgun counts: capacity 2, mass 4; 8 railgun, 8 hull, 4 drive.
    EXPECT_EQ(figures(), (Figures {"Escort", "4", "2", "2", "0", "20"}));

    click("pbSave");
    ASSERT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    const ShipRecord saved = stored(1);
    EXPECT_EQ(saved.Armor, 9);
    EXPECT_EQ(saved.Weapons[0].Weapon, 255); // no choice
    EXPECT_EQ(saved.Weapons[1], (WeaponLine {2, 3, 1}));
    EXPECT_EQ(saved.Cost, 20);
}

TEST_F(EditxantTest, TheFileIsOpenWhileTheWindowIsActiveAndDoneClosesIt)
{
    writeShips({stalker()});
    open();
    EXPECT_EQ(descriptorsOn(path), 1);
    reactivate([&] { EXPECT_EQ(descriptorsOn(path), 0); });
    EXPECT_EQ(descriptorsOn(path), 1);
    switchToAnotherApplication();
    EXPECT_EQ(descriptorsOn(path), 1);
    switchBack();
    EXPECT_EQ(descriptorsOn(path), 1);

    click("pbDone");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(shipList().isEmpty());
    EXPECT_EQ(descriptorsOn(path), 0);

    // Closed by its close box, the window is no longer active, which closes the file.
    open();
    ASSERT_EQ(descriptorsOn(path), 1);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(descriptorsOn(path), 0);
    EXPECT_TRUE(messages.messages().empty());
}

// The Xan'Tor editor with its ship file on a file system of the test's choosing.
class EditXantOn : public TfrmEditShips
{
public:
    explicit EditXantOn(ToolContext& context)
        : TfrmEditShips(context, kXantorEditor, nullptr)
    { }
};

TEST_F(EditxantTest, AWriteProtectedFileListsLoadsAndPrintsButSaveAndDeleteWriteNothing)
{
    writeShips({xantor("Drone", kWarship, false, {}), stalker()});
    window = std::make_unique<EditXantOn>(onFiles);
    expectAWriteProtectedFileToBeReadOnly("Stalker", "22");
}

TEST_F(EditxantTest, DoneStopsWhenTheFileCannotBeClosed)
{
    writeShips({stalker()});
    window = std::make_unique<EditXantOn>(onFiles);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    files.failAt(FileStep::Close, files.count(FileStep::Close) + 1, FileError(FileErrorCause::Other, 5));
    click("pbDone");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("I/O error 5.")}));
    EXPECT_TRUE(window->isVisible());
}
