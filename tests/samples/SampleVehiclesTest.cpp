#include "records/Error.h"
#include "vehicles/VehicleRecordConversion.h"
#include "VehicleSource.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

using namespace zenthar;

namespace {

TEST(SampleVehicles, EveryDesignLoadsAndSavesInTheEditor)
{
    std::ifstream in(std::filesystem::path(ZENTHAR_SAMPLE_VEHICLES_DIR) / "ARMY.TK2.vehicles");
    // Stops here when the file cannot be opened, so that a wrong path is not mistaken for an empty
    // source.
    ASSERT_TRUE(in);
    const std::vector<samples::SampleVehicle> designs = samples::parseVehicleSource(in);
    // Being a set, it counts a mobility once however many designs share it, and the order of the
    // designs in the file does not matter.
    std::set<int> mobility;
    for (const samples::SampleVehicle& design : designs) {
        SCOPED_TRACE(design.Name);
        vehicles::VehicleRecord record;
        ASSERT_NO_THROW(record = samples::sampleRecord(design));
        EXPECT_EQ(record.Name, design.Name);
        // What the editor shows after choosing it passes the save check as it stands.
        vehicles::VehicleDesign loaded = vehicles::designFromRecord(record);
        // The whole design has to survive the way through the record, so a field lost or changed
        // in either direction shows up here.
        EXPECT_EQ(loaded, design.Design);
        const vehicles::TVehicleStats stats = vehicles::EvaluateVehicle(loaded);
        // The check needs the spare capacity, which is why the design is evaluated first.
        EXPECT_EQ(vehicles::CheckVehicleForSave(loaded, stats.UnusedCapacity), vehicles::SaveCheck::MayBeSaved);
        mobility.insert(loaded.Mobility);
    }
    // A tank, a grav vehicle, an aircraft, a boat and a towed gun.
    EXPECT_EQ(mobility, (std::set<int> {vehicles::kTowed, 4, 7, vehicles::kVTOLCombat, vehicles::kBoatHydrofoil}));
}

TEST(SampleVehicles, SourcesThatMisleadAreRefused)
{
    const std::pair<const char*, const char*> bad[] = {
        {"size = 3\n", "line 1: a design starts with [name]"},
        {"[A]\nmobility = Hovercraft\n", "line 2: \"Hovercraft\" is not an entry of the list"},
        {"[A]\nweapon = HKP/4\n", "line 2: a slot reads \"<weapon>, <mount>\""},
        {"[A]\nmissile = GMS/L, Guided\n", "line 2: \"Guided\" is not an entry of the list"},
        {"[A]\narmor = -1\n", "line 2: \"-1\" is not a number"},
        {"[A]\nbridge = maybe\n", "line 2: \"maybe\" is neither yes nor no"},
        {"[A]\nturbo = yes\n", "line 2: unknown key \"turbo\""},
    };
    for (const auto& [text, message] : bad) {
        std::istringstream in(text);
        try {
            samples::parseVehicleSource(in);
            ADD_FAILURE() << text;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), message);
        }
    }

    // Designs the editor would refuse to save, or could not build.
    const std::pair<const char*, const char*> refused[] = {
        {"[Overloaded]\nweapon = RFAC/1, Turret\nmissile = GMS/L, Basic\n",
            "line 1: Overloaded: Vehicle is carrying too many weapons."},
        {"[Flying Brick]\nsize = 3\narmor = 4\npower plant = Fusion Generation Plant\n"
         "mobility = Aircraft, VTOL, Combat\n",
            "line 1: Flying Brick: the configuration limits change the design"},
        {"[Stuck]\nsize = 2\nmobility = Grav\n", "line 1: Stuck: the configuration limits change the design"},
    };
    for (const auto& [text, message] : refused) {
        std::istringstream in(text);
        const std::vector<samples::SampleVehicle> designs = samples::parseVehicleSource(in);
        try {
            samples::sampleRecord(designs.at(0));
            ADD_FAILURE() << text;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}

} // namespace
