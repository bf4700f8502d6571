#include "ImportFixtures.h"
#include "ships/ShipRecord.h"
#include "ships/ShipRules.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"
#include "tool/ShipsCommand.h"
#include "tool/VehiclesCommand.h"
#include "ToolRun.h"
#include "vehicles/VehicleFixtures.h"
#include "vehicles/VehicleRecord.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace zenthar;
using zenthar::testing::asSaved;
using zenthar::testing::contentsOf;
using zenthar::testing::runTool;
using zenthar::testing::TempDir;
using zenthar::testing::ToolRun;
using zenthar::testing::writeShipRecords;
using zenthar::testing::writeText;

namespace {

// The listing of `file` as a document in `dir`, then imported into `target`.
ToolRun listAndImport(const TempDir& dir, std::vector<std::string> listing, const std::string& target,
    std::vector<std::string> flags = {})
{
    // The helper returns a value, so it cannot use ASSERT, which needs a void function. A failed
    // listing is recorded here and the import still runs on whatever was written.
    const ToolRun listed = runTool(listing);
    EXPECT_EQ(listed.status, 0) << listed.err;
    // The name is the same for each call, so a second call in one folder replaces the document of
    // the first. Tests also rely on it to find the document again in messages and for further
    // runs.
    const std::string document = dir.file("listing.json");
    writeText(document, listed.out);
    std::vector<std::string> args {"import", document, target};
    args.insert(args.end(), flags.begin(), flags.end());
    return runTool(args);
}

// The records of a file after its header.
std::string entriesOf(const std::string& path, std::size_t recordSize)
{
    const std::string bytes = contentsOf(path);
    return bytes.size() >= recordSize ? bytes.substr(recordSize) : std::string();
}

#ifdef ZENTHAR_SAMPLE_SHIP_FILES
TEST(ZrtoolImport, TheSampleFilesComeBackByteForByte)
{
    TempDir dir;
    struct Case
    {
        std::vector<std::string> listing;
        std::string target;
        std::size_t recordSize;
    };
    const std::string ships = std::string(ZENTHAR_SAMPLE_SHIP_FILES) + "/FLEET.ZR2";
    const std::string xantor = std::string(ZENTHAR_SAMPLE_SHIP_FILES) + "/XANTOR.ZR1";
    const std::string army = std::string(ZENTHAR_SAMPLE_VEHICLE_FILES) + "/ARMY.TK2";
    const Case cases[] = {
        {{"ships", ships, "--json"}, dir.file("FLEET.ZR2"), ships::kShipRecordSize},
        {{"ships", xantor, "--xantor", "--json"}, dir.file("XANTOR.ZR1"), ships::kShipRecordSize},
        {{"vehicles", army, "--json"}, dir.file("ARMY.TK2"), vehicles::kVehicleRecordSize},
    };
    for (const Case& c : cases) {
        const ToolRun run = listAndImport(dir, c.listing, c.target);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string original = entriesOf(c.listing[1], c.recordSize);
        ASSERT_FALSE(original.empty());
        EXPECT_EQ(entriesOf(c.target, c.recordSize), original) << c.target;
        EXPECT_EQ(contentsOf(c.target).substr(0, c.recordSize), std::string(c.recordSize, '\0'));
    }
}
#endif

TEST(ZrtoolImport, ManyGeneratedDesignsComeBackByteForByte)
{
    TempDir dir;
    // A fixed seed makes a failure repeatable. The C++ standard defines the sequence of mt19937
    // but not the results of its distributions, so the remainder in below() keeps the designs the
    // same across standard libraries.
    std::mt19937 random(1701);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* letters = "ABCDEFGHIJ klmnopqrst-'\"\\,\xc3\xa9\xe2\x82\xac";
    // Builds a UTF-8 name of 1 to 12 characters, which stays under the limit of 20 that the
    // refusal test checks. Quotes, backslashes and commas are among the letters, so JSON escaping
    // is exercised too.
    auto name = [&] {
        std::string text;
        const int length = 1 + below(12);
        for (int i = 0; i < length; ++i) {
            // Indexes 0 to 25 are the single-byte characters, ending with the comma. The last two
            // picks add whole multi-byte sequences, 26 giving two bytes and 27 three; taking
            // single bytes from that end of the array would produce broken UTF-8.
            const int pick = below(28);
            text += pick < 26 ? std::string(1, letters[pick]) : pick == 26 ? "\xc3\xa9" : "\xe2\x82\xac";
        }
        return text;
    };

    // Ships under the Xan'Tor rules with the optional rules the document names: each random record saved as
    // the editor saves it, kept when the editor's check lets it be saved.
    tool::ShipRulesInForce rules;
    // These settings must match the `--xantor --opt xantor,armor` given to the listing below. If
    // they drift apart, designs kept here may be refused or changed by the run.
    rules.Faction = &ships::kXantorRules;
    rules.Options.OptXantor = true;
    rules.Options.OptExtraArmor = true;
    std::vector<ships::ShipRecord> classes;
    // Counts designs kept, not designs tried, so the loop draws more than 1500 when some are
    // rejected.
    while (classes.size() < 1500) {
        ships::ShipRecord r;
        r.Name = name();
        r.ShipType = static_cast<std::uint8_t>(below(4));
        r.ECM = static_cast<std::uint8_t>(below(3));
        r.Sensors = static_cast<std::uint8_t>(below(3));
        r.Streamlining = static_cast<std::uint8_t>(below(3));
        r.DamageControl = static_cast<std::uint8_t>(below(4));
        r.FireControl = static_cast<std::uint8_t>(below(4));
        r.Thrust = static_cast<std::uint8_t>(below(9));
        r.Armor = static_cast<std::uint8_t>(below(6));
        r.FTL = below(2) != 0;
        // Values in a brace list are evaluated left to right, so the random draws fall in a set
        // order. As arguments of an ordinary function call they could be drawn in another order by
        // another compiler.
        for (std::size_t k = 0; k < 3; ++k)
            r.Weapons[k] = {static_cast<std::uint8_t>(below(5)), static_cast<std::uint8_t>(1 + below(3)),
                static_cast<std::uint8_t>(below(4))};
        r.Fighters[0] = {static_cast<std::uint8_t>(below(5)), true, below(2) != 0, below(2) != 0};
        // The check and the list both take the saved form rather than r, because that is what the
        // file will hold.
        const ships::ShipRecord saved = asSaved(r, *rules.Faction, rules.Options);
        if (!tool::loadShipListing(1, saved, rules).SaveCheck)
            classes.push_back(saved);
    }
    const std::string fleet = writeShipRecords(dir.file("MANY.ZR1"), classes);
    const ToolRun shipsRun
        = listAndImport(dir, {"ships", fleet, "--xantor", "--opt", "xantor,armor", "--json"}, dir.file("COPY.ZR1"));
    ASSERT_EQ(shipsRun.status, 0) << shipsRun.err;
    EXPECT_EQ(shipsRun.out, dir.file("COPY.ZR1") + ": 1500 ship classes written\n");
    // Whole files are compared here, header included, unlike in the sample test, where the two
    // headers are looked at separately.
    EXPECT_EQ(contentsOf(dir.file("COPY.ZR1")), contentsOf(fleet));

    // Vehicles: every list and tick at random, small numbers; kept when the editor would save them.
    std::vector<vehicles::VehicleRecord> designs;
    while (designs.size() < 1500) {
        vehicles::VehicleRecord v;
        v.Name = name();
        // The vehicle's number fields are text, and the document carries them as strings, so they
        // are made with to_string instead of a cast.
        v.Size = std::to_string(1 + below(9));
        v.Armor = std::to_string(below(4));
        v.APSW = std::to_string(1 + below(3));
        v.DFOPods = std::to_string(below(3));
        v.Stealth = std::to_string(below(3));
        v.SpecialArmor = static_cast<std::uint8_t>(below(3));
        v.PowerPlant = static_cast<std::uint8_t>(below(4));
        v.Mobility = static_cast<std::uint8_t>(below(15));
        v.FireControl = static_cast<std::uint8_t>(below(3));
        v.Artillery = static_cast<std::uint8_t>(below(4));
        v.Radar = static_cast<std::uint8_t>(below(4));
        v.ADS = static_cast<std::uint8_t>(below(4));
        v.PDS = static_cast<std::uint8_t>(below(4));
        v.ECM = static_cast<std::uint8_t>(below(4));
        v.APFC = below(2) != 0;
        v.Command = below(2) != 0;
        v.Bridge = below(2) != 0;
        v.Weapons[0] = {static_cast<std::uint8_t>(below(27)), static_cast<std::uint8_t>(below(2))};
        v.Missiles[0] = {static_cast<std::uint8_t>(below(3)), static_cast<std::uint8_t>(below(3))};
        // Vehicles are kept just as drawn, with no step like asSaved. Both results must be empty,
        // since a design with either a failed save check or an error would make the import refuse
        // the whole document.
        const tool::VehicleListing listed = tool::loadVehicleListing(1, v);
        if (!listed.SaveCheck && !listed.Error)
            designs.push_back(v);
    }
    const std::string army = dir.file("MANY.TK2");
    zenthar::testing::writeVehicleRecords(army, designs);
    const ToolRun vehiclesRun = listAndImport(dir, {"vehicles", army, "--json"}, dir.file("COPY.TK2"));
    ASSERT_EQ(vehiclesRun.status, 0) << vehiclesRun.err;
    EXPECT_EQ(contentsOf(dir.file("COPY.TK2")), contentsOf(army));
}

TEST(ZrtoolImport, AnEntryTheEditorWouldRefuseIsReportedAndNothingIsWritten)
{
    TempDir dir;
    ships::ShipRecord escort;
    escort.Name = "Lancer";
    escort.DamageControl = escort.FireControl = 1;
    escort.FTL = true;
    escort.Thrust = 4;
    escort.Weapons[0] = {2, 3, 2};
    // Apart from the name, only the hull type differs from the escort, so the refusal can be put
    // down to the same weapon on another hull.
    ships::ShipRecord merchant = escort;
    merchant.Name = "Hauler";
    merchant.ShipType = 2; // a civilian hull with an A Battery
    const std::string fleet = writeShipRecords(
        dir.file("FLEET.ZR2"), {asSaved(escort, ships::kHumanRules), asSaved(merchant, ships::kHumanRules)});
    const std::string target = dir.file("COPY.ZR2");

    // Without --skip-invalid it is all or nothing: the valid first entry is not written either.
    const ToolRun refused = listAndImport(dir, {"ships", fleet, "--json"}, target);
    EXPECT_EQ(refused.status, 1);
    const std::string document = dir.file("listing.json");
    EXPECT_EQ(refused.err,
        "zrtool: " + document
            + ": entry 2 \"Hauler\": This ship is equipped with an invalid weapon.\n"
              "zrtool: "
            + target + ": nothing written: 1 of 2 entries would be refused (--skip-invalid writes the others)\n");
    EXPECT_EQ(refused.out, "");
    // Neither the file nor a scratch file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2); // FLEET.ZR2, listing.json

    // Runs on the listing.json left by listAndImport. Skipping counts as success, so the status is
    // 0, while the skipped entry is still named in the error output.
    const ToolRun skipped = runTool({"import", document, target, "--skip-invalid"});
    EXPECT_EQ(skipped.status, 0) << skipped.err;
    EXPECT_EQ(skipped.err,
        "zrtool: " + document + ": skipped entry 2 \"Hauler\": This ship is equipped with an invalid weapon.\n");
    EXPECT_EQ(skipped.out, target + ": 1 ship class written, 1 skipped\n");
    // The copy must hold the Lancer's record and nothing more, which is the first 96 bytes after
    // the source's header.
    EXPECT_EQ(entriesOf(target, ships::kShipRecordSize), entriesOf(fleet, ships::kShipRecordSize).substr(0, 96));
}

TEST(ZrtoolImport, RefusalsOfEachKindCarryTheEditorsMessage)
{
    TempDir dir;
    // The document as the listing writes it, with one value changed in the text.
    ships::ShipRecord escort;
    escort.Name = "Lancer";
    escort.DamageControl = escort.FireControl = 1;
    escort.FTL = true;
    const ToolRun listed
        = runTool({"ships", writeShipRecords(dir.file("FLEET.ZR2"), {asSaved(escort, ships::kHumanRules)}), "--json"});
    ASSERT_EQ(listed.status, 0);
    const std::string army = dir.file("ARMY.TK2");
    zenthar::testing::writeVehicleRecords(army, {zenthar::testing::raider("Raider")});
    const ToolRun listedVehicles = runTool({"vehicles", army, "--json"});
    // The text is taken by value, so each case alters its own copy of the listing. Only the first
    // match is replaced. If the pattern is absent the expectation fails, and replace then throws
    // because npos is past the end.
    auto changed = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case
    {
        std::string document;
        std::string target;
        std::string message;
    };
    // Each entry breaks one rule. The long name has 24 characters against a limit of 20, and 300
    // does not fit the single byte that ends at 255. The case for type 9 takes out type_name
    // together with the old number, and the quoted "1" shows that a numeric string is not accepted
    // for a number field.
    const Case cases[] = {
        {changed(listed.out, R"("name": "Lancer")", R"("name": "Lancer of the Long Night")"), "A.ZR2",
            "entry 1 \"Lancer of the Long Night\": Names longer than 20 characters cannot be saved."},
        {changed(listed.out, R"("name": "Lancer")", "\"name\": \"Lancer \xe4\xb8\xad\""), "A.ZR2",
            "entry 1 \"Lancer \xe4\xb8\xad\": Names with characters outside Windows-1252 cannot be saved."},
        {changed(listed.out, R"("thrust": 0)", R"("thrust": 300)"), "A.ZR2",
            "entry 1 \"Lancer\": Values above 255 cannot be saved."},
        {changed(listed.out, R"("type": 0, "type_name": "Warship")", R"("type": 9)"), "A.ZR2",
            "entry 1 \"Lancer\": \"type\" names no entry of its list."},
        {changed(listed.out, R"("fire_control": 1)", R"("fire_control": "1")"), "A.ZR2",
            "entry 1 \"Lancer\": \"fire_control\" is not a whole number."},
        // The raider is 10 capacity short with 6 weapons on size 4.
        {listedVehicles.out, "A.TK2",
            "entry 1 \"Raider\": Vehicle is carrying too many weapons and too much equipment."},
        {changed(changed(listedVehicles.out, R"("size": "4")", R"("size": "")"), "Raider", "Empty"), "A.TK2",
            "entry 1 \"Empty\": '' is not a valid integer value."},
    };
    for (const Case& c : cases) {
        const std::string document = dir.file("doc.json");
        writeText(document, c.document);
        const ToolRun run = runTool({"import", document, dir.file(c.target)});
        EXPECT_EQ(run.status, 1) << c.message;
        // Only the first line is compared, as it names the entry and the reason; further lines may
        // follow it, such as the one saying that nothing was written.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "zrtool: " + document + ": " + c.message);
        EXPECT_FALSE(std::filesystem::exists(dir.file(c.target)));
    }

    // A figure that wrapped: 16384 DFO pods leave a size-1 hull 5 unused capacity.
    vehicles::VehicleRecord pods;
    pods.Name = "Pods";
    pods.Size = pods.Armor = pods.APSW = "1";
    // The capacity left over looks valid, so a check for overloading alone would let this design
    // through. The listing itself still has to succeed, because listAndImport expects status 0
    // from it; the refusal comes from the import.
    pods.DFOPods = "16384";
    pods.Stealth = "0";
    zenthar::testing::writeVehicleRecords(army, {pods});
    const ToolRun wrapped = listAndImport(dir, {"vehicles", army, "--json"}, dir.file("B.TK2"));
    EXPECT_EQ(wrapped.status, 1);
    EXPECT_TRUE(wrapped.err.starts_with(
        "zrtool: " + dir.file("listing.json") + ": entry 1 \"Pods\": Values this large cannot be saved.\n"))
        << wrapped.err;
}

TEST(ZrtoolImport, DocumentsAndTargetsItRefuses)
{
    TempDir dir;
    ships::ShipRecord escort;
    escort.Name = "Lancer";
    escort.DamageControl = escort.FireControl = 1;
    escort.FTL = true;
    const std::string fleet = writeShipRecords(dir.file("FLEET.ZR2"), {asSaved(escort, ships::kHumanRules)});
    const ToolRun listed = runTool({"ships", fleet, "--json"});
    const std::string document = dir.file("doc.json");
    writeText(document, listed.out);

    // An existing file is replaced only with --force.
    const std::string target = dir.file("OLD.ZR2");
    writeText(target, "old");
    const ToolRun kept = runTool({"import", document, target});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.err, "zrtool: " + target + ": the file exists (--force replaces it)\n");
    EXPECT_EQ(contentsOf(target), "old");
    const ToolRun forced = runTool({"import", document, target, "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(contentsOf(target), contentsOf(fleet));

    struct Case
    {
        std::string document;
        std::string target;
        std::string err;
    };
    const Case cases[] = {
        {listed.out, "A.TK2", "zrtool: " + dir.file("A.TK2") + ": a file of Human ships is named *.ZR2\n"},
        {listed.out.substr(0, listed.out.size() / 2), "A.ZR2", "zrtool: " + document + ": not valid JSON: "},
        {"[1, 2]", "A.ZR2",
            "zrtool: " + document
                + ": not a listing of 'zrtool ships --json' or 'zrtool vehicles --json': "
                  "the document is not a JSON object\n"},
        {R"({"format": 3, "kind": "ships", "entries": []})", "A.ZR2",
            "zrtool: " + document
                + ": not a listing of 'zrtool ships --json' or 'zrtool vehicles --json': "
                  "no \"format\": 1 or 2\n"},
    };
    for (const Case& c : cases) {
        writeText(document, c.document);
        const ToolRun run = runTool({"import", document, dir.file(c.target)});
        EXPECT_EQ(run.status, 1) << c.err;
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file(c.target)));
    }
    // The Xan'Tor editor's files: the faction given overrides the document's, and names the extension.
    writeText(document, listed.out);
    EXPECT_EQ(runTool({"import", document, dir.file("X.ZR1"), "--xantor"}).status, 0);
    const ToolRun missing = runTool({"import", dir.file("NONE.json"), dir.file("B.ZR2")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "zrtool: " + dir.file("NONE.json") + ": File not found.\n");
}

} // namespace
