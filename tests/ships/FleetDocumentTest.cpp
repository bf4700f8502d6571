#include "ships/FleetDocument.h"

#include "ships/ShipRecord.h"
#include "ships/ShipRecordConversion.h"
#include "support/SchemaCheck.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace zenthar::ships;
using zenthar::records::DocumentError;
using zenthar::testing::contentsOf;
using zenthar::testing::expectMatchesSchema;
using zenthar::testing::expectTextMatchesSchema;
using zenthar::testing::TempDir;

namespace {

// A roster of two lines, with every kind of field set.
FleetDocument patrol()
{
    FleetDocument roster;
    roster.Title = "Patrol \"Ω\" of Xan'Tor\\2";
    roster.Faction = RosterFaction::Xantor;
    roster.Options.OptMass18 = true;
    roster.Options.OptExtraArmor = true;
    roster.ShipFile = {"FLEET.ZR2", "../ships/FLEET.ZR2"};
    roster.Limit = 1500;
    roster.Lines[0] = {.Position = 4, .Name = "Vanguard", .Cost = 184, .Count = 3};
    roster.Lines[17] = {.Position = 0, .Name = "", .Cost = 0, .Count = 7}; // a count on a line of no class
    roster.Lines[5] = {.Position = 100, .Name = "Späher", .Cost = 65535, .Count = 2147483647};
    return roster;
}

TEST(FleetDocument, ARosterReadsBackAsItWasWritten)
{
    const FleetDocument roster = patrol();
    const std::string text = writeFleetDocument(roster);
    EXPECT_EQ(parseFleetDocument(text), roster);
    expectTextMatchesSchema(text, "fleet");
    // The fields a player reads, as the format names them; numbers as JSON numbers.
    EXPECT_NE(text.find("\"format\": 1,"), std::string::npos);
    EXPECT_NE(text.find("\"kind\": \"fleet\","), std::string::npos);
    EXPECT_NE(text.find("\"faction\": \"xantor\","), std::string::npos);
    EXPECT_NE(text.find("\"options\": [\"mass18\", \"armor\"],"), std::string::npos);
    EXPECT_NE(
        text.find("\"ship_file\": {\"name\": \"FLEET.ZR2\", \"path\": \"../ships/FLEET.ZR2\"},"), std::string::npos);
    EXPECT_NE(text.find("{\"position\": 4, \"name\": \"Vanguard\", \"cost\": 184, \"count\": 3}"), std::string::npos);
    // UTF-8 as it is, and the ends of the file.
    EXPECT_NE(text.find("\"Späher\""), std::string::npos);
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");

    // A new roster too.
    FleetDocument empty;
    empty.ShipFile = {"A.ZR2", "A.ZR2"};
    expectTextMatchesSchema(writeFleetDocument(empty), "fleet");
}

TEST(FleetDocument, AnythingButARosterIsRefusedWithItsProblem)
{
    const std::string good = writeFleetDocument(patrol());
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case
    {
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {"", "it is no JSON document (at byte 1)"},
        {"PK\x03\x04", "it is no JSON document (at byte 1)"},
        {"[1, 2]", "it is no JSON object"},
        {with("\"cost\": 184", "\"cost\": 633e31596"), "it holds a number out of range"},
        {with("\"format\": 1", "\"format\": 2"), "it is of format 2, which this version does not read"},
        {with("\"kind\": \"fleet\"", "\"kind\": \"ground-force\""), "its kind is \"ground-force\", not \"fleet\""},
        {with("\"faction\": \"xantor\"", "\"faction\": \"ulmethi\""), "\"faction\" must be \"human\" or \"xantor\""},
        {with("\"mass18\"", "\"mass19\""), "\"options\" holds \"mass19\", which is no optional rule"},
        {with("\"mass18\"", "\"armor\""), "\"options\" names \"armor\" twice"},
        // A value nested as deep as the file allows is named by its kind, never written out.
        {with("\"mass18\"", std::string(200000, '[') + std::string(200000, ']')),
            "\"options\" holds a list, which is no optional rule"},
        {with("\"kind\": \"fleet\"", "\"kind\": \"" + std::string(100, 'k') + "\""),
            "its kind is \"" + std::string(40, 'k') + "...\", not \"fleet\""},
        {with("\"limit\": 1500", "\"limit\": -1"), "\"limit\" must be a whole number from 0 to 999999999"},
        {with("\"limit\": 1500", "\"limit\": 1500.5"), "\"limit\" must be a whole number from 0 to 999999999"},
        {with("\"cost\": 184", "\"cost\": 65536"), "line 1: \"cost\" must be a whole number from 0 to 65535"},
        {with("\"position\": 4", "\"position\": 101"), "line 1: \"position\" must be a whole number from 0 to 100"},
        {with("\"count\": 3", "\"count\": \"3\""), "line 1: \"count\" must be a whole number from 0 to 2147483647"},
        {with(", \"count\": 3", ""), "line 1: \"count\" is missing"},
        {with("\"position\": 4", "\"position\": 0"), "line 1 has no class (position 0) but a name or a cost"},
        {with("{\"position\": 4, \"name\": \"Vanguard\", \"cost\": 184, \"count\": 3},", ""),
            "\"lines\" must hold 18 lines"},
        {with("\"name\": \"FLEET.ZR2\"", "\"name\": \"../FLEET.ZR2\""), "\"ship_file\": \"name\" must be a file name"},
        {with("\"Patrol", "\"" + std::string(60, 'x')), "\"title\" must be a text of at most 60 characters"},
        {with("Späher", "Sp\xE4her"),
            "it is no JSON document (at byte " + std::to_string(good.find("Späher") + 4) + ")"},
    };
    for (const Case& c : cases) {
        try {
            parseFleetDocument(c.text);
            ADD_FAILURE() << c.problem << ": read";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.message(), c.problem);
        }
    }
    // Members of zrtool's report, and others the format does not know, are passed over.
    EXPECT_EQ(parseFleetDocument(with("\"limit\": 1500", "\"limit\": 1500, \"total\": 552, \"note\": [1]")), patrol());
}

TEST(FleetDocument, AFileThatIsNoRosterIsNamedInItsMessage)
{
    TempDir dir;
    const std::string path = dir.file("PATROL.ZRF");
    std::ofstream(path) << "{\"format\": 1, \"kind\": \"fleet\"}";
    try {
        loadFleetDocument(path);
        ADD_FAILURE() << "read";
    } catch (const zenthar::Error& error) {
        EXPECT_EQ(error.message(), "PATROL.ZRF is not a fleet roster: \"title\" is missing");
    }
    saveFleetDocument(path, patrol());
    EXPECT_EQ(loadFleetDocument(path), patrol());
    expectMatchesSchema(path, "fleet");
}

std::vector<RosterClass> classes(std::initializer_list<std::pair<const char*, std::uint16_t>> list)
{
    std::vector<RosterClass> offered;
    for (const auto& [name, cost] : list)
        offered.push_back({name, cost});
    return offered;
}

TEST(FleetDocument, EachLineFindsItsClassInTheShipFileAsItIsNow)
{
    FleetDocument saved;
    saved.Lines[0] = {1, "Lancer", 123, 2};
    saved.Lines[1] = {2, "Warden", 350, 1};
    saved.Lines[2] = {3, "Shade", 90, 4};
    saved.Lines[3] = {4, "Picket", 60, 5};
    saved.Lines[4] = {5, "Bastion", 400, 1};
    saved.Lines[6] = {1, "Lancer", 123, 3};
    // The file since: Warden deleted (so Shade and Picket moved up), Lancer dearer, a second Bastion added
    // before the first, and a class saved over Bastion's old place.
    const std::vector<RosterClass> now
        = classes({{"Lancer", 130}, {"Shade", 90}, {"Picket", 60}, {"Bastion", 410}, {"Raider", 70}, {"Bastion", 400}});
    const RosterMatch match = matchRoster(saved, now);

    const LineMatch expected[] = {LineMatch::Same, LineMatch::NotFound, LineMatch::Moved, LineMatch::Moved,
        LineMatch::NotFound, LineMatch::None, LineMatch::Same};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(match.Lines[i].Match, expected[i]) << "line " << i + 1;
    EXPECT_EQ(match.Now.Lines[0], (RosterLine {1, "Lancer", 130, 2}));
    EXPECT_TRUE(match.Lines[0].CostChanged);
    EXPECT_EQ(match.Now.Lines[1], (RosterLine {0, "", 0, 1})); // "None", its count kept
    EXPECT_EQ(match.Now.Lines[2], (RosterLine {2, "Shade", 90, 4}));
    EXPECT_FALSE(match.Lines[2].CostChanged);
    EXPECT_EQ(match.Now.Lines[3], (RosterLine {3, "Picket", 60, 5}));
    EXPECT_EQ(match.Now.Lines[4], (RosterLine {0, "", 0, 1})); // two Bastions: neither is taken for it
    EXPECT_TRUE(match.changed());
    EXPECT_EQ(match.Now.Title, saved.Title);

    EXPECT_EQ(notFoundMessage(match, "FLEET.ZR2"),
        "Not found in FLEET.ZR2, so their lines show None: Warden (line 2), Bastion (line 5).");
    EXPECT_EQ(changeNotice(match, "FLEET.ZR2"),
        "Changed in FLEET.ZR2 since the roster was saved: line 1 costs 130 (was 123); line 2, Warden, was not found; "
        "line 3, Shade, is now at position 2; line 4, Picket, is now at position 3; line 5, Bastion, was not found; "
        "line 7 costs 130 (was 123).");

    // The same file as saved: nothing to say.
    const RosterMatch same = matchRoster(
        saved, classes({{"Lancer", 123}, {"Warden", 350}, {"Shade", 90}, {"Picket", 60}, {"Bastion", 400}}));
    EXPECT_FALSE(same.changed());
    EXPECT_EQ(same.Now, saved);
    EXPECT_EQ(notFoundMessage(same, "FLEET.ZR2"), std::nullopt);
    EXPECT_EQ(changeNotice(same, "FLEET.ZR2"), std::nullopt);

    // One class gone: the message speaks of one line.
    FleetDocument one;
    one.Lines[8] = {7, "Kestrel", 50, 1};
    EXPECT_EQ(notFoundMessage(matchRoster(one, {}), "FLEET.ZR2"),
        "Not found in FLEET.ZR2, so its line shows None: Kestrel (line 9).");
}

// Four A Batteries on an FTL warship: capacity 4 x 3 = 12, mass 2 x 12 = 24, a Cruiser (mass over 18).
ShipRecord vanguard()
{
    ShipRecord ship;
    ship.Name = "Vanguard";
    ship.ShipType = 0;
    ship.FTL = true;
    ship.FireControl = 2;
    ship.DamageControl = 2;
    ship.Weapons[0] = {.Weapon = 2, .Arcs = 1, .Amount = 4};
    ship.Mass = 24;
    ship.Cost = 184;
    return ship;
}

TEST(FleetDocument, TheTextListsEachLineWithTheFiguresOfItsClass)
{
    ShipRecord lancer;
    lancer.Name = "Lancer";
    lancer.FTL = true; // an empty FTL warship: mass 0, an Escort
    lancer.Cost = 40;
    const RosterOffer offer {
        .classes = {{"Lancer", 40}, {"Vanguard", 184}}, .records = {lancer, vanguard()}, .moreInFile = false};
    FleetDocument roster;
    roster.Title = "Patrol";
    roster.Limit = 1500;
    roster.Lines[1] = {2, "Vanguard", 184, 3};
    roster.Lines[4] = {1, "Lancer", 40, 17};
    roster.Lines[6] = {1, "Lancer", 40, 0}; // no ships: no line of text
    roster.Lines[9] = {0, "", 0, 5}; // no class: costs nothing

    // 3 x 184 = 552 and 17 x 40 = 680: 1,232 of 1,500.
    FleetFigures figures = fleetFigures(roster, offer);
    EXPECT_EQ(figures.Total, 1232);
    EXPECT_EQ(figures.remaining(), 268);
    ASSERT_EQ(figures.Lines.size(), 3u);
    EXPECT_EQ(figures.Lines[0].Class, "Cruiser");
    EXPECT_EQ(figures.Lines[0].Mass, 24);
    EXPECT_EQ(figures.Lines[0].LineCost, 552);
    EXPECT_EQ(fleetText(roster, figures),
        "Patrol (Human fleet) 1,232 of 1,500 points\n"
        "3 x Vanguard, Cruiser, mass 24, 184 each = 552\n"
        "17 x Lancer, Escort, mass 0, 40 each = 680\n");
    EXPECT_EQ(limitText(figures.remaining()), "268 points left");

    // Over the limit, without one, untitled; and a fleet past 16 bits.
    roster.Limit = 1200;
    figures = fleetFigures(roster, offer);
    EXPECT_EQ(limitText(figures.remaining()), "over by 32");
    EXPECT_EQ(fleetText(roster, figures).substr(0, 51), "Patrol (Human fleet) 1,232 of 1,200 points, over by");
    roster.Title.clear();
    roster.Limit = 0;
    roster.Lines[1].Count = 1000;
    figures = fleetFigures(roster, offer);
    EXPECT_EQ(limitText(figures.remaining()), "");
    EXPECT_EQ(fleetText(roster, figures),
        "Untitled (Human fleet) 184,680 points\n"
        "1,000 x Vanguard, Cruiser, mass 24, 184 each = 184,000\n"
        "17 x Lancer, Escort, mass 0, 40 each = 680\n");
    roster.Limit = 184681;
    EXPECT_EQ(limitText(fleetFigures(roster, offer).remaining()), "1 point left");
}

// A warship with two A Batteries on three arcs, a screen, thrust 4 and 4 boxes of extra armour; its second
// line holds a weapon but none mounted, its third an amount of nothing.
ShipRecord armoured()
{
    ShipRecord ship;
    ship.Name = "Lancer";
    ship.FTL = true;
    ship.Thrust = 4;
    ship.Screens = 1;
    ship.Armor = 4;
    ship.FireControl = 1;
    ship.DamageControl = 1;
    ship.Weapons[0] = {.Weapon = 2, .Arcs = 3, .Amount = 2};
    ship.Weapons[1] = {.Weapon = 3, .Arcs = 1, .Amount = 0};
    ship.Weapons[2] = {.Weapon = 0, .Arcs = 0, .Amount = 3};
    return ship;
}

// The carrier of the construction rules: three fighter groups, a screen, 2 PDAF, thrust 4.
ShipRecord carrier()
{
    ShipRecord ship;
    ship.Name = "Bastion";
    ship.ShipType = 1;
    ship.FTL = true;
    ship.Thrust = 4;
    ship.Screens = 1;
    ship.PDAF = 2;
    ship.Streamlining = 1;
    ship.FireControl = 2;
    ship.DamageControl = 1;
    ship.Fighters[0] = {.FighterType = 1, .Heavy = false, .Fast = true, .LongRange = false};
    ship.Fighters[2] = {.FighterType = 4, .Heavy = true, .Fast = false, .LongRange = true};
    ship.Fighters[5] = {.FighterType = 2, .Heavy = false, .Fast = false, .LongRange = false};
    return ship;
}

// A merchant that was given three screens: a civilian hull takes one.
ShipRecord merchant()
{
    ShipRecord ship;
    ship.Name = "Wayfarer";
    ship.ShipType = 2;
    ship.Thrust = 2;
    ship.Screens = 3;
    ship.PDAF = 1;
    ship.Weapons[4] = {.Weapon = 4, .Arcs = 3, .Amount = 1};
    return ship;
}

TEST(FleetDocument, EachLinesFiguresAreItsClassesForPlayAtTheTable)
{
    const RosterOffer offer {.classes = {{"Lancer", 123}, {"Bastion", 490}, {"Wayfarer", 53}},
        .records = {armoured(), carrier(), merchant()},
        .moreInFile = false};
    FleetDocument roster;
    roster.Lines[0] = {1, "Lancer", 123, 4};
    roster.Lines[3] = {2, "Bastion", 490, 1};
    roster.Lines[7] = {3, "Wayfarer", 53, 2};

    // Without the optional rule the armour counts nothing: 2 x 3 (A Batteries) + 3 (a screen) = capacity 9,
    // so 9 damage boxes, mass 2 x 9 = 18 with FTL.
    FleetFigures figures = fleetFigures(roster, offer);
    ASSERT_EQ(figures.Lines.size(), 3u);
    const RosterLineFigures* lancer = &figures.Lines[0];
    EXPECT_EQ(lancer->Damage, 9);
    EXPECT_EQ(lancer->Mass, 18);
    EXPECT_EQ(lancer->Class, "Escort");
    EXPECT_EQ(lancer->ExtraArmor, 0);
    EXPECT_EQ(lancer->Thrust, 4);
    EXPECT_EQ(lancer->Screens, 1);
    EXPECT_TRUE(lancer->FTL);
    EXPECT_TRUE(lancer->Fighters.empty());
    EXPECT_EQ(lancer->Weapons, (std::vector<ClassWeapon> {{"A Battery", 3, 2}})) << "lines mounting nothing left out";
    EXPECT_FALSE(lancer->Wrapped);
    // The carrier: 3 x 6 (fighter groups) + 3 (a screen) + 2 (PDAF) = 23 damage boxes, mass 46.
    const RosterLineFigures& bastion = figures.Lines[1];
    EXPECT_EQ(bastion.Line, 4u);
    EXPECT_EQ(bastion.Damage, 23);
    EXPECT_EQ(bastion.Mass, 46);
    EXPECT_EQ(bastion.Class, "Capital Ship");
    EXPECT_EQ(bastion.Fighters,
        (std::vector<ClassFighters> {
            {"Multi-Role", false, true, false}, {"Torpedo", true, false, true}, {"Interceptor", false, false, false}}));
    // The merchant keeps one screen of three: 1 (C Battery) + 1 (PDAF) + 3 (a screen) = 5 boxes, mass
    // 20 x 5 / 3 = 33 without FTL.
    const RosterLineFigures& wayfarer = figures.Lines[2];
    EXPECT_EQ(wayfarer.Screens, 1);
    EXPECT_EQ(wayfarer.Damage, 5);
    EXPECT_EQ(wayfarer.Mass, 33);
    EXPECT_FALSE(wayfarer.FTL);
    EXPECT_EQ(wayfarer.Weapons, (std::vector<ClassWeapon> {{"C Battery", 3, 1}}));

    // Under the optional rule the 4 boxes of armour are damage boxes: capacity 13, mass 26, a Cruiser.
    roster.Options.OptExtraArmor = true;
    figures = fleetFigures(roster, offer);
    lancer = &figures.Lines[0];
    EXPECT_EQ(lancer->ExtraArmor, 4);
    EXPECT_EQ(lancer->Damage, 13);
    EXPECT_EQ(lancer->Class, "Cruiser");

    // The Xan'Tor build no armour, whatever the rule and the record say, and every group they fly is heavy;
    // the weapons are named by their own table.
    roster.Faction = RosterFaction::Xantor;
    figures = fleetFigures(roster, offer);
    EXPECT_EQ(figures.Lines[0].ExtraArmor, 0);
    EXPECT_EQ(figures.Lines[0].Weapons, (std::vector<ClassWeapon> {{"Railgun 2", 3, 2}}));
    for (const ClassFighters& group : figures.Lines[1].Fighters)
        EXPECT_TRUE(group.Heavy) << group.Type;
}

TEST(FleetDocument, TheClassFiguresFollowTheRostersFactionAndRules)
{
    // Under the Xan'Tor table, weapon 2 is another weapon of another mass: the class reads differently.
    const RosterOffer offer {.classes = {{"Vanguard", 184}}, .records = {vanguard()}, .moreInFile = false};
    FleetDocument roster;
    roster.Lines[0] = {1, "Vanguard", 184, 1};
    const FleetFigures human = fleetFigures(roster, offer);
    roster.Faction = RosterFaction::Xantor;
    const FleetFigures xantor = fleetFigures(roster, offer);
    ShipSheet sheet;
    loadSheet(sheet, vanguard(), kXantorRules, {});
    EXPECT_EQ(xantor.Lines[0].Mass, sheet.Figures.Mass);
    EXPECT_NE(xantor.Lines[0].Mass, human.Lines[0].Mass);
    EXPECT_EQ(fleetText(roster, xantor).substr(0, 23), "Untitled (Xan'Tor fleet");
    // The cost counted is the stored cost whatever the faction.
    EXPECT_EQ(xantor.Total, 184);
}

} // namespace
