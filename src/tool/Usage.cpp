#include "tool/Usage.h"

#include "records/FileSystem.h"
#include "shell/Version.h"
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

// One command: its word, its synopsis and the lines that explain it (each indented as printed).
struct Command
{
    std::string_view Word;
    std::string_view Synopsis;
    std::string_view Help;
    Runner Run;
};

constexpr std::array<Command, 6> kCommands {{
    {"ships", "zrtool ships FILE [--xantor] [--opt LIST] [--json|--csv]",
        "  ships FILE   every entry of a ship file as the ship editor shows it after loading it,\n"
        "               with the check that saving it would make\n"
        "  --xantor     as the Xan'Tor ship editor shows it (the Human editor otherwise)\n"
        "  --opt LIST   optional rules in force, separated by commas:\n"
        "               beam, xantor, mass18, mass36, armor\n"
        "  --json       one JSON document\n"
        "  --csv        comma-separated values, one row per entry\n",
        runShipsCommand},
    {"ulmethi", "zrtool ulmethi [--json|--csv]",
        "  ulmethi      the Ul'Methi design tables: power, damage and cost by mass, for each ship class\n",
        runUlmethiCommand},
    {"fleet", "zrtool fleet FILE POS:COUNT...",
        "  fleet FILE   the points of a fleet from the stored costs of a ship file's first 100 classes:\n"
        "               COUNT ships of the class at position POS, for each POS:COUNT\n",
        runFleetCommand},
    {"vehicles", "zrtool vehicles FILE [--json|--csv]",
        "  vehicles FILE\n"
        "               every design of a vehicle file as the vehicle editor shows it after choosing\n"
        "               it, with the check that saving it would make\n",
        runVehiclesCommand},
    {"weapons", "zrtool weapons FILE",
        "  weapons FILE the ranges and chits of a ground weapons file's 28 weapons and missiles\n", runWeaponsCommand},
    {"import", "zrtool import FILE.json OUT [--xantor|--human] [--opt LIST] [--skip-invalid] [--force]",
        "  import FILE.json OUT\n"
        "               a ship or vehicle file OUT made from a document of 'ships --json' or\n"
        "               'vehicles --json' (FILE.json '-' reads standard input), each entry saved as\n"
        "               its editor saves it; nothing is written if an entry would be refused\n"
        "  --xantor, --human, --opt LIST\n"
        "               the faction and the optional rules of a ship document, instead of its own\n"
        "  --skip-invalid\n"
        "               write the entries that pass and list those skipped\n"
        "  --force      replace OUT if it exists\n",
        runImportCommand},
}};

constexpr std::string_view kExitStatus
    = "Exit status: 0 done, 1 a file error, a refused import or a failed write, 2 bad arguments.\n";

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
    out << "       zrtool --help | --version\n\n";
    for (const Command& command : kCommands)
        out << command.Help;
    out << '\n' << kExitStatus;
}

void writeCommandHelp(std::ostream& out, std::string_view word)
{
    const Command* command = findCommand(word);
    if (!command)
        return;
    out << "usage: " << command->Synopsis << "\n\n" << command->Help << '\n' << kExitStatus;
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
