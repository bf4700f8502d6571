#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zenthar::tool {

/// `zrtool import FILE.json OUT [--xantor|--human] [--opt LIST] [--skip-invalid] [--force]`; `args` follow
/// the word "import". Builds the ship or vehicle file OUT (the kind from the document, OUT's extension
/// checked against it) from a document of `zrtool ships --json` or `zrtool vehicles --json` ("-": standard
/// input), read as it comes: its header ("format", "kind", "faction", "options") before its "entries", each
/// key once, or the document is refused. Each entry is saved as its editor's Save stores it: the stored
/// values, the figures recomputed (ships under the document's faction and optional rules, or those given).
/// An entry the editor would refuse is reported on `err` with its position, its name and the editor's
/// message; then nothing is written, unless --skip-invalid writes the others. OUT is written through a
/// scratch file (see ScratchFile) in the folder of the file it leads to and a rename, and an existing OUT is
/// replaced only with --force. Returns the exit code: 0 written, 1 a file error (of the document or of OUT),
/// a document that is not such a listing, or a refused entry, 2 bad arguments.
int runImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zenthar::tool
