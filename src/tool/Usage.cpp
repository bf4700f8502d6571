#include "tool/Usage.h"

#include "records/FileSystem.h"
#include "shell/Version.h"
#include "tool/DocumentCommands.h"
#include "tool/FleetCommand.h"
#include "tool/ImportCommand.h"
#include "tool/Output.h"
#include "tool/ShipsCommand.h"
#include "tool/UlmethiCommand.h"
#include "tool/VehiclesCommand.h"
#include "tool/WeaponsCommand.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace zenthar::tool {

namespace {

using Runner = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// One command: its word, its synopsis and its paragraph (each line indented as printed: the command, then
// what it does, on one line, as help2man makes one paragraph of each in the manual page).
struct Command
{
    std::string_view Word;
    std::string_view Synopsis;
    // Must end with a line break: writeUsage prints these texts one after another with nothing
    // between them.
    std::string_view Help;
    // Gets the words after the command's own, and its result becomes the exit code of zrtool.
    Runner Run;
};

constexpr std::array<Command, 7> kCommands {{
    {"ships", "zrtool ships FILE [--xantor] [--opt LIST] [--json|--csv]",
        "  ships FILE            every entry of a ship file (.ZR2, .ZR1) as the ship editor shows it\n"
        "                        after loading it, with the check that saving it would make\n",
        runShipsCommand},
    {"ulmethi", "zrtool ulmethi [--json|--csv]",
        "  ulmethi               the Ul'Methi design tables: power, damage and cost by mass, for each\n"
        "                        ship class\n",
        runUlmethiCommand},
    {"fleet",
        "zrtool fleet FILE POS:COUNT... [--json|--csv]\n"
        "       zrtool fleet ROSTER.ZRF [--text|--json|--csv]",
        "  fleet FILE POS:COUNT  the points of a fleet from the stored costs of a ship file's first 100\n"
        "                        classes: COUNT ships of the class at position POS, for each POS:COUNT\n"
        "  fleet ROSTER.ZRF      the totals of a kept fleet roster over the ship file it names, as its\n"
        "                        window shows them; what changed in the ship file since is a warning\n",
        runFleetCommand},
    {"forces", "zrtool forces FORCE.TKF [--text|--json|--csv]",
        "  forces FORCE.TKF      the categories and totals of a kept ground force over the vehicle file\n"
        "                        it names, as its window shows them\n",
        runForcesCommand},
    {"vehicles", "zrtool vehicles FILE [--json|--csv]",
        "  vehicles FILE         every design of a vehicle file (.TK2) as the vehicle editor shows it\n"
        "                        after choosing it, with the check that saving it would make\n",
        runVehiclesCommand},
    {"weapons", "zrtool weapons FILE [--json|--csv]",
        "  weapons FILE          the ranges and chits of a ground weapons file's (TK_WPNS.DAT) 28\n"
        "                        weapons and missiles\n",
        runWeaponsCommand},
    {"import", "zrtool import FILE.json OUT [--xantor|--human] [--opt LIST] [--skip-invalid] [--force]",
        "  import FILE.json OUT  a ship or vehicle file OUT made from a document of 'ships --json' or\n"
        "                        'vehicles --json', each entry saved as its editor saves it; nothing is\n"
        "                        written if an entry would be refused\n",
        runImportCommand},
}};

// An option: its lines as printed, and the commands that take it (all of them when empty).
struct Option
{
    std::string_view Help;
    std::initializer_list<std::string_view> Commands;
};

const std::array<Option, 12> kOptions {{
    {"  --json                one JSON document, of its JSON Schema in share/zenthar/schema\n",
        {"ships", "ulmethi", "fleet", "forces", "vehicles", "weapons"}},
    {"  --csv                 comma-separated values under a header row, one row per entry\n",
        {"ships", "ulmethi", "fleet", "forces", "vehicles", "weapons"}},
    {"  --text                fleet ROSTER.ZRF, forces: the roster or the force as the text its\n"
     "                        window copies\n",
        {"fleet", "forces"}},
    {"  --xantor              ships: as the Xan'Tor ship editor shows it (the Human one otherwise)\n", {"ships"}},
    {"  --opt LIST            ships: the optional rules in force, separated by commas: beam, xantor,\n"
     "                        mass18, mass36, armor\n",
        {"ships"}},
    {"  --xantor, --human     import: the faction of a ship document, instead of its own\n", {"import"}},
    {"  --opt LIST            import: the optional rules of a ship document, instead of its own\n", {"import"}},
    {"  --skip-invalid        import: write the entries that pass and list those skipped\n", {"import"}},
    {"  --force               import: replace OUT if it exists\n", {"import"}},
    {"  --                    the end of the options: every word after it is a FILE or a POS:COUNT\n", {}},
    {"  -h, --help            this help, or a command's; answered wherever it stands before '--'\n", {}},
    {"  --version             the version; answered wherever it stands before '--'\n", {}},
}};

constexpr std::string_view kFiles
    = "Without --json or --csv a listing is a table for people.\nA FILE (and FILE.json) of '-' is standard input.\n";

constexpr std::string_view kExitStatus
    = "Exit status: 0 done, 1 a file error, a refused import or a failed write, 2 bad arguments.\n";

// Matches the whole word, case included. The pointer leads into the constant table, so it stays
// valid; it is null when no command has that word.
const Command* findCommand(std::string_view word)
{
    const auto found
        = std::find_if(kCommands.begin(), kCommands.end(), [&](const Command& c) { return c.Word == word; });
    return found == kCommands.end() ? nullptr : &*found;
}

} // namespace

void writeUsage(std::ostream& out)
{
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        out << (i ? "       " : "usage: ") << kCommands[i].Synopsis << '\n';
    out << "       zrtool COMMAND --help\n";
    out << "       zrtool --help | --version\n\nCommands:\n";
    for (const Command& command : kCommands)
        out << command.Help;
    out << "\nOptions:\n";
    for (const Option& option : kOptions)
        out << option.Help;
    out << '\n' << kFiles << '\n' << kExitStatus;
}

void writeCommandHelp(std::ostream& out, std::string_view word)
{
    const Command* command = findCommand(word);
    if (!command)
        return;
    out << "usage: " << command->Synopsis << "\n\n" << command->Help << "\nOptions:\n";
    for (const Option& option : kOptions) {
        if (option.Commands.size() == 0
            || std::find(option.Commands.begin(), option.Commands.end(), word) != option.Commands.end())
            out << option.Help;
    }
    if (command->Word != "ulmethi")
        out << '\n' << kFiles;
    out << '\n' << kExitStatus;
}

namespace {

// The options that take the next word as their value: that word is never an option of its own.
bool takesValue(std::string_view arg)
{
    return arg == "--opt";
}

} // namespace

std::optional<std::string_view> answeredOption(const std::vector<std::string>& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == kEndOfOptions)
            break;
        if (arg == "--help" || arg == "-h")
            return std::string_view("--help");
        if (arg == "--version")
            return std::string_view("--version");
        if (takesValue(arg))
            ++i;
    }
    return std::nullopt;
}

bool asksForHelp(const std::vector<std::string>& args)
{
    return answeredOption(args) == std::string_view("--help");
}

int badArguments(std::ostream& err, std::string_view command, const std::string& problem)
{
    const std::string program = command.empty() ? std::string("zrtool") : "zrtool " + std::string(command);
    err << program << ": " << printableName(validUtf8(problem)) << "\nTry '" << program
        << " --help' for more information.\n";
    return 2;
}

std::string shownFileName(const std::string& file)
{
    if (file == kStandardInput)
        return "standard input";
    return printableName(validUtf8(file));
}

std::string errorText(const Error& error)
{
    const auto* fileError = dynamic_cast<const records::FileError*>(&error);
    if (!fileError
        || (fileError->cause() != records::FileErrorCause::Other
            && fileError->cause() != records::FileErrorCause::AlreadyExists))
        return error.message();
    if (fileError->code() == 0)
        return "Unknown error"; // a failure the system gave no reason for
    return std::generic_category().message(fileError->code());
}

int fileError(std::ostream& err, const std::string& file, const Error& error)
{
    err << "zrtool: " << shownFileName(file) << ": " << errorText(error) << ".\n";
    return 1;
}

int refusedFile(std::ostream& err, const std::string& file, const std::string& text)
{
    err << "zrtool: " << shownFileName(file) << ": " << text << '\n';
    return 1;
}

void warning(std::ostream& err, const std::string& file, const std::string& text)
{
    err << "zrtool: " << shownFileName(file) << ": warning: " << text << '\n';
}

int runZrtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // --help and --version are answered wherever they stand before "--", whatever else is given.
    if (const auto answered = answeredOption(args)) {
        if (*answered == "--version") {
            out << "zrtool " << shell::kProgramVersion << '\n';
            return 0;
        }
        const Command* command = args.empty() ? nullptr : findCommand(args[0]);
        if (command)
            writeCommandHelp(out, command->Word);
        else
            writeUsage(out);
        return 0;
    }
    // "--" before the command ends the options there too: the command's words are all operands.
    const bool operandsOnly = !args.empty() && args[0] == kEndOfOptions;
    const std::size_t at = operandsOnly ? 1 : 0;
    if (args.size() <= at)
        return badArguments(err, "", "no command given");
    const Command* command = findCommand(args[at]);
    if (!command) {
        const bool option = !operandsOnly && args[at].starts_with("-");
        return badArguments(err, "", (option ? "unknown option '" : "unknown command '") + args[at] + "'");
    }
    std::vector<std::string> rest;
    if (operandsOnly)
        rest.emplace_back(kEndOfOptions);
    rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
    try {
        return command->Run(rest, out, err);
    } catch (const OutputFailed&) {
        // The caller, which owns the stream, says why.
        return 1;
    }
}

} // namespace zenthar::tool
