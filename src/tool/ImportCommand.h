#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zenthar::tool {

/// `zrtool import FILE.json OUT [--xantor|--human] [--opt LIST] [--skip-invalid] [--force]`; `args` follow
/// the word "import". Builds the ship or vehicle file OUT (the kind from the document, OUT's extension
/// checked against it) from a document of `zrtool ships --json` or `zrtool vehicles --json` (of format 1 or
/// 2; "-": standard input), read as it comes (JsonReader): its header ("format", "kind", "faction",
/// "options") before its "entries", each key once, or the document is refused. Every key must be one of the
/// listing's: an unknown one is refused with the known key nearest to it. Each entry's list choices are
/// given by their codes, by the names of their list entries, or by both when they agree. Each entry is saved
/// as its editor's Save stores it: the stored values, the figures recomputed (ships under the document's
/// faction and optional rules, or those given). An entry the editor would refuse, or that the import cannot
/// read, is reported on `err` with its position, its name and the problem (every key it lacks in one
/// message); then nothing is written, unless --skip-invalid writes the others. OUT is written through a
/// scratch file (see ScratchFile) in the folder of the file it leads to and a rename, and an existing OUT is
/// replaced only with --force. Returns the exit code: 0 written, 1 a file error (of the document or of OUT),
/// a document that is not such a listing or no valid JSON, or a refused entry, 2 bad arguments.
int runImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
