#include "forces/GroundForce.h"

#include "records/Error.h"
#include "shell/ForceVehicles.h"
#include "support/SchemaCheck.h"
#include "support/TempDir.h"
#include "vehicles/VehicleFixtures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace zenthar::forces;
using zenthar::ConversionError;
using zenthar::records::DocumentError;
using zenthar::testing::expectMatchesSchema;
using zenthar::testing::expectTextMatchesSchema;
using zenthar::testing::TempDir;

namespace {

void set(GroundForce& force, const char* box, const char* text)
{
    const auto at = boxNamed(box);
    ASSERT_TRUE(at) << box;
    force.Boxes[*at] = text;
}

TEST(GroundForce, EveryBoxOfTheThreePagesHasItsPlace)
{
    std::set<std::string_view> names;
    int infantry = 0;
    int ammo = 0;
    int leaders = 0;
    for (const ForceBox& box : kForceBoxes) {
        EXPECT_TRUE(names.insert(box.Name).second) << box.Name;
        infantry += box.Category == BoxCategory::Infantry;
        ammo += box.Category == BoxCategory::Ammo;
        leaders += box.Category == BoxCategory::Leaders;
    }
    EXPECT_EQ(infantry, 26); // 9 militia, 9 line, 8 power (no power assault troops)
    EXPECT_EQ(ammo, 26); // 3 sizes x 3 ammunitions x guns and rounds, 3 munitions, 5 installations
    EXPECT_EQ(leaders, 9);
    // The boxes that take any character: the militia rifles and the six smoke boxes.
    std::vector<std::string_view> anyText;
    for (const ForceBox& box : kForceBoxes) {
        if (!box.DigitsOnly)
            anyText.push_back(box.Name);
    }
    EXPECT_EQ(
        anyText, (std::vector<std::string_view> {"tbMA2", "tbLASG", "tbLASR", "tbMASG", "tbMASR", "tbHASG", "tbHASR"}));
    EXPECT_EQ(kForceBoxes[powerBox(3)].Name, "tbPA3"); // the power anti-aircraft box of row 4
    EXPECT_EQ(kForceBoxes[gunsBox(2, Shell::MAK)].Name, "tbHAMG");
    EXPECT_EQ(kForceBoxes[roundsBox(0, Shell::SMK)].Name, "tbLASR");
    EXPECT_EQ(kForceBoxes[leaderBox(2, 0)].Name, "tbOrange1");
    EXPECT_EQ(boxNamed("tbPA9"), std::nullopt);
}

TEST(GroundForce, BoxesCountAtTheirRatesAndTheFirstBadBoxInWorksheetOrderIsReported)
{
    GroundForce force;
    set(force, "tbLA2", "1"); // a line rifle, 20
    set(force, "tbPA3", "1"); // a power anti-aircraft unit, 115
    EXPECT_EQ(infantryPoints(infantryCounts(force.Boxes)), 135);
    // Militia rows come before line rows: an empty militia engineer box is reported before a bad line box.
    set(force, "tbLA1", "");
    set(force, "tbMA9", "x");
    try {
        infantryCounts(force.Boxes);
        ADD_FAILURE() << "converted";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), "'x' is not a valid integer value");
    }
    // The smoke columns come first among the ammunition.
    set(force, "tbLAHG", "");
    set(force, "tbHASR", "a");
    try {
        ammoCounts(force.Boxes);
        ADD_FAILURE() << "converted";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), "'a' is not a valid integer value");
    }
}

// Two Raiders of 489.90 points and a Warhound of 133 on the vehicles page; a line rifle and a power
// anti-aircraft unit (135), two light guns of five HEF rounds (2 x 5 x 20 = 200), an orange rating-1 and
// two green rating-3 leaders (7 + 2 x 3 = 13).
GroundForce company()
{
    GroundForce force;
    force.Title = "Armoured Company";
    force.VehicleFile = {"ARMY.TK2", "ARMY.TK2"};
    force.Limit = 1500;
    force.Vehicles[0] = {.Position = 2, .Name = "Raider", .Points = 48990, .Count = 2};
    force.Vehicles[3] = {.Position = 1, .Name = "Warhound", .Points = 13300, .Count = 1};
    force.Vehicles[17] = {.Position = 0, .Name = "", .Points = 0, .Count = 4};
    set(force, "tbLA2", "1");
    set(force, "tbPA3", "1");
    set(force, "tbLAHG", "2");
    set(force, "tbLAHR", "5");
    set(force, "tbOrange1", "1");
    set(force, "tbGreen3", "2");
    return force;
}

const std::vector<OfferedDesign> kArmy {{"Warhound", 13300, "size 3, Tracked, Fast"},
    {"Raider", 48990, "size 4, GEV, Slow"}, {"Gunner", std::nullopt, "size , Towed"}};

TEST(GroundForce, EveryCategoryAndTheTotalAreCountedExactly)
{
    GroundForce force = company();
    const ForceFigures figures = forceFigures(force, kArmy);
    // 2 x 489.90 + 133 = 1,112.80 vehicle points; 135 + 200 + 13 = 348 more.
    EXPECT_EQ(figures.Sums.vehicles, 111280);
    EXPECT_EQ(figures.Sums.infantry, 135);
    EXPECT_EQ(figures.Sums.ammo, 200);
    EXPECT_EQ(figures.Sums.leaders, 13);
    EXPECT_EQ(figures.Total, 146080);
    EXPECT_EQ(figures.Allowance, 7); // 1,460.80 / 200
    EXPECT_EQ(figures.remaining(), 3920); // 1,500 less 1,460.80
    EXPECT_EQ(limitText(figures.remaining()), "39.20 points left");
    EXPECT_EQ(forceText(force, figures),
        "Armoured Company (ground force) 1,460.80 of 1,500 points\n"
        "Vehicles 1,112.80\n"
        "  2 x Raider (size 4, GEV, Slow), 489.90 each = 979.80\n"
        "  1 x Warhound (size 3, Tracked, Fast), 133.00 each = 133.00\n"
        "Infantry 135\n"
        "  1 x Rifle, line, 20 each = 20\n"
        "  1 x Anti-Aircraft, power, 115 each = 115\n"
        "Ammo 200\n"
        "  Light Artillery HEF: 2 guns x 5 rounds, 20 each = 200\n"
        "Leaders 13\n"
        "  2 x Green leader, rating 3, 3 each = 6\n"
        "  1 x Orange leader, rating 1, 7 each = 7\n"
        "Maximum Points 7\n");
    // The same lines, for a sheet to lay out: what, how many (guns and rounds per gun for a battery), at how
    // many points each, and what they come to.
    using C = BoxCategory;
    EXPECT_EQ(figures.Items,
        (std::vector<ForceItemLine> {{C::Infantry, "Rifle, line", 1, false, 0, 20, 20},
            {C::Infantry, "Anti-Aircraft, power", 1, false, 0, 115, 115},
            {C::Ammo, "Light Artillery HEF", 2, true, 5, 20, 200},
            {C::Leaders, "Green leader, rating 3", 2, false, 0, 3, 6},
            {C::Leaders, "Orange leader, rating 1", 1, false, 0, 7, 7}}));

    // The limit is compared with the exact total: 1,460 is over by 0.80.
    force.Limit = 1460;
    EXPECT_EQ(limitText(forceFigures(force, kArmy).remaining()), "over by 0.80");
    force.Limit = 0;
    EXPECT_EQ(limitText(forceFigures(force, kArmy).remaining()), "");

    // A design whose numbers cannot be converted counts no points.
    force.Vehicles[1] = {.Position = 3, .Name = "Gunner", .Points = 0, .Count = 5};
    EXPECT_EQ(forceFigures(force, kArmy).Sums.vehicles, 111280);
    // A bad box stops the count.
    set(force, "tbHASG", "x");
    EXPECT_THROW(forceFigures(force, kArmy), ConversionError);
}

TEST(GroundForce, AForceReadsBackAsItWasWritten)
{
    GroundForce force = company();
    set(force, "tbMASG", "a b");
    set(force, "tbNM", "");
    set(force, "tbLA2", "3000000"); // a count takes any number of digits
    set(force, "tbMA2", "-99999999999"); // kept as it stands: too large to count, said when it is counted
    force.Vehicles[5] = {.Position = 7, .Name = "Tiny \"Ω\"", .Points = -50, .Count = 1};
    const std::string text = writeGroundForce(force);
    EXPECT_EQ(parseGroundForce(text), force);
    expectTextMatchesSchema(text, "ground-force");
    EXPECT_NE(text.find("\"kind\": \"ground-force\","), std::string::npos);
    EXPECT_NE(
        text.find("{\"position\": 2, \"name\": \"Raider\", \"points\": 489.90, \"count\": 2}"), std::string::npos);
    EXPECT_NE(text.find("\"points\": -0.50"), std::string::npos);
    EXPECT_NE(text.find("\"tbMASG\": \"a b\""), std::string::npos);
    GroundForce fresh;
    fresh.VehicleFile = {"ARMY.TK2", "../ARMY.TK2"};
    expectTextMatchesSchema(writeGroundForce(fresh), "ground-force");
}

TEST(GroundForce, AnythingButAForceIsRefusedWithItsProblem)
{
    const std::string good = writeGroundForce(company());
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const std::pair<std::string, std::string> cases[] = {
        {with("\"kind\": \"ground-force\"", "\"kind\": \"fleet\""), "its kind is \"fleet\", not \"ground-force\""},
        {with("\"tbLA2\": \"1\"", "\"tbLA2\": \"1a\""), "\"boxes\": \"tbLA2\" takes only digits"},
        {with("\"tbLA2\": \"1\"", "\"tbLA2\": \"" + std::string(32768, '1') + "\""),
            "\"boxes\": \"tbLA2\" must be a text of at most 32767 characters"},
        {with("\"tbLA2\": \"1\"", "\"tbLA2\": 1"), "\"boxes\": \"tbLA2\" must be a text"},
        {with("\"tbLA2\": \"1\", ", ""), "\"boxes\": \"tbLA2\" is missing"},
        {with("\"tbLA2\"", "\"tbPA9\""), "\"boxes\" holds \"tbPA9\", which is no box of the calculator"},
        {with("\"points\": 489.90", "\"points\": 489.905"),
            "vehicle line 1: \"points\" must be a number of points with at most two decimals"},
        {with("\"points\": 489.90", "\"points\": \"489.90\""),
            "vehicle line 1: \"points\" must be a number of points with at most two decimals"},
        {with("{\"position\": 0, \"name\": \"\", \"points\": 0.00",
             "{\"position\": 0, \"name\": \"\", \"points\": 1.00"),
            "vehicle line 2 has no design (position 0) but a name or points"},
        {with("\"limit\": 1500", "\"limit\": 1000000000"), "\"limit\" must be a whole number from 0 to 999999999"},
    };
    for (const auto& [text, problem] : cases) {
        try {
            parseGroundForce(text);
            ADD_FAILURE() << problem << ": read";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.message(), problem);
        }
    }
    // Whole points read as points.
    EXPECT_EQ(parseGroundForce(with("\"points\": 489.90", "\"points\": 489")).Vehicles[0].Points, 48900);

    TempDir dir;
    const std::string path = dir.file("ARMY.TKF");
    std::ofstream(path) << "{\"format\": 1, \"kind\": \"ground-force\"}";
    try {
        loadGroundForce(path);
        ADD_FAILURE() << "read";
    } catch (const zenthar::Error& error) {
        EXPECT_EQ(error.message(), "ARMY.TKF is not a ground force: \"title\" is missing");
    }
    saveGroundForce(path, company());
    EXPECT_EQ(loadGroundForce(path), company());
    expectMatchesSchema(path, "ground-force");
}

TEST(GroundForce, EachVehicleLineFindsItsDesignInTheVehicleFileAsItIsNow)
{
    const GroundForce saved = company();
    // Since: the Warhound moved to the end and was made dearer; the Raider deleted.
    const std::vector<OfferedDesign> now {{"Gunner", 9000, ""}, {"Warhound", 14050, "size 3, Tracked, Fast"}};
    const ForceMatch match = matchForce(saved, now);
    EXPECT_EQ(match.Lines[0].Match, DesignMatch::NotFound);
    EXPECT_EQ(match.Lines[3].Match, DesignMatch::Moved);
    EXPECT_TRUE(match.Lines[3].PointsChanged);
    EXPECT_EQ(match.Now.Vehicles[0], (VehicleLine {0, "", 0, 2}));
    EXPECT_EQ(match.Now.Vehicles[3], (VehicleLine {2, "Warhound", 14050, 1}));
    EXPECT_TRUE(match.changed());
    EXPECT_EQ(notFoundMessage(match, "ARMY.TK2"), "Not found in ARMY.TK2, so its line shows None: Raider (line 1).");
    EXPECT_EQ(changeNotice(match, "ARMY.TK2"),
        "Changed in ARMY.TK2 since the force was saved: line 1, Raider, was not found; line 4, Warhound, is now at "
        "position 2; line 4 counts 140.50 points each (was 133.00).");
    const ForceMatch same = matchForce(saved, kArmy);
    EXPECT_FALSE(same.changed());
    EXPECT_EQ(same.Now, saved);
}

TEST(GroundForce, TheVehiclesPageOffersEveryDesignWithItsExactPoints)
{
    TempDir dir;
    const std::string file = dir.file("ARMY.TK2");
    zenthar::vehicles::VehicleRecord broken = zenthar::testing::bareHull("Broken");
    broken.Size = ""; // a size that is no number: the design cannot be evaluated
    zenthar::testing::writeVehicleRecords(
        file, {zenthar::testing::warhound(), zenthar::testing::raider(), broken, zenthar::testing::bareHull()});
    const std::vector<OfferedDesign> offered = zenthar::shell::offeredDesigns(file);
    ASSERT_EQ(offered.size(), 4u);
    EXPECT_EQ(offered[0].Name, "Warhound");
    EXPECT_EQ(offered[0].Points, 13300);
    EXPECT_EQ(offered[0].Description, "size 3, Tracked, Fast");
    EXPECT_EQ(offered[1].Points, 48990); // 489.90, not the 489 the editor shows
    EXPECT_EQ(offered[1].Description, "size 4, GEV, Slow");
    EXPECT_EQ(offered[2].Points, std::nullopt);
    EXPECT_EQ(offered[2].counted(), 0);
    EXPECT_EQ(offered[3].Points, 600); // size 1, armour 1: 5 size points raised by 20 %
    EXPECT_EQ(offered[3].Description, "size 1, Towed");
    EXPECT_THROW(zenthar::shell::offeredDesigns(dir.file("NONE.TK2")), zenthar::records::FileError);
}

} // namespace
