#include "tool/Usage.h"

#include "shell/Version.h"
#include "tool/FleetCommand.h"
#include "tool/ShipsCommand.h"
#include "tool/UlmethiCommand.h"
#include "tool/VehiclesCommand.h"
#include "tool/WeaponsCommand.h"

namespace zenthar::tool {

void writeUsage(std::ostream& out)
{
    out << "usage: zrtool ships FILE [--xantor] [--opt LIST] [--json|--csv]\n"
           "       zrtool ulmethi [--json|--csv]\n"
           "       zrtool fleet FILE POS:COUNT...\n"
           "       zrtool vehicles FILE [--json|--csv]\n"
           "       zrtool weapons FILE\n"
           "       zrtool --help | --version\n"
           "\n"
           "  ships FILE   every entry of a ship file as the ship editor shows it after loading it,\n"
           "               with the check that saving it would make\n"
           "  --xantor     as the Xan'Tor ship editor shows it (the Human editor otherwise)\n"
           "  --opt LIST   optional rules in force, separated by commas:\n"
           "               beam, xantor, mass18, mass36, armor\n"
           "  --json       one JSON document\n"
           "  --csv        comma-separated values, one row per entry\n"
           "  ulmethi      the Ul'Methi design tables: power, damage and cost by mass, for each ship class\n"
           "  fleet FILE   the points of a fleet from the stored costs of a ship file's first 100 classes:\n"
           "               COUNT ships of the class at position POS, for each POS:COUNT\n"
           "  vehicles FILE\n"
           "               every design of a vehicle file as the vehicle editor shows it after choosing\n"
           "               it, with the check that saving it would make\n"
           "  weapons FILE the ranges and chits of a ground weapons file's 28 weapons and missiles\n"
           "\n"
           "Exit status: 0 done, 1 a file error, 2 bad arguments.\n";
}

int usageError(std::ostream& err)
{
    writeUsage(err);
    return 2;
}

int runZrtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        writeUsage(out);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "zrtool " << shell::kProgramVersion << '\n';
        return 0;
    }
    if (!args.empty() && args[0] == "ships")
        return runShipsCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "ulmethi")
        return runUlmethiCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "fleet")
        return runFleetCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "vehicles")
        return runVehiclesCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "weapons")
        return runWeaponsCommand({args.begin() + 1, args.end()}, out, err);
    return usageError(err);
}

} // namespace zenthar::tool
