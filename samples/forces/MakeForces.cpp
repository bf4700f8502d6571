// Builds a sample fleet roster or ground force from its readable source, over the sample ship or vehicle
// file it draws from: MakeForces SOURCE OUTPUT DATAFILE. The document names DATAFILE as a file beside it.
#include "forces/GroundForce.h"
#include "records/DocumentFile.h"
#include "records/Error.h"
#include "records/FileNames.h"
#include "records/Numbers.h"
#include "shell/ForceVehicles.h"
#include "ships/FleetDocument.h"
#include "SourceText.h"

#include <iostream>
#include <istream>
#include <optional>
#include <string>

using namespace zenthar;

namespace {

// "4 x Lancer": a count and a name.
std::pair<std::int32_t, std::string> countedName(int lineNumber, const std::string& value)
{
    const std::size_t x = value.find(" x ");
    if (x == std::string::npos)
        samples::failAt(lineNumber, "'" + value + "' is not COUNT x NAME");
    try {
        return {parseInteger(samples::trimmed(value.substr(0, x))), samples::trimmed(value.substr(x + 3))};
    } catch (const ConversionError&) {
        samples::failAt(lineNumber, "'" + value + "' is not COUNT x NAME");
    }
}

// Each "key = value" line of a source, comments and blank lines left out.
template <typename Take>
void forEachSetting(std::istream& in, Take&& take)
{
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const std::string line = samples::trimmed(text);
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            samples::failAt(number, "'" + line + "' is not KEY = VALUE");
        take(number, samples::trimmed(line.substr(0, equals)), samples::trimmed(line.substr(equals + 1)));
    }
}

// The first entry named `name` (1 for the first), or a failure.
template <typename Entries>
std::uint32_t positionOf(int lineNumber, const Entries& entries, const std::string& name)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Name == name)
            return static_cast<std::uint32_t>(i + 1);
    }
    samples::failAt(lineNumber, "no entry of the data file is named '" + name + "'");
}

std::string roster(std::istream& in, const std::string& shipFile)
{
    const ships::RosterOffer offer = ships::loadRoster(shipFile);
    ships::FleetDocument document;
    std::size_t lines = 0;
    forEachSetting(in, [&](int number, const std::string& key, const std::string& value) {
        if (key == "title") {
            document.Title = value;
        } else if (key == "faction") {
            if (value != "Human" && value != "Xan'Tor")
                samples::failAt(number, "the faction is Human or Xan'Tor");
            document.Faction = value == "Human" ? ships::RosterFaction::Human : ships::RosterFaction::Xantor;
        } else if (key == "ships") {
            document.ShipFile = {value, value};
        } else if (key == "limit") {
            document.Limit = parseInteger(value);
        } else if (key == "line") {
            if (lines == ships::kRosterLines)
                samples::failAt(number, "a roster has 18 lines");
            const auto [count, name] = countedName(number, value);
            const std::uint32_t position = positionOf(number, offer.classes, name);
            document.Lines[lines++] = {position, name, offer.classes[position - 1].Cost, count};
        } else {
            samples::failAt(number, "unknown key '" + key + "'");
        }
    });
    if (records::fileNameOf(shipFile) != document.ShipFile.Name)
        throw Error("the roster names " + document.ShipFile.Name + ", not " + records::fileNameOf(shipFile));
    return ships::writeFleetDocument(document);
}

std::string force(std::istream& in, const std::string& vehicleFile)
{
    const std::vector<forces::OfferedDesign> offered = shell::offeredDesigns(vehicleFile);
    forces::GroundForce document;
    std::size_t lines = 0;
    forEachSetting(in, [&](int number, const std::string& key, const std::string& value) {
        if (key == "title") {
            document.Title = value;
        } else if (key == "vehicles") {
            document.VehicleFile = {value, value};
        } else if (key == "limit") {
            document.Limit = parseInteger(value);
        } else if (key == "vehicle") {
            if (lines == forces::kVehicleLines)
                samples::failAt(number, "a force has 18 vehicle lines");
            const auto [count, name] = countedName(number, value);
            const std::uint32_t position = positionOf(number, offered, name);
            if (!offered[position - 1].Points)
                samples::failAt(number, "the design '" + name + "' cannot be evaluated");
            document.Vehicles[lines++] = {position, name, *offered[position - 1].Points, count};
        } else if (key.starts_with("box ")) {
            const std::string box = samples::trimmed(key.substr(4));
            const std::optional<std::size_t> at = forces::boxNamed(box);
            if (!at)
                samples::failAt(number, "no box is named '" + box + "'");
            document.Boxes[*at] = value;
        } else {
            samples::failAt(number, "unknown key '" + key + "'");
        }
    });
    if (records::fileNameOf(vehicleFile) != document.VehicleFile.Name)
        throw Error("the force names " + document.VehicleFile.Name + ", not " + records::fileNameOf(vehicleFile));
    // A force whose boxes do not count would be no sample.
    forces::forceFigures(document, offered);
    return forces::writeGroundForce(document);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::cerr << "usage: MakeForces SOURCE OUTPUT DATAFILE\n";
        return 2;
    }
    const std::string source = argv[1];
    const std::string dataFile = argv[3];
    return samples::generateSampleFile(3, argv, [&](std::istream& in, std::ostream& out) {
        try {
            // What the program itself writes, checked by its own reader.
            if (records::endsWithIgnoringCase(source, ".ZRF.roster")) {
                const std::string text = roster(in, dataFile);
                ships::parseFleetDocument(text);
                out << text;
            } else {
                const std::string text = force(in, dataFile);
                forces::parseGroundForce(text);
                out << text;
            }
        } catch (const records::FileError& error) {
            throw Error(dataFile + ": " + error.message());
        }
    });
}
