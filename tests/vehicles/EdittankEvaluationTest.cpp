#include "EdittankTest.h"
#include "vehicles/VehicleRecordConversion.h"

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::vehicles;
using namespace zenthar::testing;

// The vehicle editor: loading a design, the limits and the evaluation each control runs.
namespace {

// Capacity wraps at 65536 into a signed 16-bit value: -65531 reads as 5 and 65540 as 4, so neither
// looks overloaded and only the check for wrapped values stops the save. 32770 reads as -32766,
// which is negative, so the equipment check refuses that design first although its size points
// have wrapped too.
TEST_F(EdittankTest, ADesignWhoseFiguresWrappedIsRefusedAfterTheSaveCheck)
{
    VehicleRecord pods = bareHull();
    pods.Name = "Pods";
    pods.DFOPods = "16384";
    VehicleRecord big = bareHull();
    big.Name = "Big";
    big.Size = "13108";
    VehicleRecord over = bareHull();
    over.Name = "Over";
    over.Size = "6554";
    writeVehicles({pods, big, over});
    const std::string before = fileBytes();
    const struct
    {
        const char* design;
        const char* capacity; // as the 16-bit figure holds it
        const char* message;
    } cases[] = {
        {"Pods", "5", "Values this large cannot be saved."}, // 5 - 4 x 16384 = -65531
        {"Big", "4", "Values this large cannot be saved."}, // 5 x 13108 = 65540
        {"Over", "-32766", "Vehicle is carrying too much equipment."}, // 5 x 6554 = 32770: the check comes first
    };
    for (const auto& c : cases) {
        messages.clear();
        open();
        pick("cboSystem", QString::fromLatin1(c.design));
        EXPECT_EQ(text("tbCapacity"), c.capacity) << c.design;
        click("pbSave");
        EXPECT_EQ(messages.messages(), (Messages {errorBox(c.message)})) << c.design;
        EXPECT_EQ(fileBytes(), before) << c.design;
    }
    // The window still shows Over, the last case. Its size points wrap by themselves, 32770 -
    // 65536 = -32766, and with nothing else aboard the capacity equals them.
    EXPECT_EQ(text("tbVSP"), "-32766");

    // Begun by Add, it is refused as well and Add stays disabled.
    messages.clear();
    // Nothing is picked here: opening the window loads the first design in the file, Pods, and Add
    // then begins a new design as a copy of it.
    open();
    EXPECT_EQ(text("tbTVP"), "491526"); // the pods' 6 + 16384 x 30, shown as the rules compute it
    click("pbAdd");
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("Values this large cannot be saved.")}));
    EXPECT_FALSE(button("pbAdd")->isEnabled());
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(EdittankTest, ChoosingADesignShowsItAsStoredAndEvaluatesIt)
{
    writeVehicles({warhound(), raider(), overgunned()});
    open();
    // Raider is the second design, so this pick replaces the Warhound loaded on opening and the
    // values below cannot be left over from it.
    pick("cboSystem", "Raider");
    EXPECT_EQ(choice("cboSystem"), "Raider");
    const std::pair<const char*, const char*> values[] = {{"tbSize", "4"}, {"tbArmor", "3"}, {"tbAPSW", "2"},
        {"tbDFO", "1"}, {"tbStealth", "1"}, {"cboPlant", "Hydro Magnetic Turbine"}, {"cboMobility", "GEV, Slow"},
        {"cboArty", "Light"}, {"cboRadar", "None"}, {"cboADS", "None"}, {"cboPDS", "Basic"}, {"cboECM", "Enhanced"},
        {"cboWeapons1", "MDC/3"}, {"cboMount1", "Fixed"}, {"cboWeapons2", "RFAC/2"}, {"cboMount2", "Turret"},
        {"cboWeapons3", "None"}, {"cboMissile1", "GMS/H"}, {"cboGuidance1", "Enhanced"}, {"cboMissile2", "None"}};
    for (auto [name, value] : values)
        EXPECT_EQ(shown(name), value) << name;
    EXPECT_EQ(chosen("gbArmor"), "Ablative");
    // The basic points below follow from size 4 and armour 3 with ablative plating: 20 for the
    // size, 12 for the armour and 6 for the plating make 38.
    EXPECT_EQ(chosen("gbFireControl"), "Superior");
    for (const char* name : {"cbAPFC", "cbAmphibious", "cbBackups"})
        EXPECT_TRUE(check(name)->isChecked()) << name;
    for (const char* name : {"cbLAD", "cbCommand", "cbMedevac"})
        EXPECT_FALSE(check(name)->isChecked()) << name;
    // 489.90 points shown as 489.
    EXPECT_EQ(figures(), (Figures {"20", "38", "489", "12\"", "-10", "4", "3", "D12", "D8"}));

    // A design that breaks a limit shows as stored, until an event applies the limits.
    pick("cboSystem", "Overgunned");
    EXPECT_EQ(choice("cboWeapons2"), "HEL/5");
    EXPECT_EQ(choice("cboPlant"), "Chemical Fuel Engine");
    EXPECT_EQ(chosen("gbArmor"), "None");
    EXPECT_FALSE(check("cbAPFC")->isChecked());
    EXPECT_EQ(text("tbTVP"), "86"); // 12 for the hull, 2.4 for the plant and the tracks each, 60 and 10 for the laser
    // The pick is made for its event, not its value: a choice in any one weapon list checks the
    // other slots too, and the HEL/5 in slot 2 goes. Without the laser's 60 and 10 points the
    // total falls from 86.8 to 16.8.
    pick("cboWeapons4", "None");
    EXPECT_EQ(choice("cboWeapons2"), "None");
    EXPECT_EQ(text("tbTVP"), "16");

    // The changed Overgunned is let go when the player is asked.
    messages.answers = {Answer::No};
    pick("cboSystem", "Warhound");
    EXPECT_EQ(figures(), (Figures {"15", "21", "133", "12\"", "1", "3", "3", "D10", "D8"}));
    EXPECT_EQ(messages.messages(),
        (std::vector<RecordingMessageSink::Message> {{MessageKind::Question, "Save changes to Overgunned?"}}));
}

TEST_F(EdittankTest, CodesThatNameNoEntryLeaveTheirListsUnchosenAndCountAsTheFirstEntry)
{
    writeVehicles({strayCodes()});
    open();
    pick("cboSystem", "Stray");
    // An index of -1 keeps an unknown code visible as "nothing chosen" instead of passing it off
    // as the first entry, although the evaluation reckons with that first entry.
    for (const char* name : {"cboPlant", "cboMobility", "cboWeapons3", "cboGuidance5"})
        EXPECT_EQ(combo(name)->currentIndex(), -1) << name;
    EXPECT_EQ(chosen("gbArmor"), "(none)");
    EXPECT_EQ(chosen("gbFireControl"), "(none)");
    EXPECT_TRUE(check("cbMinelayer")->isChecked());
    // No plant, towed, no special armour, basic fire control: 12 for the hull and 100 for the minelayer.
    EXPECT_EQ(figures(), (Figures {"10", "12", "112", "0\"", "10", "1", "1", "D8", "D12"}));
    EXPECT_TRUE(messages.messages().empty());

    // Without a power plant nothing but towing is allowed.
    pick("cboMobility", "Grav");
    // The limit writes a real entry, Towed, into a list that had none chosen. That is why Mobility
    // is saved as 0 below while the lists nobody touched are saved as 255.
    EXPECT_EQ(choice("cboMobility"), "Towed");
    EXPECT_EQ(combo("cboPlant")->currentIndex(), -1);

    // Saved as shown: the unchosen plant as 255, the other unchosen lists as theirs.
    click("pbSave");
    ASSERT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    // Designs in the file are counted from 1, so this is the first and only record.
    const VehicleRecord saved = stored(1);
    EXPECT_EQ(saved.PowerPlant, 255);
    EXPECT_EQ(saved.Mobility, 0);
    EXPECT_EQ(saved.SpecialArmor, 255);
    EXPECT_EQ(saved.Weapons[2].Weapon, 255);
}

TEST_F(EdittankTest, EachEventAppliesItsLimits)
{
    struct Case
    {
        // Names the case in a failure message; the expected pairs hold a control's name and the
        // text it must show once the whole action has run.
        const char* what;
        std::function<void()> act;
        std::vector<std::pair<const char*, const char*>> expected;
    };
    const Case cases[] = {
        {"a fast GEV on a chemical engine at size 3",
            [this] {
                enter("tbSize", "3");
                pick("cboPlant", "Chemical Fuel Engine");
                pick("cboMobility", "GEV, Fast");
            },
            {{"cboMobility", "Towed"}}},
        {"a fast GEV on a chemical engine at size 2",
            [this] {
                // One size smaller than the case before, the same engine carries the same fast
                // GEV, so the two cases pin the boundary between size 2 and size 3.
                enter("tbSize", "2");
                pick("cboPlant", "Chemical Fuel Engine");
                pick("cboMobility", "GEV, Fast");
            },
            {{"cboMobility", "GEV, Fast"}, {"tbTVP", "21"}}},
        {"grav without a power plant", [this] { pick("cboMobility", "Grav"); }, {{"cboMobility", "Towed"}}},
        {"energy weapons on a size-4 chemical engine",
            [this] {
                // The limit looks at the kind of weapon as well as its class: at size 4 the class
                // 2 energy weapons stay and the MDC/3 goes, while the HVC/5 stays in spite of its
                // higher class.
                enter("tbSize", "4");
                pick("cboPlant", "Chemical Fuel Engine");
                pick("cboWeapons1", "MDC/2");
                pick("cboWeapons2", "HEL/2");
                pick("cboWeapons3", "MDC/3");
                pick("cboWeapons4", "HVC/5");
            },
            {{"cboWeapons1", "MDC/2"}, {"cboWeapons2", "HEL/2"}, {"cboWeapons3", "None"}, {"cboWeapons4", "HVC/5"}}},
        {"a size-5 fusion VTOL with armour 4",
            [this] {
                // Armour and weapons are set first so that the choice of mobility has something to
                // cut back. The HKP/4 is removed, the RFAC/2 stays but loses its turret, and the
                // RFAC/1 keeps its turret.
                enter("tbSize", "5");
                enter("tbArmor", "4");
                pick("cboPlant", "Fusion Generation Plant");
                pick("cboWeapons1", "HKP/4");
                pick("cboWeapons2", "RFAC/2");
                pick("cboWeapons3", "RFAC/1");
                pick("cboMobility", "Aircraft, VTOL, Combat");
            },
            {{"tbArmor", "2"}, {"cboWeapons1", "None"}, {"cboWeapons2", "RFAC/2"}, {"cboMount2", "Fixed"},
                {"cboWeapons3", "RFAC/1"}, {"cboMount3", "Turret"}}},
        {"a size-3 aerospace craft with armour 5",
            [this] {
                // Aircraft of size 3, 4 and 5 all end at armour 2 in these cases, which fits half
                // the size with halves rounded to the even number: 1.5 and 2.5 both give 2.
                enter("tbSize", "3");
                enter("tbArmor", "5");
                pick("cboPlant", "Fusion Generation Plant");
                pick("cboMobility", "Aircraft, Aerospace");
            },
            {{"tbArmor", "2"}}},
        {"a size-3 hydrofoil",
            [this] {
                // Boats have a tighter armour limit than aircraft: size 3 allows 1 here, where the
                // aerospace craft of the same size keeps 2. The gunboat in the next test gets 2 at
                // size 4, so both fit the size less 2.
                enter("tbSize", "3");
                enter("tbArmor", "3");
                pick("cboPlant", "Fusion Generation Plant");
                pick("cboWeapons1", "HVC/3");
                pick("cboWeapons2", "RFAC/2");
                pick("cboMobility", "Boat, Hydrofoil");
            },
            {{"tbArmor", "1"}, {"cboWeapons1", "None"}, {"cboWeapons2", "RFAC/2"}}},
        {"a size-1 boat",
            [this] {
                pick("cboPlant", "Fusion Generation Plant");
                pick("cboMobility", "Boat, Conventional");
            },
            {{"tbArmor", "-1"}}},
        {"the armour box left on a VTOL",
            [this] {
                enter("tbSize", "4");
                pick("cboPlant", "Fusion Generation Plant");
                pick("cboMobility", "Aircraft, VTOL, Transport");
                // Here the armour is entered after the mobility, so it is leaving the armour box,
                // not the choice of mobility, that must apply the limit.
                enter("tbArmor", "5");
            },
            {{"tbArmor", "2"}}},
        {"the size raised under a hydro magnetic GEV",
            [this] {
                enter("tbSize", "4");
                pick("cboPlant", "Hydro Magnetic Turbine");
                pick("cboMobility", "GEV, Slow");
                pick("cboWeapons1", "MDC/4");
                // Checked inside the action because the expected pairs are only compared at its
                // end. The MDC/4 must already be gone at size 4, so that the later None shows that
                // raising the size does not bring a removed weapon back.
                EXPECT_EQ(choice("cboWeapons1"), "None");
                enter("tbSize", "5");
            },
            {{"cboMobility", "GEV, Slow"}, {"cboWeapons1", "None"}, {"tbVSP", "25"}}},
    };
    writeVehicles({});
    for (const Case& c : cases) {
        // Each case starts from a new window on a file without designs, so nothing carries over;
        // the size-1 boat relies on this for its size.
        open();
        c.act();
        for (auto [name, value] : c.expected)
            EXPECT_EQ(shown(name), value) << c.what << ": " << name;
    }
    // Limits correct the controls silently: none of the cases may raise a message.
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EdittankTest, EachControlEvaluatesWhenUsed)
{
    // Warhound: 15 size points, 21 basic, 133 in all, 1 capacity to spare.
    const Figures warhoundFigures {"15", "21", "133", "12\"", "1", "3", "3", "D10", "D8"};
    // Overgunned: 12 basic points, 2.4 each for the chemical engine and the tracks, 60 for the HEL/5 and
    // 10 for its fire control; 10 capacity less 10 for the laser and 5 for its turret.
    const Figures overgunnedFigures {"10", "12", "86", "8\"", "-5", "2", "2", "D8", "D10"};
    struct Case
    {
        const char* what;
        const char* design;
        std::function<void()> act;
        Figures expected;
        std::vector<std::pair<const char*, const char*>> controls {};
        // Counts every message the case raises, so the question about unsaved edits counts just as
        // a conversion error does.
        std::size_t reports = 0;
    };
    // Most totals are Warhound's 133 plus the cost of one change, but an upgrade adds only the
    // difference. Superior fire control costs 6 x 4 = 24 in place of the 16 already counted,
    // giving 141; superior guidance costs 40 in place of 20, giving 153; superior ECM costs 45 in
    // place of 15, giving 163.
    const Case cases[] = {
        {"a fixed mount frees the turret", "Warhound",
            [this] {
                // Picked with the arrow key: the popup of a two-entry list lies over the list itself.
                combo("cboMount1")->setFocus(Qt::TabFocusReason);
                // The HKP/4 gives back 4 capacity, from 1 to 5, just as the turret of the HEL/5
                // takes 5: a turret costs one per weapon class.
                QTest::keyClick(combo("cboMount1"), Qt::Key_Down);
            },
            {"15", "21", "133", "12\"", "5", "3", "3", "D10", "D8"}, {{"cboMount1", "Fixed"}}},
        {"superior guidance: 40 for the GMS/L", "Warhound", [this] { pick("cboGuidance1", "Superior"); },
            {"15", "21", "153", "12\"", "1", "3", "3", "D10", "D8"}},
        {"light artillery: 50 points, 6 capacity", "Warhound", [this] { pick("cboArty", "Light"); },
            {"15", "21", "183", "12\"", "-5", "3", "3", "D10", "D8"}},
        {"basic radar: 150 points, 14 capacity", "Warhound", [this] { pick("cboRadar", "Basic"); },
            {"15", "21", "283", "12\"", "-13", "3", "3", "D10", "D8"}},
        {"basic area defence: 200 points, 10 capacity", "Warhound", [this] { pick("cboADS", "Basic"); },
            {"15", "21", "333", "12\"", "-9", "3", "3", "D10", "D8"}},
        {"basic point defence: 45 points, 2 capacity", "Warhound", [this] { pick("cboPDS", "Basic"); },
            {"15", "21", "178", "12\"", "-1", "3", "3", "D10", "D8"}},
        {"superior ECM: 45 points instead of 15", "Warhound", [this] { pick("cboECM", "Superior"); },
            {"15", "21", "163", "12\"", "1", "3", "3", "D10", "D8"}},
        {"superior fire control: 6 a class of the HKP/4", "Warhound", [this] { choose("gbFireControl", "Superior"); },
            {"15", "21", "141", "12\"", "1", "3", "3", "D12", "D8"}},
        {"a DFO pod: 30 points, 4 capacity", "Warhound", [this] { enter("tbDFO", "1"); },
            {"15", "21", "163", "12\"", "-3", "3", "3", "D10", "D8"}},
        {"stealth 2: 3 x 2 x 20 points", "Warhound", [this] { enter("tbStealth", "2"); },
            {"15", "21", "253", "12\"", "1", "3", "1", "D10", "D12"}},
        {"the current design chosen again drops the edits the player lets go", "Warhound",
            [this] {
                enter("tbSize", "4");
                // Shows that the edit was evaluated, 5 x 4 = 20, before the pick throws it away;
                // otherwise Warhound's figures at the end would prove nothing.
                EXPECT_EQ(text("tbVSP"), "20");
                messages.answers = {Answer::No};
                pick("cboSystem", "Warhound");
            },
            warhoundFigures, {{"tbSize", "3"}}, 1},
        // 28 basic points, 16.8 for the plant, 2.8 for the hull.
        {"a gunboat made smaller loses armour", "Gunboat", [this] { enter("tbSize", "4"); },
            {"20", "28", "47", "0\"", "20", "4", "4", "D8", "D6"}, {{"tbArmor", "2"}}},
        {"a tick applies the weapon limits", "Overgunned", [this] { toggle("cbMinelayer"); },
            {"10", "12", "116", "8\"", "10", "2", "2", "D8", "D10"}, {{"cboWeapons2", "None"}}},
        {"limits applied before a conversion error stay", "Overgunned", [this] { enter("tbAPSW", ""); },
            overgunnedFigures, {{"cboWeapons2", "None"}}, 1},
        // The armour limit fails on the emptied box; the tick adds 75 to the totals over the 50 basic points
        // of armour 5, not the 25 of an empty armour.
        {"a tick evaluates from the total points on", "Heavy VTOL",
            [this] {
                enter("tbArmor", "");
                // The tick does not read the emptied armour box, so the case expects one report,
                // from leaving the box, and none from the tick. The total goes from 330 to 405.
                toggle("cbMedevac");
            },
            {"25", "50", "405", "30\"", "25", "5", "5", "D8", "D4"}, {}, 1},
        {"a small cargo load", "Hauler S", [] {}, {"15", "18", "18", "0\"", "11", "2", "2", "D8", "D10"},
            {{"cbSmCgo", "ticked"}, {"cbLgCgo", "clear"}}},
        {"a large cargo load", "Hauler L", [] {}, {"15", "18", "18", "0\"", "7", "2", "2", "D8", "D10"},
            {{"cbSmCgo", "clear"}, {"cbLgCgo", "ticked"}}},
    };
    // The two haulers are only loaded, never edited. Of their 15 capacity the small cargo load
    // takes 4 and the large one 8.
    writeVehicles({warhound(), overgunned(), heavyVTOL(), gunboat(), hauler(false), hauler(true)});
    for (const Case& c : cases) {
        messages.clear();
        open();
        pick("cboSystem", QString::fromLatin1(c.design));
        c.act();
        // With the APSW box emptied, the figures must still include the HEL/5 that its list no
        // longer shows: the limits ran first, and the conversion error then stopped the evaluation
        // before the new totals.
        EXPECT_EQ(figures(), c.expected) << c.what;
        for (auto [name, value] : c.controls)
            EXPECT_EQ(shown(name), value) << c.what << ": " << name;
        EXPECT_EQ(messages.messages().size(), c.reports) << c.what;
    }
}

TEST_F(EdittankTest, AnEmptiedNumberIsAConversionErrorThatKeepsTheFiguresItDidNotReach)
{
    writeVehicles({});
    open();
    // Size 3 gives 15 size points, and the armour of 1 in a new window adds 3, hence 18.
    enter("tbSize", "3");
    const Figures three {"15", "18", "18", "0\"", "15", "2", "2", "D8", "D10"};
    EXPECT_EQ(figures(), three);
    enter("tbSize", "");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("'' is not a valid integer value.")}));
    EXPECT_EQ(figures(), three);

    // Special armour works the basic points out again from the size points last evaluated; the totals
    // stop at the size again.
    choose("gbArmor", "Ablative");
    // The second message comes from the size box, which is still empty: the choice of armour
    // starts an evaluation that has to read it for the totals.
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(text("tbBVP"), "19"); // 19.5
    EXPECT_EQ(text("tbTVP"), "18");

    // An aircraft's armour box emptied fails its limit; a weapon chosen then adds up the totals from the
    // basic points last shown, those of armour 2.
    messages.clear();
    open();
    enter("tbSize", "3");
    // Armour 2 is the most a size-3 aircraft may have, so the limit leaves it alone and the basic
    // points stay at 15 + 6 = 21.
    enter("tbArmor", "2");
    pick("cboPlant", "Fusion Generation Plant");
    pick("cboMobility", "Aircraft, VTOL, Combat");
    EXPECT_EQ(text("tbTVP"), "138"); // 21 for the hull, 12.6 for the plant, 105 for the VTOL
    enter("tbArmor", "");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("'' is not a valid integer value.")}));
    pick("cboWeapons1", "RFAC/1");
    EXPECT_EQ(text("tbBVP"), "21");
    EXPECT_EQ(text("tbTVP"), "145"); // and 5 for the gun, 2 for its fire control
    // Still only the message from leaving the armour box. Choosing the gun reads neither the
    // armour nor its limit, and adds 7 to 138.6 to show 145.
    EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(EdittankTest, ADesignThatCannotBeEvaluatedLeavesTheFiguresItDidNotReach)
{
    VehicleRecord noAPSW = warhound();
    noAPSW.Name = "No APSW";
    noAPSW.APSW = "";
    VehicleRecord noSize = warhound();
    noSize.Name = "No size";
    // The size is the first value evaluated, so failing on it leaves every figure as it was.
    noSize.Size = "";
    writeVehicles({raider(), noAPSW, noSize});
    const Figures raiderFigures {"20", "38", "489", "12\"", "-10", "4", "3", "D12", "D8"};
    // The size and basic points come before the totals, which need the APSWs.
    const std::pair<const char*, Figures> cases[]
        = {{"No APSW", {"15", "21", "489", "12\"", "-10", "4", "3", "D12", "D8"}}, {"No size", raiderFigures}};
    for (const auto& [design, expected] : cases) {
        messages.clear();
        open();
        pick("cboSystem", "Raider");
        // Raider has to be on show first: its figures differ from Warhound's, so each one left
        // over can be told from one worked out anew. An assertion, because the comparison below
        // means nothing without it.
        ASSERT_EQ(figures(), raiderFigures);
        pick("cboSystem", QString::fromLatin1(design));
        EXPECT_EQ(messages.messages(), (Messages {errorBox("'' is not a valid integer value.")})) << design;
        EXPECT_EQ(figures(), expected) << design;
    }
}

TEST_F(EdittankTest, TheSpecialArmourGroupIsLeftOnlyWhenTheFocusGoesOutOfIt)
{
    writeVehicles({heavyVTOL()});
    open();
    pick("cboSystem", "Heavy VTOL");
    // Armour 5 is over the limit for a size-5 aircraft, but a loaded design shows as stored. That
    // leaves the limit something to do when it is finally applied.
    EXPECT_EQ(text("tbArmor"), "5");
    choose("gbArmor", "Ablative");
    EXPECT_EQ(text("tbArmor"), "5");
    EXPECT_EQ(text("tbBVP"), "62"); // 25 + 25 + 12.5
    // The arrow key moves the choice and the focus to the next button of the same group, so the
    // focus never leaves the group and the armour must stay at 5.
    QTest::keyClick(radio("gbArmor", "Ablative"), Qt::Key_Down);
    EXPECT_EQ(chosen("gbArmor"), "Reactive");
    EXPECT_EQ(text("tbArmor"), "5");

    // Another window in front is no leave.
    {
        QWidget front;
        front.show();
        front.activateWindow();
        // Activation is asynchronous. Without the wait the focus might not have moved yet, and the
        // armour would stay at 5 without testing anything.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    }
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(text("tbArmor"), "5");

    // Tab takes the focus to a control outside the group, which is the leave that applies the
    // limit: armour 5 drops to 2 and the basic points are worked out again.
    QTest::keyClick(radio("gbArmor", "Reactive"), Qt::Key_Tab);
    EXPECT_EQ(text("tbArmor"), "2");
    EXPECT_EQ(text("tbBVP"), "40"); // 25 + 10 + 5
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EdittankTest, SaveChecksAndShowsTheDesignItStoresWhenItRaisesTheAPSWsToOne)
{
    // Warhound with a LAD fills its capacity with no APSW; with the one APSW Save gives it, it carries too
    // much equipment, and the figures shown are those of that design. Without the LAD it is saved, with
    // "1", and the figures shown are those of the design stored.
    VehicleRecord laden = warhound();
    laden.Name = "Laden";
    laden.LAD = true;
    writeVehicles({laden, warhound()});
    open();
    struct Case
    {
        const char* design;
        const char* message;
        bool saved;
    };
    for (const Case& c :
        {Case {"Laden", "Vehicle is carrying too much equipment.", false}, Case {"Warhound", "Record saved.", true}}) {
        const std::string before = fileBytes();
        pick("cboSystem", QString::fromLatin1(c.design));
        enter("tbAPSW", "0");
        messages.clear();
        click("pbSave");
        EXPECT_EQ(messages.messages(), (Messages {c.saved ? informationBox(c.message) : errorBox(c.message)}))
            << c.design;
        EXPECT_EQ(text("tbAPSW"), "1") << c.design;
        // The design checked: as the file now holds it, or as it would have been stored.
        VehicleRecord checked = laden;
        checked.APSW = "1";
        if (c.saved) {
            checked = stored(2);
            EXPECT_EQ(checked.APSW, "1");
        } else {
            EXPECT_TRUE(fileBytes() == before) << c.design << ": the file changed";
        }
        const TVehicleStats expected = EvaluateVehicle(designFromRecord(checked));
        EXPECT_EQ(text("tbCapacity"), QString::number(expected.UnusedCapacity)) << c.design;
        EXPECT_EQ(text("tbTVP"), QString::number(expected.TotalPoints.whole())) << c.design;
    }
}

} // namespace
