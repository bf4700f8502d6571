// Documents whose header is not in the listing's shape (a key given twice, a key after the entries), and
// inputs that cannot be read.
#include "ImportFixtures.h"
#include "ships/ShipRecord.h"
#include "ships/ShipRules.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"
#include "ToolRun.h"
#include "vehicles/VehicleFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace zenthar;
using zenthar::testing::contentsOf;
using zenthar::testing::entriesIn;
using zenthar::testing::namesIn;
using zenthar::testing::runTool;
using zenthar::testing::TempDir;
using zenthar::testing::ToolRun;
using zenthar::testing::writeText;

namespace {

const std::string kNotAListing = ": not a listing of 'zrtool ships --json' or 'zrtool vehicles --json': ";

// A Lancer carrying 5 armour boxes, which a Human ship keeps only under the armour rule (without the rule the
// editor clears them), and a bare size-1 hull, each in a file of its own and as the listing writes its entry.
class ZrtoolImportDocument : public ::testing::Test
{
protected:
    ZrtoolImportDocument()
    {
        ships::ShipRecord lancer;
        lancer.Name = "Lancer";
        lancer.DamageControl = lancer.FireControl = 1;
        lancer.FTL = true;
        lancer.Thrust = 4;
        lancer.Armor = 5;
        lancer.Weapons[0] = {2, 3, 2};
        ships::OptionalRules armourRule;
        armourRule.OptExtraArmor = true;
        zenthar::testing::writeShipRecords(fleet, {zenthar::testing::asSaved(lancer, ships::kHumanRules, armourRule)});
        listing = runTool({"ships", fleet, "--opt", "armor", "--json"}).out;
        ship = entriesIn(listing);
        zenthar::testing::writeVehicleRecords(army, {zenthar::testing::bareHull()});
        vehicle = entriesIn(runTool({"vehicles", army, "--json"}).out);
        writeText(document, listing);
    }

    // Imports `text` as a document into `target` (a name in the folder).
    ToolRun import(const std::string& text, const std::string& target)
    {
        writeText(document, text);
        return runTool({"import", document, dir.file(target)});
    }

    TempDir dir;
    const std::string fleet = dir.file("FLEET.ZR2");
    const std::string army = dir.file("ARMY.TK2");
    const std::string document = dir.file("doc.json");
    std::string listing;
    std::string ship;
    std::string vehicle;
};

TEST_F(ZrtoolImportDocument, TheListingsOwnHeaderKeepsTheArmourItsRuleAllows)
{
    ASSERT_NE(listing.find(R"("options": ["armor"])"), std::string::npos) << listing;
    const ToolRun run = import(listing, "COPY.ZR2");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contentsOf(dir.file("COPY.ZR2")), contentsOf(fleet));
    const std::string copy = contentsOf(dir.file("COPY.ZR2"));
    ASSERT_EQ(copy.size(), 2 * ships::kShipRecordSize);
    EXPECT_EQ(ships::decodeShipRecord(std::span<const std::uint8_t, ships::kShipRecordSize>(
                                          reinterpret_cast<const std::uint8_t*>(copy.data()) + ships::kShipRecordSize,
                                          ships::kShipRecordSize))
                  .Armor,
        5);
    // Keys the import does not read may stand anywhere.
    const std::string head = R"({"format": 1, "kind": "ships", "faction": "human", "options": ["armor"], )";
    const ToolRun late = import(head + R"("entries": [)" + ship + R"(], "count": 1, "file": "F.ZR2"})", "LATE.ZR2");
    EXPECT_EQ(late.status, 0) << late.err;
    EXPECT_EQ(contentsOf(dir.file("LATE.ZR2")), contentsOf(fleet));
}

TEST_F(ZrtoolImportDocument, AHeaderKeyGivenTwiceIsRefusedAndNothingIsWritten)
{
    const std::string format = R"({"format": 1, )";
    const std::string header = format + R"("kind": "ships", "faction": "human", "options": ["armor"], )";
    const std::string entries = R"("entries": [)" + ship + "]";
    struct Case
    {
        std::string document;
        std::string target;
        std::string problem;
    };
    const Case cases[] = {
        // A second kind after the first entries would put vehicle records into the ship file.
        {header + entries + R"(, "kind": "vehicles", "entries": [)" + vehicle + "]}", "A.ZR2",
            R"("kind" appears twice)"},
        // A second faction would store Xan'Tor figures in a Human file.
        {header + entries + R"(, "faction": "xantor", )" + entries + "}", "A.ZR2", R"("faction" appears twice)"},
        {format + R"("kind": "ships", "kind": "ships", "faction": "human", "options": ["armor"], )" + entries + "}",
            "A.ZR2", R"("kind" appears twice)"},
        {format + R"("kind": "ships", "faction": "human", "options": [], "options": ["armor"], )" + entries + "}",
            "A.ZR2", R"("options" appears twice)"},
        {format + R"("format": 1, "kind": "ships", "faction": "human", "options": ["armor"], )" + entries + "}",
            "A.ZR2", R"("format" appears twice)"},
        // Two lists of entries: which one the document means is anybody's guess.
        {header + entries + ", " + entries + "}", "A.ZR2", R"("entries" appears twice)"},
    };
    const std::set<std::string> before = namesIn(dir.path());
    for (const Case& c : cases) {
        const ToolRun run = import(c.document, c.target);
        EXPECT_EQ(run.status, 1) << c.problem;
        EXPECT_EQ(run.err, "zrtool: " + document + kNotAListing + c.problem + "\n");
        EXPECT_EQ(run.out, "");
        // Neither the file nor a scratch file is left.
        EXPECT_EQ(namesIn(dir.path()), before) << c.problem;
    }
}

TEST_F(ZrtoolImportDocument, AHeaderKeyAfterTheEntriesIsRefusedNotIgnored)
{
    const std::string entries = R"("entries": [)" + ship + "]";
    struct Case
    {
        std::string document;
        std::string target;
        std::string problem;
    };
    const Case cases[] = {
        // Read from here on, the armour rule would come too late for the Lancer: it would lose its armour.
        {R"({"format": 1, "kind": "ships", "faction": "human", )" + entries + R"(, "options": ["armor"]})", "A.ZR2",
            R"("options" comes after "entries": the header must come first)"},
        {R"({"format": 1, "kind": "ships", "options": ["armor"], )" + entries + R"(, "faction": "human"})", "A.ZR2",
            R"("faction" comes after "entries": the header must come first)"},
        // Entries of no kind yet: reading them would mean keeping every one of them until the kind comes.
        {R"({"format": 1, "faction": "human", "options": ["armor"], )" + entries + R"(, "kind": "ships"})", "A.ZR2",
            R"(no "kind" before "entries": the header must come first)"},
        {R"({"format": 1, "entries": [)" + vehicle + R"(], "kind": "vehicles"})", "A.TK2",
            R"(no "kind" before "entries": the header must come first)"},
        {R"({"format": 1, "faction": "human", )" + entries + "}", "A.ZR2",
            R"(no "kind" before "entries": the header must come first)"},
        {R"({"kind": "ships", "faction": "human", "options": ["armor"], )" + entries + R"(, "format": 1})", "A.ZR2",
            R"(no "format" before "entries": the header must come first)"},
    };
    const std::set<std::string> before = namesIn(dir.path());
    for (const Case& c : cases) {
        const ToolRun run = import(c.document, c.target);
        EXPECT_EQ(run.status, 1) << c.problem;
        EXPECT_EQ(run.err, "zrtool: " + document + kNotAListing + c.problem + "\n");
        EXPECT_EQ(namesIn(dir.path()), before) << c.problem;
    }
}

TEST_F(ZrtoolImportDocument, AHeaderValueOfAnotherShapeIsRefused)
{
    const std::string entries = R"("entries": [)" + ship + "]";
    struct Case
    {
        std::string document;
        std::string problem;
    };
    const Case cases[] = {
        {R"({"format": 1, "kind": "ships", "options": "armor", )" + entries + "}", R"("options" is not a list)"},
        {R"({"format": 1, "kind": "ships", "options": [["armor"]], )" + entries + "}",
            R"("options" names a rule that is not one of the optional rules)"},
        {R"({"format": 1, "kind": ["ships"], )" + entries + "}", R"("kind" is neither "ships" nor "vehicles")"},
        {R"({"format": 1, "kind": "ships", "entries": {"1": )" + ship + "}}", R"("entries" is not a list)"},
        {R"({"format": [1], "kind": "ships", )" + entries + "}", R"(no "format": 1 or 2)"},
    };
    for (const Case& c : cases) {
        const ToolRun run = import(c.document, "A.ZR2");
        EXPECT_EQ(run.status, 1) << c.problem;
        EXPECT_EQ(run.err, "zrtool: " + document + kNotAListing + c.problem + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir.file("A.ZR2")));
    }
}

// Replaces the first `from` in `text` by `to`.
std::string changed(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(ZrtoolImportDocument, AnEntryThatGivesANameAndNoCodeTakesTheCodeOfThatName)
{
    const std::string head = R"({"format": 2, "kind": "ships", "faction": "human", "options": ["armor"], "entries": [)";
    // The list choices by their names alone, as a person writing a document by hand gives them.
    std::string named = changed(ship, R"("type": 0, "type_name": "Warship")", R"("type_name": "Warship")");
    named = changed(named, R"({"weapon": 2, "weapon_name": "A Battery")", R"({"weapon_name": "A Battery")");
    for (std::size_t at; (at = named.find(R"("weapon": 0, )")) != std::string::npos;)
        named.erase(at, std::string(R"("weapon": 0, )").size());
    const ToolRun run = import(head + named + "]}", "A.ZR2");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contentsOf(dir.file("A.ZR2")), contentsOf(fleet));

    // A vehicle's weapon by its name; a name of null is no choice at all.
    std::string rfac = changed(vehicle, R"({"weapon": 0, "weapon_name": "None")", R"({"weapon_name": "RFAC/1")");
    rfac = changed(rfac, R"("mount": 0, "mount_name": "Turret")", R"("mount_name": null)");
    const ToolRun vehicles = import(R"({"format": 2, "kind": "vehicles", "entries": [)" + rfac + "]}", "A.TK2");
    EXPECT_EQ(vehicles.status, 0) << vehicles.err;
    const std::string listed = runTool({"vehicles", dir.file("A.TK2"), "--json"}).out;
    EXPECT_NE(listed.find(R"("weapons": [{"weapon": 1, "weapon_name": "RFAC/1", "mount": -1, "mount_name": null}, )"),
        std::string::npos)
        << listed;
}

TEST_F(ZrtoolImportDocument, WhatTheImportDoesNotKnowIsRefusedNotPassedOver)
{
    const std::string head = R"({"format": 2, "kind": "ships", "faction": "human", "options": ["armor"], "entries": [)";
    const std::string fighter
        = R"({"type": 0, "type_name": "None", "heavy": false, "fast": false, "long_range": false})";
    const std::string firstWeapon = R"({"weapon": 2, "weapon_name": "A Battery", "arcs": 3, "amount": 2})";
    struct Case
    {
        std::string entry;
        std::string message;
    };
    const Case cases[] = {
        // A key no entry has, named with the known key nearest to it; in a slot, and deep in its value.
        {changed(ship, R"("thrust": 4)", R"("thurst": 4)"),
            R"(entry 1 "Lancer": unknown key "thurst" (nearest known key: "thrust"))"},
        {changed(ship, R"({"position": 1, )", R"({"notes": {"a": [[1, {"b": [2]}]]}, "position": 1, )"),
            R"(entry 1 "Lancer": unknown key "notes" (nearest known key: "name"))"},
        {changed(ship, firstWeapon, R"({"arc": [1, [2, {"x": 3}]], )" + firstWeapon.substr(1)),
            R"(entry 1 "Lancer": unknown key "arc" in "weapons" 1 (nearest known key: "arcs"))"},
        // An edited name of a list entry that the code beside it does not name: both are named.
        {changed(ship, firstWeapon, R"({"weapon": 2, "weapon_name": "B Battery", "arcs": 3, "amount": 2})"),
            R"(entry 1 "Lancer": "weapon_name" in "weapons" 1 is "B Battery", but "weapon" 2 is "A Battery".)"},
        {changed(ship, R"("ecm": 0, "ecm_name": "None")", R"("ecm": 0, "ecm_name": null)"),
            R"(entry 1 "Lancer": "ecm_name" is null, but "ecm" 0 is "None".)"},
        {changed(ship, firstWeapon, R"({"weapon_name": "Laser", "arcs": 3, "amount": 2})"),
            R"(entry 1 "Lancer": "weapon_name" in "weapons" 1 is "Laser", which names no entry of its list.)"},
        {changed(ship, R"("thrust": 4)", R"("thrust": 4, "thrust": 5)"),
            R"(entry 1 "Lancer": "thrust" appears twice.)"},
        // Every key missing is named in one message, in the slots too.
        {changed(changed(changed(ship, R"("thrust": 4, )", ""), R"("screens": 0, )", ""), R"("arcs": 3, )", ""),
            R"(entry 1 "Lancer": The entry has no "thrust", "screens" or "arcs" in "weapons" 1.)"},
        {changed(ship, R"("type": 0, "type_name": "Warship", )", ""), R"(entry 1 "Lancer": The entry has no "type".)"},
        // A value the readers take that is an object or a list refuses the entry, whatever it holds.
        {changed(ship, R"("arcs": 3)", R"("arcs": [3])"),
            R"(entry 1 "Lancer": "arcs" in "weapons" 1 is not a whole number.)"},
        {changed(ship, R"("armor": 5)", R"("armor": {"boxes": [5]})"),
            R"(entry 1 "Lancer": "armor" is not a whole number.)"},
        {changed(ship, R"("weapons": [)", R"("weapons": [{"weapon": 0, "arcs": 0, "amount": 0}, )"),
            R"(entry 1 "Lancer": "weapons" is not a list of 10.)"},
        {changed(ship, fighter, "[" + fighter + "]"),
            R"(entry 1 "Lancer": "fighters" holds something other than entries.)"},
        {changed(ship, R"("name": "Lancer")", R"("name": ["Lancer"])"), R"(entry 1 "": "name" is not a text.)"},
        {"[" + ship + "]", R"(entry 1 "": The entry is not a JSON object.)"},
    };
    for (const Case& c : cases) {
        const ToolRun run = import(head + c.entry + "]}", "B.ZR2");
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "zrtool: " + document + ": " + c.message);
        EXPECT_FALSE(std::filesystem::exists(dir.file("B.ZR2")));
    }

    // The vehicle of the report: an edited weapon name no longer leaves the old weapon in place.
    const std::string edited = changed(vehicle, R"("weapon_name": "None")", R"("weapon_name": "HKP/4")");
    const ToolRun vehicles = import(R"({"format": 2, "kind": "vehicles", "entries": [)" + edited + "]}", "B.TK2");
    EXPECT_EQ(vehicles.status, 1);
    EXPECT_TRUE(vehicles.err.starts_with("zrtool: " + document
        + R"(: entry 1 "Hull": "weapon_name" in "weapons" 1 is "HKP/4", but "weapon" 0 is "None".)" + "\n"))
        << vehicles.err;

    // A key the document's own object does not have.
    const ToolRun top = import(R"({"format": 2, "kind": "ships", "entires": []})", "B.ZR2");
    EXPECT_EQ(top.status, 1);
    EXPECT_EQ(top.err,
        "zrtool: " + document + kNotAListing + R"(unknown key "entires" (nearest known key: "entries"))" + "\n");
}

TEST_F(ZrtoolImportDocument, AnInputThatCannotBeReadIsAFileError)
{
    // A folder opens, on some systems, and fails at the first read.
    const std::string folder = dir.file("folder.json");
    std::filesystem::create_directory(folder);
    const std::set<std::string> before = namesIn(dir.path());
    const ToolRun run = runTool({"import", folder, dir.file("A.ZR2")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zrtool: " + folder + ": File access denied.\n");
    EXPECT_EQ(namesIn(dir.path()), before);

#ifndef _WIN32
    // Standard input closed: every read of it fails.
    const std::string output = dir.file("output.txt");
    const zenthar::testing::ProcessRun closed
        = zenthar::testing::runZrtoolProcess({"import", "-", dir.file("B.ZR2")}, "", output);
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(contentsOf(output), "zrtool: standard input: Bad file descriptor.\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("B.ZR2")));

    // Standard input is named so in every message.
    const zenthar::testing::ProcessRun piped
        = zenthar::testing::runZrtoolProcess({"import", "-", dir.file("C.ZR2")}, fleet, output);
    EXPECT_EQ(piped.status, 1);
    EXPECT_TRUE(contentsOf(output).starts_with("zrtool: standard input: not valid JSON: ")) << contentsOf(output);
#endif
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTHAR_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZENTHAR_ADDRESS_SANITIZER 1
#endif

#if !defined(_WIN32) && !defined(ZENTHAR_ADDRESS_SANITIZER)
// (AddressSanitizer holds on to freed memory for a while to catch late uses, so under it the peak says
// nothing about what the program keeps.)
TEST_F(ZrtoolImportDocument, MemoryStaysFlatWhateverTheOrderOfTheDocument)
{
    // About 48 MB of document in each order, written as it is made so that this process stays small; zrtool
    // itself needs a few megabytes.
    constexpr std::size_t kDocumentBytes = 48u << 20;
    constexpr long kMostKilobytes = 16 * 1024;
    auto writeEntries = [&](std::ofstream& out, std::size_t bytes) {
        out << R"("entries": [)" << ship;
        for (std::size_t written = ship.size(); written < bytes; written += ship.size() + 1)
            out << ',' << ship;
        out << ']';
    };
    auto peakOf = [&](const std::function<void(std::ofstream&)>& write, int status) {
        {
            std::ofstream out(document, std::ios::binary | std::ios::trunc);
            write(out);
        }
        std::filesystem::remove(dir.file("BIG.ZR2"));
        const long before = zenthar::testing::residentKilobytes();
        const zenthar::testing::ProcessRun run
            = zenthar::testing::runZrtoolProcess({"import", document, dir.file("BIG.ZR2")}, "", dir.file("output.txt"));
        EXPECT_EQ(run.status, status) << contentsOf(dir.file("output.txt"));
        EXPECT_GT(std::filesystem::file_size(document), kDocumentBytes);
        return run.peakKilobytes - before; // a forked process starts with what this one holds
    };
    const long inOrder = peakOf(
        [&](std::ofstream& out) {
            out << R"({"format": 1, "kind": "ships", "faction": "human", "options": ["armor"], )";
            writeEntries(out, kDocumentBytes / 8);
            // A file name (which the import does not read) longer than everything else.
            out << R"(, "file": ")" << std::string(kDocumentBytes, 'x') << "\"}";
        },
        0);
    EXPECT_LT(inOrder, kMostKilobytes) << "many entries, then a long text the import does not read";
    const long kindLast = peakOf(
        [&](std::ofstream& out) {
            out << R"({"format": 1, )";
            writeEntries(out, kDocumentBytes);
            out << R"(, "kind": "ships"})";
        },
        1);
    EXPECT_LT(kindLast, kMostKilobytes) << "entries before the kind says what they are";
}
#endif

} // namespace
