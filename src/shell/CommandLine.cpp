#include "shell/CommandLine.h"

#include "shell/Version.h"

namespace zenthar::shell {

void writeProgramHelp(std::ostream& out)
{
    out << "Usage: zenthar [--help | --version] [FILE]\n"
           "Design starships and ground vehicles, total fleets and ground forces, print vehicle data cards,\n"
           "roll dice and draw chits for the Zenthar, Terrak and Morvath wargames.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n"
           "\n"
           "Without these the program opens its main window. Choose the folder that holds your ship files\n"
           "(*.ZR2, *.ZR1) and vehicle files (*.TK2) with Admin, Select Directory.\n"
           "\n"
           "FILE, when given, opens at once: a fleet roster (*.ZRF) in Edit Forces, a ground force (*.TKF)\n"
           "in Organize Forces, each over the ship or vehicle file it names; a ship file (*.ZR2, *.ZR1) or a\n"
           "vehicle file (*.TK2) is selected and opens in its editor.\n"
           "\n"
           "The die faces (DIE_01.BMP to DIE_20.BMP), the chit pictures and the ground weapons file\n"
           "TK_WPNS.DAT are read from the chosen folder, and where it has none from the program's data\n"
           "folder (share/zenthar beside the program's bin folder, /usr/share/zenthar for the package),\n"
           "which also holds the sample files FLEET.ZR2, XANTOR.ZR1 and ARMY.TK2 to copy. A file of your\n"
           "own in the chosen folder wins. The program never writes into its data folder.\n";
}

std::optional<int> runCommandLine(const std::vector<std::string>& args, std::ostream& out)
{
    // The first option recognised wins: "x --version --help" skips x, prints the version and never
    // reaches --help.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            writeProgramHelp(out);
            return 0;
        }
        if (arg == "--version") {
            out << "zenthar " << kProgramVersion << '\n';
            return 0;
        }
    }
    // Empty rather than 0, because a status of 0 would tell the caller to end the program.
    return std::nullopt;
}

std::optional<std::string> documentToOpen(const std::vector<std::string>& args)
{
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (*arg == "--")
            return arg + 1 != args.end() ? std::optional(*(arg + 1)) : std::nullopt;
        if (!arg->empty() && !arg->starts_with("-"))
            return *arg;
    }
    return std::nullopt;
}

} // namespace zenthar::shell
