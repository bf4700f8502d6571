#pragma once

#include "records/Error.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zenthar::tool {

/// How to call zrtool: every command. The installed manual page is made from this text.
void writeUsage(std::ostream& out);

/// How to call one command (`command` is its word: "ships", "import", ...): its lines of the usage.
void writeCommandHelp(std::ostream& out, std::string_view command);

/// The word that ends the options: every word after it is an operand, "--help" a file name.
inline constexpr std::string_view kEndOfOptions = "--";

/// The file name that stands for standard input (and, where a file is written, standard output).
inline constexpr std::string_view kStandardInput = "-";

/// The option among `args` that is answered whatever else they hold: "--help" (also for -h) or "--version",
/// the first of them that comes before "--" (the word after an option that takes a value excepted).
std::optional<std::string_view> answeredOption(const std::vector<std::string>& args);

/// Whether the words after a command ask for its help (--help or -h among them, before "--").
bool asksForHelp(const std::vector<std::string>& args);

/// Bad arguments: "zrtool COMMAND: PROBLEM" and a pointer to the command's help on `err`. Returns the exit
/// code of bad arguments, 2. An empty `command` is zrtool itself.
int badArguments(std::ostream& err, std::string_view command, const std::string& problem);

/// The text of an error as zrtool shows it: its message, the record files' fixed one for a file error ("File
/// not found", "Disk full", ...), except that an error of the operating system which has no fixed message
/// (shown by the record files as "I/O error" and its number) is said in the system's words ("Invalid
/// cross-device link", "Bad file descriptor").
std::string errorText(const Error& error);

/// A file error: "zrtool: FILE: TEXT." on `err`, with errorText(error). Returns the exit code of a file
/// error, 1.
int fileError(std::ostream& err, const std::string& file, const Error& error);

/// A file the command refuses to read: "zrtool: FILE: TEXT" on `err`. Returns the exit code of a file error, 1.
int refusedFile(std::ostream& err, const std::string& file, const std::string& text);

/// A warning that does not stop the command: "zrtool: FILE: warning: TEXT" on `err`.
void warning(std::ostream& err, const std::string& file, const std::string& text);

/// The file name as a message or a table's head shows it: "standard input" for "-", bytes that are not UTF-8
/// as U+FFFD, and control characters escaped as printableName escapes them in a name, so that no file name
/// sends a command to the terminal or breaks a line.
std::string shownFileName(const std::string& file);

/// zrtool's entry: `args` are the words after the program's name. Returns the exit code:
/// 0 done, 1 a file error or a failed write of standard output, 2 bad arguments.
int runZrtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
