/*
 * Answers the help and version options on the caller's stream, or tells the caller to start the
 * program. runCommandLine picks the option and the exit status; writeProgramHelp only prints.
 */
#include "shell/CommandLine.h"

#include "shell/Version.h"

namespace zenthar::shell {

void writeProgramHelp(std::ostream& out)
{
    // The options listed here are the ones runCommandLine tests for, so a new option has to be
    // added in both places.
    out << "Usage: zenthar [--help | --version]\n"
           "Design starships and ground vehicles, total fleets and ground forces, print vehicle data cards,\n"
           "roll dice and draw chits for the Zenthar, Terrak and Morvath wargames.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n"
           "\n"
           "Without these the program opens its main window; other arguments are ignored. Choose the\n"
           "folder that holds your ship files (*.ZR2, *.ZR1) and vehicle files (*.TK2) with Admin, Select\n"
           "Directory.\n"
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

} // namespace zenthar::shell
