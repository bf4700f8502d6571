// A whole document through `zrtool import`, as a player or another program might hand it any file: into
// each kind of record file, over an existing file (with --force) or none, with or without --skip-invalid,
// under the document's own rules or under rules given. Whatever the document:
//   - an import that is refused leaves OUT as it was, and no scratch file;
//   - an OUT that is written holds whole records, as many as the import says it wrote, and lists without a
//     warning;
//   - listing OUT and importing that listing gives OUT again, byte for byte (where the rules OUT was written
//     under are known: for vehicles, which have none, and for ships under rules given).
#include "FuzzCheck.h"
#include "records/FileSystem.h"
#include "tool/Usage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using zenthar::fuzz::require;

namespace {

// Folders of this process's own: the documents in one, OUT and nothing else in the other.
struct Workspace
{
    Workspace() { fs::create_directories(out); }
    ~Workspace()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    const fs::path root = fs::temp_directory_path() / ("zenthar-fuzz-import-" + std::to_string(getpid()));
    const fs::path out = root / "out";
    const std::string document = (root / "document.json").string();
    const std::string listing = (root / "listing.json").string();
};

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The names a folder holds, but for the folder's write lock (a file that every writer of the folder makes
// once and leaves there).
std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        if (item.path().filename() != zenthar::records::kLockFileName)
            names.insert(item.path().filename().string());
    }
    return names;
}

struct Run
{
    int status;
    std::string out;
    std::string err;
};

Run zrtool(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = zenthar::tool::runZrtool(args, out, err);
    return {status, out.str(), err.str()};
}

// The kinds of file an import makes.
struct FileKind
{
    const char* Extension;
    const char* Listing; // the command that lists it
    const char* Faction; // the faction's option, if any
    std::size_t RecordSize;
};

constexpr FileKind kKinds[] = {
    {".ZR2", "ships", "--human", 96},
    {".ZR1", "ships", "--xantor", 96},
    {".TK2", "vehicles", nullptr, 1345},
};

constexpr const char* kOptionWords[] = {"beam", "xantor", "mass18", "mass36", "armor"};

// The number of records the import says it wrote ("OUT: 3 ship classes written, 1 skipped").
std::size_t writtenCount(const std::string& out, const std::string& target)
{
    const std::string after = out.substr(std::min(out.size(), target.size() + 2));
    return static_cast<std::size_t>(std::strtoul(after.c_str(), nullptr, 10));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Workspace workspace;
    for (const std::string& name : namesIn(workspace.out))
        fs::remove_all(workspace.out / name);
    writeFile(workspace.document, std::string(reinterpret_cast<const char*>(data), size));

    // How the document is imported, from its size: a mutation that changes the size tries another way.
    const FileKind& kind = kKinds[size % 3];
    const bool existing = size / 3 % 2 != 0;
    const bool skipInvalid = size / 6 % 2 != 0;
    const bool rulesGiven = size / 12 % 2 != 0;
    std::string options;
    for (std::size_t bit = 0; bit < std::size(kOptionWords); ++bit) {
        if (size / 24 >> bit & 1)
            options += std::string(options.empty() ? "" : ",") + kOptionWords[bit];
    }
    const std::string target = (workspace.out / (std::string("OUT") + kind.Extension)).string();
    const std::string old = "an older file";
    if (existing)
        writeFile(target, old);
    std::vector<std::string> args {"import", workspace.document, target};
    std::vector<std::string> rules;
    if (rulesGiven && kind.Faction)
        rules = {kind.Faction, "--opt", options};
    args.insert(args.end(), rules.begin(), rules.end());
    if (existing)
        args.emplace_back("--force");
    if (skipInvalid)
        args.emplace_back("--skip-invalid");
    const Run import = zrtool(args);

    // zrtool's reader and nlohmann-json's parser take the same JSON texts: a document refused as no JSON is
    // none to that parser either (but one nested deeper than the reader goes), and one imported is one.
    // The refusal is a line of its own, "zrtool: DOCUMENT: not valid JSON: ...", that ends a refused import:
    // a key or name that holds those words shows them in another message.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string refusal = "zrtool: " + workspace.document + ": not valid JSON: ";
    if (import.status != 0 && (import.err.starts_with(refusal) || import.err.find('\n' + refusal) != std::string::npos))
        require(!nlohmann::json::accept(text) || import.err.find("nested more than") != std::string::npos,
            "a document refused as no JSON is none to nlohmann-json");
    if (import.status == 0)
        require(nlohmann::json::accept(text), "a document imported is JSON to nlohmann-json");

    if (import.status != 0) {
        require(existing ? contentsOf(target) == old : !fs::exists(fs::symlink_status(target)),
            "a refused import leaves OUT as it was");
        require(namesIn(workspace.out)
                == (existing ? std::set<std::string> {fs::path(target).filename().string()} : std::set<std::string> {}),
            "a refused import leaves no scratch file");
        return 0;
    }
    require(namesIn(workspace.out) == std::set<std::string> {fs::path(target).filename().string()},
        "a written OUT leaves no scratch file");
    const std::string written = contentsOf(target);
    require(written.size() >= kind.RecordSize && written.size() % kind.RecordSize == 0,
        "a written OUT holds whole records behind its header");
    require(written.size() / kind.RecordSize == writtenCount(import.out, target) + 1,
        "a written OUT holds as many records as the import says it wrote");

    // The listing under the rules OUT was written under: those given (the faction the extension names), or
    // for vehicles none.
    std::vector<std::string> listing {kind.Listing, target};
    if (kind.Faction && std::string(kind.Faction) == "--xantor")
        listing.emplace_back("--xantor");
    if (rulesGiven && kind.Faction)
        listing.insert(listing.end(), {"--opt", options});
    listing.emplace_back("--json");
    const Run listed = zrtool(listing);
    require(listed.status == 0 && listed.err.empty(), "a written OUT lists without a warning");
    if (kind.Faction && !rulesGiven)
        return 0; // under the document's rules, which only the import has read

    writeFile(workspace.listing, listed.out);
    const std::string again = (workspace.out / (std::string("AGAIN") + kind.Extension)).string();
    const Run reimport = zrtool({"import", workspace.listing, again});
    require(reimport.status == 0 && reimport.err.empty(), "the listing of a written OUT imports again");
    require(contentsOf(again) == written, "the listing of a written OUT imports as OUT, byte for byte");
    return 0;
}
