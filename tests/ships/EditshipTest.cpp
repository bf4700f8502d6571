/*
 * Drives the ship editor window with simulated clicks, keys and focus changes, then checks the
 * controls, the messages raised and the bytes left in the ship file. A typical test writes sample
 * records, opens the window, which lists the ships and loads the first, edits the design, saves or
 * deletes, and reads the file back. The window, path, rule options and recorded messages belong to
 * the fixture, so the file has to be prepared before the window is shown. Tests that need a
 * failing read or file check build the window on a scripted file system instead.
 */
#include "ships/windows/Editship.h"

#include "ShipEditorTest.h"
#include "ships/ShipFile.h"
#include "ships/ShipRecord.h"
#include "support/DialogKeyChecks.h"
#include "support/FailingFileSystem.h"
#include "support/PdfPages.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <ostream>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

using namespace zenthar::shell;
using namespace zenthar::ships;
using namespace zenthar::testing;
using zenthar::records::FileError;
using zenthar::records::FileErrorCause;

namespace {

// Warship, FTL drive, 2 A Batteries with 3 arcs, 1 screen, thrust 4: an Escort of mass 18 costing 123.
ShipRecord valiant()
{
    ShipRecord ship;
    ship.Name = "Valiant";
    ship.DamageControl = 1;
    ship.FireControl = 1;
    ship.Thrust = 4;
    ship.Screens = 1;
    ship.FTL = true;
    // A weapon line holds weapon, arcs and amount in that order. The weapon is its position in the
    // window's weapon list with None as 0, so {2, 3, 2} loads as "A Battery", 3 arcs, amount 2.
    ship.Weapons[0] = {2, 3, 2};
    ship.Mass = 999; // figures that a load must not show
    ship.Cost = 4321;
    return ship;
}

// Merchant without FTL drive, 1 C Battery with 3 arcs, 1 PDAF, thrust 2: mass 13, cost 53.
ShipRecord trader()
{
    ShipRecord ship;
    ship.Name = "Trader";
    // The type is the position in the type list, counted from 0: 2 loads as "Merchant", while
    // valiant(), which leaves the field alone, loads as "Warship".
    ship.ShipType = 2;
    ship.DamageControl = 1;
    ship.FireControl = 1;
    ship.Thrust = 2;
    ship.PDAF = 1;
    // Weapon 4 is the C Battery. It is one a merchant may carry: changing another line to an A
    // Battery makes Save refuse the ship.
    ship.Weapons[0] = {4, 3, 1};
    return ship;
}

// Builds a ship with the values a new design starts from: a Warship with damage and fire control
// 1, FTL drive on and no weapons. Tests set just the field they are about, so a surprising figure
// can be traced to that field.
ShipRecord named(const char* name)
{
    ShipRecord ship;
    ship.Name = name;
    ship.DamageControl = 1;
    ship.FireControl = 1;
    ship.FTL = true;
    return ship;
}

// Warship, FTL drive, damage and fire control 2, thrust 2, 2 B Batteries of 1 arc and one Multi-Role group:
// capacity 10, mass 20, a Cruiser costing 20 for the group, 10 batteries, 40 hull, 20 drive and 20 thrust.
ShipRecord patrol()
{
    ShipRecord ship;
    ship.Name = "Patrol";
    ship.DamageControl = 2;
    ship.FireControl = 2;
    ship.Thrust = 2;
    ship.FTL = true;
    ship.Weapons[0] = {3, 1, 2};
    // The fighter type comes first, again counted from None as 0, so 1 is "Multi-Role"; the flag
    // after it is the heavy one. With this group in place, the tests of the heavy, fast and
    // long-range boxes have a group to charge for.
    ship.Fighters[0] = {1, false, false, false};
    return ship;
}

// The Human editor with its ship file on a file system of the test's choosing.
class EditShipsOn : public TfrmEditShips
{
public:
    // Passes the given context on with a null parent, so no Qt parent owns the window and the
    // fixture's unique_ptr can delete it. Callers pass a context whose file system can be told to
    // fail at a chosen step.
    explicit EditShipsOn(ToolContext& context)
        : TfrmEditShips(context, kHumanEditor, nullptr)
    { }
};

// Binds the shared editor fixture to the ship file name FLEET.ZR2 and to this editor's window
// class. The helpers the tests call, such as pick, enter and click, act on the window held in the
// fixture, so a window must be stored there before they are used.
class EditshipTest : public ShipEditorTest
{
protected:
    EditshipTest()
        : ShipEditorTest("FLEET.ZR2")
    { }

    // Assigning to the held pointer destroys the previous window, so a loop that calls this for
    // each case starts from a freshly loaded editor. The ship file must be in its intended state
    // by then, because showing the window reads it.
    void open() { window = openWindow<TfrmEditShips>(); }
};

} // namespace

// Checks the window as built, before any editing: captions, starting values, list entries, tab
// behaviour and the relative placement of the groups.
TEST_F(EditshipTest, ControlsCarryTheirCaptionsDefaultsAndEntries)
{
    writeShips({});
    // The window is built here without open() because its title has to be read before it is shown.
    // Once shown with a ship file, the title is the file's path.
    window = std::make_unique<TfrmEditShips>(context);
    EXPECT_EQ(window->windowTitle(), "Edit Ships");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_GE(window->width(), 602);
    EXPECT_GE(window->height(), 477);

    struct Number
    {
        const char* name;
        const char* label;
        const char* text;
    };
    const Number numbers[] = {{"tbDamageControl", "Damage Control:  ", "1"},
        {"tbWeaselRating", "Weasel Rating:  ", "0"}, {"tbFireControl", "Fire Control:  ", "1"},
        {"tbThrust", "Thrust:  ", "0"}, {"tbMinelayers", "Minelayers:  ", "0"}, {"tbPDAF", "PDAFs:  ", "0"},
        {"tbADAF", "ADAFs:  ", "0"}, {"tbScreens", "Screens:", "0"}, {"tbArmor", "Extra Armor:", "0"}};
    for (const Number& n : numbers) {
        EXPECT_EQ(text(n.name), n.text) << n.name;
        // The caption is found through the label attached to the box, so this also checks that the
        // two are connected. The ASSERT stops the test before a null label is dereferenced.
        QLabel* label = labelOf(window.get(), box(n.name));
        ASSERT_NE(label, nullptr) << n.name;
        EXPECT_EQ(label->text(), n.label);
    }
    struct List
    {
        const char* name;
        const char* label;
        QStringList entries;
    };
    const List lists[] = {
        {"cboType", "Type:  ", {"Warship", "Carrier", "Merchant", "Tender/Tug"}},
        {"cboECM", "ECM:  ", {"None", "Individual", "Area"}},
        {"cboSensors", "Sensors:  ", {"Basic", "Enhanced", "Superior"}},
        {"cboStreamlining", "Streamlining:  ", {"None", "Partial", "Full"}},
    };
    for (const List& l : lists) {
        QComboBox* list = combo(l.name);
        EXPECT_FALSE(list->isEditable()) << l.name;
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        EXPECT_EQ(entries, l.entries) << l.name;
        EXPECT_EQ(list->currentIndex(), 0) << l.name;
        QLabel* label = labelOf(window.get(), list);
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), l.label);
    }
    // The order matters beyond the display, since a record stores the position: 2 is A Battery, 4
    // is C Battery and 8 is Wave Gun. Inserting an entry in the middle would change what stored
    // ships carry.
    const QStringList weapons {"None", "AA Battery", "A Battery", "B Battery", "C Battery", "Needle Beam",
        "Pulse Torpedo Tube", "Nova Cannon", "Wave Gun", "SubMunition Pack", "Minelayer", "Ortillery",
        "Nuclear Missile", "EMP Missile", "Needle Missile", "Beehive Missile"};
    // Control names count from 1 while the record's arrays count from 0, so tbWeapon1, tbArc1 and
    // tbAmt1 show Weapons[0], and tbWeapon10 shows Weapons[9].
    for (int k = 1; k <= 10; ++k) {
        const std::string n = std::to_string(k);
        QComboBox* list = combo(("tbWeapon" + n).c_str());
        // This has to be an ASSERT: the loop below indexes the expected names by the list's own
        // count, and a longer list would run past their end.
        ASSERT_EQ(list->count(), weapons.size());
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->itemText(i), weapons[i]) << k;
        EXPECT_EQ(list->currentIndex(), 0) << k;
        EXPECT_EQ(text(("tbArc" + n).c_str()), "0");
        EXPECT_EQ(text(("tbAmt" + n).c_str()), "0");
    }
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        QComboBox* list = combo(("cboFighter" + n).c_str());
        EXPECT_EQ(list->count(), 5);
        EXPECT_EQ(list->itemText(4), "Torpedo");
        QStringList types;
        for (int i = 0; i < list->count(); ++i)
            types << list->itemText(i);
        EXPECT_EQ(types, (QStringList {"None", "Multi-Role", "Interceptor", "Attack", "Torpedo"})) << k;
        EXPECT_EQ(list->currentIndex(), 0) << k;
        for (const char* stem : {"cbHeavy", "cbFast", "cbLR"}) {
            QCheckBox* flag = check((stem + n).c_str());
            EXPECT_TRUE(flag->text().isEmpty());
            EXPECT_FALSE(flag->isChecked());
            // These boxes have no caption of their own and so no access key; without tab focus the
            // keyboard could not reach them.
            EXPECT_NE(flag->focusPolicy() & Qt::TabFocus, 0) << stem << k;
        }
    }
    const std::pair<const char*, const char*> checks[] = {{"cbMinesweeper", " Minesweeper"}, {"cbFTL", " FTL Drive"},
        {"cbReflex", " Reflex Field"}, {"cbCloak", " Cloak"}};
    for (auto [name, caption] : checks) {
        EXPECT_EQ(check(name)->text(), caption);
        // Of these four boxes FTL Drive alone starts checked, which is why a new design pays for a
        // drive as soon as it has mass.
        EXPECT_EQ(check(name)->isChecked(), std::string(name) == "cbFTL") << name;
    }
    const std::pair<const char*, const char*> buttons[] = {{"pbAdd", "&Add New Ship Class"}, {"pbPrint", "&Print"},
        {"pbSave", "&Save"}, {"pbDelete", "&Delete"}, {"pbDone", "D&one"}};
    for (auto [name, caption] : buttons)
        EXPECT_EQ(childNamed<QPushButton>(window.get(), name)->text(), caption);
    const std::pair<const char*, const char*> captions[] = {{"tbClass", "Class:  "}, {"tbMass", "Mass:  "},
        {"tbCapacity", "Capacity:  "}, {"tbDamage", "Damage:  "}, {"tbBoarders", "Boarders:  "}, {"tbCost", "Cost:  "}};
    for (auto [name, caption] : captions) {
        QLabel* label = labelOf(window.get(), box(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), caption);
    }
    // The computed figures are output: they can't be typed into and Tab skips them, so leaving the
    // last input box never lands in one.
    for (const char* name : {"tbClass", "tbMass", "tbCapacity", "tbDamage", "tbBoarders", "tbCost"}) {
        QLineEdit* figure = box(name);
        EXPECT_TRUE(figure->isReadOnly()) << name;
        EXPECT_EQ(figure->focusPolicy() & Qt::TabFocus, 0) << name;
        EXPECT_TRUE(figure->font().bold()) << name;
        EXPECT_EQ(figure->palette().color(QPalette::Text), QColor(Qt::red)) << name;
    }
    QComboBox* ships = combo("cboShip");
    EXPECT_TRUE(ships->isEditable());
    // An editable QComboBox by default adds the typed text to its list on Return and completes it
    // from existing entries. Either would spoil naming: a Return would add an entry with no record
    // behind it, and "Va" could be completed to "Valiant" while "Vanguard" is being typed.
    EXPECT_EQ(ships->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(ships->completer(), nullptr);
    EXPECT_EQ(labelOf(window.get(), ships)->text(), "Ship:  ");

    // The blue bold column headings.
    QStringList headings;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->font().bold() && label->palette().color(QPalette::WindowText) == QColor(Qt::blue))
            headings << label->text();
    }
    // findChildren returns labels in object order, not in the order they appear on screen, so both
    // sides are compared sorted. An extra or missing blue bold label also fails the comparison.
    headings.sort();
    EXPECT_EQ(headings, (QStringList {"Amt", "Arc", "Fast", "Hvy", "L/R", "Type", "Weapon"}));

    // The groups as designed: General over Information on the left, Weapons over Special in the middle,
    // Fighters over Anti-Fighter over Defenses on the right, the buttons beside Anti-Fighter.
    auto frame = [this](const char* name, const char* caption) {
        auto* group = childNamed<QGroupBox>(window.get(), name);
        EXPECT_EQ(group->title(), caption);
        // The position is mapped to window coordinates so that groups with different parent
        // widgets can be compared. QRect's right() and bottom() name the last pixel inside the
        // frame, so the strict comparisons below hold even for frames that touch, but not for ones
        // that overlap.
        return QRect(group->mapTo(window.get(), QPoint(0, 0)), group->size());
    };
    const QRect general = frame("gbGeneral", "General");
    const QRect information = frame("gbInformation", "Information");
    const QRect weaponsBox = frame("gbWeapons", "Weapons");
    const QRect special = frame("gbSpecial", "Special");
    const QRect fighters = frame("gbFighters", "Fighters");
    const QRect antiFighter = frame("gbAFAM", "Anti-Fighter");
    const QRect defenses = frame("gbDefenses", "Defenses");
    EXPECT_LT(general.bottom(), information.top());
    EXPECT_LT(general.right(), weaponsBox.left());
    EXPECT_LT(weaponsBox.bottom(), special.top());
    EXPECT_LT(weaponsBox.right(), fighters.left());
    EXPECT_LT(fighters.bottom(), antiFighter.top());
    EXPECT_LT(antiFighter.bottom(), defenses.top());
    EXPECT_LT(fighters.top(), general.top());
    for (const char* name : {"pbPrint", "pbSave", "pbDelete", "pbDone"}) {
        auto* button = childNamed<QPushButton>(window.get(), name);
        EXPECT_GT(button->mapTo(window.get(), QPoint(0, 0)).x(), antiFighter.right()) << name;
    }
}

TEST_F(EditshipTest, AFreshFileShowsAnEmptyListAndTheDefaultFigures)
{
    writeShips({});
    open();
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(path));
    EXPECT_TRUE(shipList().isEmpty());
    EXPECT_TRUE(choice("cboShip").isEmpty());
    // The figures are listed as class, mass, capacity, damage, boarders and cost. Damage and fire
    // control 1 and the FTL drive of a new design add nothing while the mass is 0.
    EXPECT_EQ(figures(), (Figures {"Escort", "0", "0", "0", "0", "0"}));
    EXPECT_TRUE(messages.messages().empty());
}

// No ship is picked here: opening alone must load the first one and make it current, so that Save
// has a record to write to.
TEST_F(EditshipTest, ShowListsTheShipsAndLoadsTheFirstAsPickingItWould)
{
    writeShips({valiant(), trader()});
    open();
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Trader"}));
    EXPECT_EQ(choice("cboShip"), "Valiant");
    EXPECT_EQ(text("tbThrust"), "4");
    EXPECT_EQ(choice("tbWeapon1"), "A Battery");
    EXPECT_EQ(figures(), (Figures {"Escort", "18", "9", "9", "0", "123"}));
    EXPECT_TRUE(messages.messages().empty());

    // It is current: Save writes it where it stands, with the figures shown.
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Trader"}));
    // valiant() was written with mass 999 and cost 4321, so 18 and 123 in the file can only be the
    // figures the window computed.
    EXPECT_EQ(stored(1).Mass, 18);
    EXPECT_EQ(stored(1).Cost, 123);
}

TEST_F(EditshipTest, NumberBoxesTakeOnlyDigitsAndListsNoTypingAtAll)
{
    writeShips({});
    open();
    struct Typed
    {
        const char* name;
        const char* keys;
        const char* text;
    };
    // Typing starts behind a "0", so the refused letter in "3a" leaves "03", and "12" followed by
    // two Backspaces goes from "012" back to "0". Two Backspaces on the bare "0" leave the box
    // empty, which is allowed while editing.
    const Typed numbers[] = {{"tbThrust", "a", "0"}, {"tbThrust", "-", "0"}, {"tbArc1", "x-+ ", "0"},
        {"tbAmt10", "3a", "03"}, {"tbArmor", "e", "0"}, {"tbPDAF", "12\b\b", "0"}, {"tbADAF", "\b\b", ""}};
    for (const Typed& t : numbers) {
        QLineEdit* edit = box(t.name);
        // The text is set afresh for each case because tbThrust occurs twice, and a leftover from
        // the first case would shift the second one's result.
        edit->setText(QStringLiteral("0"));
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, QString::fromLatin1(t.keys));
        EXPECT_EQ(edit->text(), t.text) << t.name << " " << t.keys;
    }

    // A letter neither chooses an entry of a list nor searches it; the arrow keys still pick.
    const std::pair<const char*, const char*> lists[]
        = {{"cboType", "mt"}, {"tbWeapon1", "n"}, {"cboFighter1", "t"}, {"cboSensors", "s"}};
    // The letters begin later entries, such as t for "Torpedo" and s for "Superior", so the usual
    // keyboard search of a list would move the index away from 0.
    for (auto [name, keys] : lists) {
        QComboBox* list = combo(name);
        list->setFocus();
        QTest::keyClicks(list, QString::fromLatin1(keys));
        EXPECT_EQ(list->currentIndex(), 0) << name;
    }
    QComboBox* type = combo("cboType");
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    EXPECT_EQ(type->currentText(), "Carrier");
    EXPECT_EQ(figures(), (Figures {"Escort", "0", "0", "0", "0", "0"}));
}

// Loads three ships one after another in the same window, so a control that a load failed to reset
// would still show the previous ship's value, such as Valiant's FTL drive on Trader.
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
    // A stored type outside the list leaves the type box with nothing selected. The load still
    // goes on to the remaining fields and reports nothing, as the checks below show.
    EXPECT_EQ(combo("cboType")->currentIndex(), -1);
    EXPECT_TRUE(check("cbMinesweeper")->isChecked());
    EXPECT_EQ(choice("cboFighter1"), "Attack");
    EXPECT_TRUE(check("cbHeavy1")->isChecked());
    EXPECT_TRUE(messages.messages().empty());
}

// Covers the two stages of changing the hull. Choosing an entry recomputes the figures at once,
// but closing the military controls and resetting their values waits until the focus leaves the
// list, so a player passing over Merchant with the arrow keys loses nothing.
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
    // The boxes must really be checked here, or finding them unchecked after the change of hull
    // would prove nothing.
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
    // Screens are limited, not forbidden: the 3 entered become the one a merchant may have, and
    // the box stays open. Fire control, by contrast, is set to 1 and closed.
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

    // A new design keeps the merchant's closed controls until the type limits run again.
    click("pbAdd");
    EXPECT_EQ(choice("cboType"), "Warship");
    EXPECT_FALSE(combo("cboECM")->isEnabled());
    // Add set the type back to Warship without the focus leaving the list, so the limits have not
    // run yet. Giving the list the focus and leaving it runs them and opens the controls again.
    combo("cboType")->setFocus();
    leave();
    EXPECT_TRUE(combo("cboECM")->isEnabled());
}

// Checks when the limits on arcs and screens apply. They run when a box is left, even a box other
// than the one over its limit, and when a weapon is picked, but not on loading.
TEST_F(EditshipTest, LeavingABoxOrPickingAWeaponLimitsArcsAndScreens)
{
    ShipRecord heavy = named("Heavy");
    heavy.Screens = 7; // loading does not limit the screens
    // Heavy is the sole ship, so open() loads it in every case. The first case therefore also
    // starts from 7 screens and replaces them with 5 before the limit of 3 applies.
    writeShips({heavy});
    struct Case
    {
        const char* what;
        std::function<void()> act;
        const char* name;
        const char* text;
    };
    // The actions are stored and run after open(), and they look up the controls at that moment,
    // so they act on the window of their own case. The last case is the counterpart of the others:
    // 2 arcs are allowed for a B Battery and must survive the change of weapon.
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
    // The option is changed after the window is open, so the new figures can appear only if the
    // evaluation reads the shared state and not a copy taken at opening.
    state.Options.OptExtraArmor = true;
    enter("tbArmor", "4");
    // Four damage boxes: capacity 4, mass 8, cost 8 armour + 16 hull + 8 drive.
    EXPECT_EQ(figures(), (Figures {"Escort", "8", "4", "4", "0", "32"}));

    state.Options.OptExtraArmor = false;
    // With the rule switched off, entering 4 again must put the box back to 0 as well as drop the
    // armour from the figures; otherwise the box would show armour the ship does not have.
    enter("tbArmor", "4");
    EXPECT_EQ(text("tbArmor"), "0");
    EXPECT_EQ(figures(), (Figures {"Escort", "0", "0", "0", "0", "0"}));
}

// Follows a new class from Add to its second save. Add makes the next Save append; that Save makes
// the class current at its new position, so a further Save overwrites it and the file stops
// growing.
TEST_F(EditshipTest, AddNameDesignAndSaveAppendsTheClass)
{
    writeShips({valiant()});
    open();
    click("pbAdd");
    EXPECT_FALSE(childNamed<QPushButton>(window.get(), "pbAdd")->isEnabled());
    EXPECT_TRUE(combo("cboShip")->hasFocus());
    // Add leaves the previous name selected in the focused box, so typing replaces "Valiant"
    // instead of extending it.
    QTest::keyClicks(combo("cboShip"), QStringLiteral("Vanguard"));
    EXPECT_EQ(choice("cboShip"), "Vanguard");
    pick("tbWeapon1", "C Battery");
    enter("tbArc1", "2");
    enter("tbAmt1", "3");
    enter("tbThrust", "2");
    // A new warship with FTL drive and 3 C Batteries of 2 arcs: capacity 3, mass 6; cost 12 for the
    // batteries, 12 hull, 6 drive and 3 thrust.
    const Figures shown = figures();
    EXPECT_EQ(shown, (Figures {"Escort", "6", "3", "3", "0", "33"}));
    click("pbSave");

    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    // The file is one record longer than its number of ships, so two ships take 3 records. Ship
    // numbers start at 1, which makes the appended class stored(2).
    EXPECT_EQ(std::filesystem::file_size(path), 3u * kShipRecordSize);
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Vanguard"}));
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Vanguard"}));
    EXPECT_TRUE(childNamed<QPushButton>(window.get(), "pbAdd")->isEnabled());
    const ShipRecord saved = stored(2);
    EXPECT_EQ(saved.Weapons[0], (WeaponLine {4, 2, 3}));
    EXPECT_EQ(saved.Thrust, 2);
    EXPECT_EQ(QString::number(saved.Mass), shown[1]);
    EXPECT_EQ(QString::number(saved.Cost), shown[5]);

    // Saved again, the class is overwritten where it stands.
    enter("tbThrust", "3");
    click("pbSave");
    EXPECT_EQ(std::filesystem::file_size(path), 3u * kShipRecordSize);
    EXPECT_EQ(stored(2).Thrust, 3);
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Vanguard"}));
}

// Checks that coming back to the window refreshes the list from the file but leaves the design and
// the current ship alone. The save under a changed name must rename the entry, not add a second
// one.
TEST_F(EditshipTest, AfterASaveAnActivationRereadsTheListAndKeepsTheDesign)
{
    writeShips({valiant(), trader()});
    open();
    pick("cboShip", "Valiant");
    enter("tbThrust", "6");
    QComboBox* ships = combo("cboShip");
    ships->setFocus();
    // The cursor goes to the end with nothing selected, so " II" is added to "Valiant" and does
    // not replace it.
    ships->lineEdit()->end(false);
    QTest::keyClicks(ships, QStringLiteral(" II"));
    click("pbSave");
    ASSERT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(stored(1).Name, "Valiant II");

    // Meanwhile another class reaches the file.
    {
        ShipFile file;
        file.open(path);
        // The file holds two ships, so writing number 3 appends. The inner scope closes this
        // second handle before the editor is activated again.
        file.write(3, named("Late"));
    }
    reactivate();
    EXPECT_EQ(shipList(), (QStringList {"Valiant II", "Trader", "Late"}));
    EXPECT_EQ(choice("cboShip"), "Valiant II");
    EXPECT_EQ(text("tbThrust"), "6");
    EXPECT_EQ(choice("tbWeapon1"), "A Battery");

    // The same ship is still current.
    enter("tbThrust", "5");
    click("pbSave");
    EXPECT_EQ(stored(1).Thrust, 5);
    EXPECT_EQ(storedNames().size(), 3u);
}

TEST_F(EditshipTest, ARefusedSaveKeepsTheDesignAndWritesNothing)
{
    writeShips({valiant(), trader()});
    open();
    pick("cboShip", "Trader");
    pick("tbWeapon2", "A Battery");
    const std::string before = fileBytes();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("This ship is equipped with an invalid weapon.")}));
    EXPECT_EQ(fileBytes(), before);

    // The activation reads the list again but not the record. The A Battery is in no record, so it
    // is still shown only because the design in the controls was left untouched.
    reactivate();
    EXPECT_EQ(choice("tbWeapon2"), "A Battery");
    EXPECT_EQ(choice("cboType"), "Merchant");
    EXPECT_EQ(choice("cboShip"), "Trader");
}

TEST_F(EditshipTest, ACountAbove255CannotBeSaved)
{
    writeShips({valiant()});
    struct Case
    {
        const char* what;
        bool newClass; // begun by Add rather than picked
        const char* name;
        const char* typed;
    };
    // Of eleven digits typed the box keeps three: a count too large like any other, not an empty box.
    const Case cases[] = {
        {"amount 256 of a stored ship", false, "tbAmt1", "256"},
        {"eleven digits of thrust on a stored ship", false, "tbThrust", "99999999999"},
        {"eleven digits of fire control on a new class", true, "tbFireControl", "99999999999"},
    };
    // One snapshot serves all the cases, since none of them may write: a byte changed by an
    // earlier case would show up in the later ones as well.
    const std::string before = fileBytes();
    for (const Case& c : cases) {
        messages.clear();
        open();
        if (c.newClass)
            click("pbAdd");
        else
            pick("cboShip", "Valiant");
        enter(c.name, QString::fromLatin1(c.typed));
        click("pbSave");
        EXPECT_EQ(messages.messages(), (Messages {errorBox("Values above 255 cannot be saved.")})) << c.what;
        EXPECT_EQ(fileBytes(), before) << c.what;
        // Only a successful save lets another class be begun.
        EXPECT_EQ(button("pbAdd")->isEnabled(), !c.newClass) << c.what;
    }
}

// Checks that figures which overflow are shown as they come out but kept out of the file, and then
// in which order Save tests a design with several faults.
TEST_F(EditshipTest, ADesignWhoseFiguresWrappedIsShownAsComputedAndNotSaved)
{
    // Seven lines of 255 Wave Guns of mass 10: capacity 17850, whose double 35700 is past the 16-bit
    // range: the mass shows as 35700 - 65536 = -29836.
    ShipRecord huge = named("Huge");
    // Weapon 8 is the Wave Gun. Seven lines of 255 guns at 10 each give 7 * 255 * 10 = 17850,
    // which still fits a signed 16-bit number, while twice that does not.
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
    // By now the design has a forbidden weapon, a count above 255 and wrapped figures all at once,
    // so the single message raised shows which check comes first.
    click("pbSave");
    EXPECT_EQ(messages.texts(),
        (QStringList {"Values above 255 cannot be saved.", "Ships of this class may not carry Nova Cannons."}));
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(EditshipTest, NumberBoxesTakeThreeDigitsTypedOrPasted)
{
    writeShips({});
    open();
    for (const char* name : {"tbThrust", "tbAmt10", "tbArc1", "tbFireControl", "tbArmor", "tbADAF"}) {
        typeInto(name, QStringLiteral("99999"));
        EXPECT_EQ(text(name), "999") << name;
        // The box already holds its three digits. Unless they are selected, the paste has no room
        // and the box would keep "999".
        box(name)->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
        box(name)->paste();
        EXPECT_EQ(text(name), "123") << name;
    }
}

TEST_F(EditshipTest, EveryNumberBoxTakesTheEditingKeysAndPastesOnlyDigits)
{
    writeShips({});
    open();
    // The helper finds the number boxes itself and returns the names it tried. Checking those
    // names keeps the test from passing when the search has missed a box.
    const QStringList tried = expectEveryFilteredNumberBoxTakesTheEditingKeys();
    for (const char* name : {"tbThrust", "tbDamageControl", "tbArc1", "tbAmt10", "tbMinelayers", "tbPDAF", "tbADAF",
             "tbScreens", "tbArmor"})
        EXPECT_TRUE(tried.contains(QLatin1String(name))) << name;
}

TEST_F(EditshipTest, ControlsWithoutACaptionHaveAnAccessibleName)
{
    writeShips({});
    open();
    // One control is taken from each column of the fighter and weapon tables, in differing rows,
    // so that a wrong row number in the spoken name is noticed too.
    const std::pair<const char*, const char*> names[] = {{"cbHeavy1", "Fighter group 1, heavy"},
        {"cbFast2", "Fighter group 2, fast"}, {"cbLR3", "Fighter group 3, long range"},
        {"cboFighter1", "Fighter group 1, type"}, {"tbWeapon1", "Weapon line 1, weapon"},
        {"tbArc3", "Weapon line 3, arcs"}, {"tbAmt10", "Weapon line 10, amount"}};
    for (const auto& [control, name] : names)
        EXPECT_EQ(childNamed<QWidget>(window.get(), control)->accessibleName(), name) << control;
}

// A plain QDialog closes on Escape and presses its default button on Return. Here either key would
// interrupt the editing of a design, so the window must stay open with the focus in a number box,
// a list or a button.
TEST_F(EditshipTest, ReturnAndEscapeLeaveTheWindowOpen)
{
    writeShips({});
    open();
    expectTheDialogKeysLeaveTheWindowOpen(window.get(), {"tbThrust", "cboType", "pbPrint"});
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EditshipTest, SaveAndDeleteWithoutACurrentShipAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> clicks;
    };
    // A fresh window on an empty file has no ship current; a class begun but never saved is not in the
    // file, so there is nothing to delete.
    const Case cases[] = {{"save in a fresh window", {"pbSave"}}, {"delete in a fresh window", {"pbDelete"}},
        {"delete of a class only begun", {"pbAdd", "pbDelete"}}};
    for (const Case& c : cases) {
        // The number of clicks picks the file: the single-click cases need an empty one, because a
        // ship in the file would be loaded and made current. The Add case needs ships, to show
        // that Add lets go of the current one and Delete then removes neither.
        if (c.clicks.size() == 1)
            writeShips({});
        else
            writeShips({valiant(), trader()});
        const std::string before = fileBytes();
        messages.clear();
        open();
        for (const char* button : c.clicks)
            click(button);
        EXPECT_EQ(messages.messages(), (Messages {errorBox("No ship selected.")})) << c.what;
        EXPECT_EQ(fileBytes(), before) << c.what;
    }
}

TEST_F(EditshipTest, ReturnInTheShipBoxNeitherLoadsNorAdds)
{
    writeShips({valiant(), trader()});
    open();
    QComboBox* ships = combo("cboShip");
    ships->setFocus();
    ships->lineEdit()->selectAll();
    // The typed text is exactly the name of the other ship, the input most likely to be taken for
    // a choice from the list. It must remain a mere change of name for the current ship.
    QTest::keyClicks(ships, QStringLiteral("Trader"));
    QTest::keyClick(ships, Qt::Key_Return);
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Trader"}));
    EXPECT_EQ(text("tbThrust"), "4"); // still Valiant's
    EXPECT_EQ(choice("cboType"), "Warship");
    // Saved, Valiant's design takes the typed name where Valiant stood.
    click("pbSave");
    EXPECT_EQ(messages.texts(), (QStringList {"Record saved."}));
    // Names are not required to be unique. The ship written is found by its position, so the
    // second Trader is untouched and the first holds Valiant's design.
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Trader", "Trader"}));
    EXPECT_EQ(stored(1).Thrust, 4);
}

// Deleting closes the gap: Third moves from number 3 to number 2. Afterwards no ship is current,
// so a second click on Delete must not take the ship that has moved into the freed place.
TEST_F(EditshipTest, DeletingTheSecondOfThreeLeavesTheFirstAndThird)
{
    writeShips({valiant(), trader(), named("Third")});
    open();
    pick("cboShip", "Trader");
    click("pbDelete");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record deleted.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Third"}));
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Third"}));
    // A new design, no ship current, and no name over it.
    EXPECT_TRUE(choice("cboShip").isEmpty());
    EXPECT_EQ(choice("cboType"), "Warship");
    EXPECT_EQ(text("tbThrust"), "0");
    EXPECT_EQ(figures(), (Figures {"Escort", "0", "0", "0", "0", "0"}));
    messages.clear();
    click("pbDelete");
    EXPECT_EQ(messages.texts(), (QStringList {"No ship selected."}));
    EXPECT_EQ(storedNames().size(), 2u);
}

TEST_F(EditshipTest, AFileThatCannotBeListedIsReportedOnceAndRefusesSaveAndDelete)
{
    struct Case
    {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* report;
    };
    // The first case creates nothing, so the file stays missing after the remove below. The second
    // leaves five bytes, less than one record, so the file opens but can't be read.
    const Case cases[] = {
        {"missing file", [](const std::string&) {}, "File not found."},
        {"file shorter than a record",
            [](const std::string& file) { std::ofstream(file, std::ios::binary) << "short"; },
            "Read beyond end of file."},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(path);
        c.make(path);
        // The file may be absent here, and the comparison at the end of the case covers that too:
        // a refused Save must not create it.
        const std::string before = fileState();
        messages.clear();
        open();
        EXPECT_EQ(messages.messages(), (Messages {errorBox(c.report)})) << c.what;
        EXPECT_TRUE(shipList().isEmpty()) << c.what;
        reactivate();
        reactivate();
        EXPECT_EQ(messages.messages().size(), 1u) << c.what;

        // Add works without the file and reports nothing. Save and Delete each repeat the original
        // report, which with the one from opening makes three.
        click("pbAdd");
        click("pbSave");
        click("pbDelete");
        EXPECT_EQ(messages.messages(), (Messages {errorBox(c.report), errorBox(c.report), errorBox(c.report)}))
            << c.what;
        EXPECT_EQ(fileState(), before) << c.what;
    }

    // Shown again, the window tries the file again.
    writeShips({valiant()});
    messages.clear();
    // Hiding and showing is what clears the remembered failure. The two activations above did not,
    // which keeps a broken file from raising a message every time the player returns to the
    // window.
    window->hide();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(shipList(), (QStringList {"Valiant"}));
    EXPECT_TRUE(messages.messages().empty());
}

// An access key presses the button without moving the focus, so the thrust box never gets an
// ordinary leave. Save has to run that box's leave action itself, or it would store the new thrust
// with the old cost.
TEST_F(EditshipTest, AnAccessKeySaveRunsTheLeaveActionOfTheFocusedBoxFirst)
{
    writeShips({valiant()});
    open();
    pick("cboShip", "Valiant");
    typeInto("tbThrust", "8");
    // The cost is still that of thrust 4, which shows that typing alone has not evaluated the
    // design before the key is pressed.
    EXPECT_EQ(text("tbCost"), "123");
    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    // Qt answers an access key with an animated click that completes a little later, so the
    // message has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.messages().empty(); }));
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    // Thrust 8 on mass 18 costs 36 where thrust 4 cost 18.
    EXPECT_EQ(text("tbCost"), "141");
    EXPECT_EQ(stored(1).Thrust, 8);
    EXPECT_EQ(stored(1).Cost, 141);
}

TEST_F(EditshipTest, PrintPutsTheWindowOnOnePage)
{
    writeShips({valiant()});
    PdfPagePrinter pdf(QString::fromStdString(dir.file("editor.pdf")));
    // State and messages are the fixture's own, so anything reported during printing would be seen
    // below; the printer is what differs. The editor is declared after the printer and this
    // context and is therefore destroyed before them.
    ToolContext printing {state, messages, pdf, zenthar::records::nativeFileSystem(), &zenthar::shell::timeOfDayNow};
    auto editor = std::make_unique<TfrmEditShips>(printing);
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTest::mouseClick(childNamed<QPushButton>(editor.get(), "pbPrint"), Qt::LeftButton);
    EXPECT_EQ(pdf.pagesPrinted(), 1);
    EXPECT_GT(std::filesystem::file_size(dir.file("editor.pdf")), 0u);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EditshipTest, DoneEmptiesTheListAndClosesTheWindow)
{
    writeShips({valiant()});
    open();
    click("pbDone");
    // Closing hides the window but does not delete it, so its list can still be read here.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(shipList().isEmpty());
    EXPECT_TRUE(messages.messages().empty());
}

// Changes one control at a time from the same loaded ship and compares all six figures, so a
// control whose event is not connected shows up as figures that stay at the starting values.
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
    // Costs rise by more than the points of the system, since hull, drive and thrust together cost
    // 4 times the mass for a cruiser of thrust 2. Loaded: 30 for group and batteries plus 4 * 20 =
    // 110. One minelayer adds 3 capacity, so mass 26, and 30 + 10 + 4 * 26 = 144.
    for (const Case& c : cases) {
        open();
        pick("cboShip", "Patrol");
        // Without this starting point a case could pass or fail because of the load and not
        // because of its own change.
        ASSERT_EQ(figures(), (Figures {"Cruiser", "20", "10", "10", "0", "110"}));
        c.act();
        EXPECT_EQ(figures(), c.expected) << c.control;
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EditshipTest, TheFileIsOpenOnlyWhileTheWindowIsActive)
{
    writeShips({valiant()});
    open();
    EXPECT_EQ(descriptorsOn(path), 1);
    // The callback runs while another window of the program has the activation, which is when the
    // file must be closed. By the time reactivate() returns, the editor is active and has opened
    // it again.
    reactivate([&] { EXPECT_EQ(descriptorsOn(path), 0); });
    EXPECT_EQ(descriptorsOn(path), 1);

    // Another application in front: the editor keeps its file, and coming back rereads nothing.
    pick("cboShip", "Valiant");
    enter("tbThrust", "6");
    switchToAnotherApplication();
    EXPECT_EQ(descriptorsOn(path), 1);
    {
        // The block closes this handle before the next count; left open, it would count as a
        // second descriptor on the same path.
        ShipFile file;
        file.open(path);
        file.write(2, named("Late"));
    }
    switchBack();
    EXPECT_EQ(descriptorsOn(path), 1);
    // "Late" is in the file by now but not in the list, so the return from the other application
    // did not read anything. It appears further down, after the editor has really been left.
    EXPECT_EQ(shipList(), (QStringList {"Valiant"}));
    EXPECT_EQ(text("tbThrust"), "6");

    // Back from the other application to another window of the program, the editor is left after all.
    switchToAnotherApplication();
    reactivate([&] { EXPECT_EQ(descriptorsOn(path), 0); });
    EXPECT_EQ(descriptorsOn(path), 1);
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Late"}));
    EXPECT_EQ(text("tbThrust"), "6");

    // The changed thrust is let go when the player is asked.
    messages.answers = {Answer::No};
    // Thrust 6 was never saved, so closing asks about it. The answer is queued beforehand because
    // the question comes up inside close().
    window->close();
    EXPECT_EQ(descriptorsOn(path), 0);
    EXPECT_EQ(messages.texts(), QStringList {"Save changes to Valiant?"});
}

TEST_F(EditshipTest, PastedTextReachesANumberBoxOnlyAsDigits)
{
    writeShips({});
    open();
    using Paste = std::function<void(QLineEdit*)>;
    // The ways of pasting are kept apart because they take different paths: Ctrl+V reaches the box
    // as a typed key, while Shift+Insert and paste() insert the text directly.
    const Paste ctrlV = [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); };
    const Paste shiftInsert = [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier); };
    // The context menu's Paste, and a drop, insert text the way paste() does.
    const Paste menu = [](QLineEdit* edit) { edit->paste(); };
    struct Case
    {
        const char* way;
        // A reference is enough here because the three functions are locals declared before the
        // cases and outlive them.
        const Paste& paste;
        const char* clipboard;
        const char* shown;
    };
    // Ctrl+V types a control character, which the key filter turns away before any text arrives.
    const Case cases[] = {{"Ctrl+V", ctrlV, "-5", "0"}, {"Shift+Insert", shiftInsert, "-5", "0"},
        {"Paste", menu, "-5", "0"}, {"Shift+Insert", shiftInsert, "4a", "0"}, {"Paste", menu, " 7", "0"},
        {"Shift+Insert", shiftInsert, "12", "12"}, {"Paste", menu, "12", "12"}};
    for (const Case& c : cases) {
        QLineEdit* edit = box("tbPDAF");
        edit->setText(QStringLiteral("0"));
        edit->setFocus();
        // With the "0" selected, an accepted paste of "12" shows "12" and not "012". Text with a
        // stray character is refused whole: "4a" leaves "0", not "4".
        edit->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        c.paste(edit);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.way << " " << c.clipboard;
    }
    leave();
    // Twelve PDAFs: capacity 12, mass 24.
    EXPECT_EQ(text("tbMass"), "24");
}

TEST_F(EditshipTest, AClassSavedWithAnEmptyShipBoxHasAnEmptyName)
{
    writeShips({valiant()});
    open();
    click("pbAdd");
    // The previous name is selected for typing over: Backspace clears it.
    QTest::keyClick(combo("cboShip"), Qt::Key_Backspace);
    ASSERT_TRUE(choice("cboShip").isEmpty());
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", ""}));
    // A ship without a name still gets its own entry. If the list skipped it, the entries after it
    // would no longer match their record numbers.
    EXPECT_EQ(shipList(), (QStringList {"Valiant", ""}));
    reactivate();
    EXPECT_EQ(shipList(), (QStringList {"Valiant", ""}));
}

TEST_F(EditshipTest, SaveAndDeleteWriteOnlyIntoTheFileAtItsName)
{
    writeShips({valiant(), trader()});
    open();
    expectWritesOnlyIntoTheFileAtItsName(valiant(), trader());
}

// Covers a file that disappears, and then one that is exchanged, while the window is open. Save
// must notice that the file it holds is no longer the one at the path, and must report this once
// even though the message box makes the editor close and reopen its file.
TEST_F(EditshipTest, AVanishedFileIsReportedOnceThoughTheBoxTakesTheActivation)
{
    writeShips({valiant(), trader()});
    open();
    // As a real message box does, each box takes the activation, which closes the file, and gives it back.
    messages.afterEach = [this](QWidget*) { reactivate(); };
    std::filesystem::remove(path);
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("File not found.")}));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(choice("cboShip"), "Valiant");
    EXPECT_EQ(text("tbThrust"), "4");
    // Replaced: the box's return finds the file there now, and Save writes into it.
    writeShips({trader()});
    window->close();
    // The reactivating hook is taken off while the window is opened again and put back before the
    // file is exchanged, so it acts only on the messages under test.
    messages.afterEach = {};
    open();
    messages.afterEach = [this](QWidget*) { reactivate(); };
    const std::string moved = dir.file("MOVED.ZR2");
    // Renaming leaves the file the editor had open intact under another name. Writing through it
    // would succeed and yet change MOVED.ZR2 instead of the file now at the path.
    std::filesystem::rename(path, moved);
    writeShips({valiant(), trader()});
    messages.clear();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("File not found.")}));
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Trader"}));
    EXPECT_EQ(choice("cboShip"), "Trader");
    messages.clear();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    // The design on screen is still the Trader that was number 1 in the old file, so the second
    // Save writes it over Valiant, number 1 in the new file.
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Trader", "Trader"}));
}

TEST_F(EditshipTest, AFileWhoseIdentityCannotBeLearntIsNotWritten)
{
    writeShips({valiant()});
    // Just the first attempt to identify the file fails. The first Save is therefore refused, and
    // the second, with the same design still in the controls, goes through without the window
    // being reopened.
    files.failAt(FileStep::Identify, 1, FileError(FileErrorCause::AccessDenied));
    window = std::make_unique<EditShipsOn>(onFiles);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    pick("cboShip", "Valiant");
    enter("tbThrust", "6");
    const std::string before = fileBytes();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("File access denied.")}));
    EXPECT_EQ(fileBytes(), before);
    messages.clear();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(stored(1).Thrust, 6);
}

TEST_F(EditshipTest, TheShipBoxTakesOnlyANameTheRecordStores)
{
    writeShips({});
    open();
    expectTheShipBoxSavesWhatItShows();
}

// Tests both sides of the limit. With 65,534 ships one more fits and makes 65,535, the largest
// 16-bit count; with 65,535 the new class is refused and the file keeps its size.
TEST_F(EditshipTest, ANewClassIsRefusedWhenTheFileHoldsAllTheShipsItCanCount)
{
    struct Case
    {
        std::uint32_t ships;
        bool saved;
    };
    // The ship count is 16-bit: a 65,536th ship would wrap it to 0 and empty the list.
    const Case cases[] = {{65534, true}, {65535, false}};
    for (const Case& c : cases) {
        writeShips({});
        // Growing the file creates the ships without writing them one by one, since their number
        // follows from the file's size. One record more than the ships is needed: 65,534 ships
        // take 65,535 records, and 65,536 after the save.
        std::filesystem::resize_file(path, std::uintmax_t {c.ships + 1} * kShipRecordSize);
        messages.clear();
        open();
        ASSERT_EQ(combo("cboShip")->count(), static_cast<int>(c.ships));
        click("pbAdd");
        QTest::keyClicks(combo("cboShip"), QStringLiteral("Last"));
        click("pbSave");
        if (c.saved) {
            EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")})) << c.ships;
            EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t {c.ships + 2} * kShipRecordSize);
            EXPECT_EQ(stored(c.ships + 1).Name, "Last");
        } else {
            EXPECT_EQ(messages.messages(), (Messages {errorBox("The ship file is full.")})) << c.ships;
            EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t {c.ships + 1} * kShipRecordSize);
            // The class is still unsaved, so Add stays closed as it does after any other refused
            // Save.
            EXPECT_FALSE(button("pbAdd")->isEnabled());
            EXPECT_EQ(combo("cboShip")->count(), static_cast<int>(c.ships));
        }
    }
}

TEST_F(EditshipTest, AFailedReadLeavesNoShipCurrent)
{
    writeShips({valiant(), trader()});
    window = std::make_unique<EditShipsOn>(onFiles);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    pick("cboShip", "Valiant");
    // Adding 1 to the reads made so far selects the very next read, the one that loads Trader, and
    // cuts it to 0 bytes.
    files.shortenAt(FileStep::Read, files.count(FileStep::Read) + 1, 0);
    pick("cboShip", "Trader");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("Read beyond end of file.")}));

    // Neither the valiant, whose design is still on screen, nor the trader is written or removed.
    const std::string before = fileBytes();
    // Both actions have to be refused. A current ship left over from before the failure would let
    // Save or Delete act on a ship other than the one the player chose last.
    for (const char* action : {"pbSave", "pbDelete"}) {
        messages.clear();
        click(action);
        EXPECT_EQ(messages.messages(), (Messages {errorBox("No ship selected.")})) << action;
        EXPECT_EQ(fileBytes(), before) << action;
    }
}

TEST_F(EditshipTest, AWriteProtectedFileListsLoadsAndPrintsButSaveAndDeleteWriteNothing)
{
    writeShips({valiant(), trader()});
    window = std::make_unique<EditShipsOn>(onFiles);
    // 53 is the cost computed for trader(), which shows that the ship was really loaded from the
    // protected file.
    expectAWriteProtectedFileToBeReadOnly("Trader", "53");
}

TEST_F(EditshipTest, ADeleteWhoseRelistFailsReportsOnlyTheFailure)
{
    writeShips({valiant(), trader(), named("Third")});
    window = std::make_unique<EditShipsOn>(onFiles);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    pick("cboShip", "Trader");
    // The rebuild reads the two ships that stay; the first read of the list after it fails.
    files.failAt(FileStep::Read, files.count(FileStep::Read) + 3, FileError(FileErrorCause::Other, 5));
    click("pbDelete");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("I/O error 5.")}));
    // The deletion itself took effect before the list failed, so Trader is gone from the file
    // although no "Record deleted." was shown.
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Third"}));
    EXPECT_TRUE(shipList().isEmpty());

    // The file is not used again until the window is shown anew.
    messages.clear();
    click("pbDelete");
    // The failing read was set up for one call only, so the same message now comes from the
    // remembered failure and not from a new attempt to read.
    EXPECT_EQ(messages.messages(), (Messages {errorBox("I/O error 5.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Third"}));
}

TEST_F(EditshipTest, ThePrintedWindowHasItsOnScreenSize)
{
    writeShips({valiant()});
    const QString pdf = QString::fromStdString(dir.file("editor.pdf"));
    PdfPagePrinter printing(pdf);
    ToolContext printingContext {state, messages, printing, zenthar::records::nativeFileSystem(), &zenthar::shell::timeOfDayNow};
    window = std::make_unique<TfrmEditShips>(printingContext);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    pick("cboShip", "Valiant");
    click("pbPrint");
    ASSERT_EQ(printing.pagesPrinted(), 1);

    // Rendered back at 96 dots per inch, the window's image on the page is as large as the window is on
    // the screen; the rest of the page stays white.
    const QImage page = pdfFirstPage(pdf);
    ASSERT_FALSE(page.isNull());
    // The rectangle starts empty and is united with each pixel that is not nearly white, so it
    // ends as the smallest frame around everything printed.
    QRect extent;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Grey levels from 250 up count as blank paper, so faint traces of rendering at the
            // edges do not enlarge the measured area.
            if (qGray(page.pixel(x, y)) < 250)
                extent |= QRect(x, y, 1, 1);
        }
    }
    // Three pixels are allowed for rounding between the screen, the page's units and the rendering
    // back; a window scaled to fill the page would miss by far more.
    EXPECT_NEAR(extent.width(), window->width(), 3);
    EXPECT_NEAR(extent.height(), window->height(), 3);
    EXPECT_TRUE(messages.messages().empty());
}
