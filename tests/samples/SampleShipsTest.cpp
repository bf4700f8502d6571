#include "records/Error.h"
#include "ships/ShipRecordConversion.h"
#include "ShipSource.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace zenthar;

namespace {

TEST(SampleShips, EveryDesignLoadsAndSavesInItsEditor)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZENTHAR_SAMPLE_SHIPS_DIR)) {
        if (entry.path().extension() != ".ships")
            continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const samples::ShipSource source = samples::parseShipSource(in);
        // The file's extension tells which editor its designs are for.
        const bool xantor = entry.path().stem().extension() == ".ZR1";
        // For a name ending in .ZR1.ships, stem() drops .ships and the extension that remains is
        // .ZR1. Addresses are compared here, so the parser has to hand out the shared rules
        // objects themselves.
        EXPECT_EQ(source.Faction, xantor ? &ships::kXantorRules : &ships::kHumanRules);
        EXPECT_GE(source.Ships.size(), 3u);
        for (const samples::SampleShip& ship : source.Ships) {
            SCOPED_TRACE(ship.Name);
            ships::ShipRecord record;
            ASSERT_NO_THROW(record = samples::sampleRecord(ship, *source.Faction));
            // What the editor shows after loading it passes the save check, and the stored figures are the
            // ones it shows.
            ships::ShipSheet sheet;
            ships::loadSheet(sheet, record, *source.Faction, {});
            EXPECT_EQ(ships::ValidateShip(sheet, *source.Faction, {}), std::nullopt);
            EXPECT_EQ(sheet.Figures.Mass, record.Mass);
            EXPECT_EQ(sheet.Figures.Cost, record.Cost);
            EXPECT_EQ(record.Name, ship.Name);
        }
    }
    // Guards the loop as well: with an empty directory no design would be checked and the test
    // would still pass.
    EXPECT_EQ(files, 2);
}

TEST(SampleShips, SourcesThatMisleadAreRefused)
{
    const std::pair<const char*, const char*> bad[] = {
        {"[A]\ntype = Frigate\n", "line 2: \"Frigate\" is not an entry of the list"},
        {"[A]\nweapon = 2 A Battery\n", "line 2: a weapon line reads \"<amount> x <weapon>[, <arcs> arcs]\""},
        {"[A]\nweapon = 1 x Railgun 1\n", "line 2: \"Railgun 1\" is not a weapon of the faction"},
        {"faction = Xan'Tor\n[A]\nweapon = 1 x Railgun 1, 1 arc\nthrust = -1\n", "line 4: \"-1\" is not a count"},
        {"thrust = 1\n", "line 1: before the first design only \"faction = Human\" or \"faction = Xan'Tor\""},
        {"[A]\nwarp = yes\n", "line 2: unknown key \"warp\""},
    };
    for (const auto& [text, message] : bad) {
        std::istringstream in(text);
        try {
            samples::parseShipSource(in);
            ADD_FAILURE() << text;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), message);
        }
    }

    // Designs the editor would refuse, or would show otherwise than written.
    const std::pair<const char*, const char*> refused[] = {
        {"[Armed Hauler]\ntype = Merchant\nweapon = 1 x A Battery, 1 arc\n",
            "line 1: Armed Hauler: This ship is equipped with an invalid weapon."},
        {"[Stealth Hauler]\ntype = Merchant\ncloak = yes\n",
            "line 1: Stealth Hauler: the hull type's limits change the design"},
    };
    for (const auto& [text, message] : refused) {
        std::istringstream in(text);
        // Parsing stays outside the try block, since these texts have to parse; the refusal is
        // expected from sampleRecord.
        const samples::ShipSource source = samples::parseShipSource(in);
        try {
            samples::sampleRecord(source.Ships.at(0), *source.Faction);
            ADD_FAILURE() << text;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}

} // namespace
