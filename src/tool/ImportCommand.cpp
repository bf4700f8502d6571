#include "tool/ImportCommand.h"

#include "records/FileNames.h"
#include "records/RecordFile.h"
#include "records/Win1252.h"
#include "ships/ShipRecord.h"
#include "ships/ShipRecordConversion.h"
#include "ships/ShipRules.h"
#include "tool/Output.h"
#include "tool/RecordScan.h"
#include "tool/ScratchFile.h"
#include "tool/ShipsCommand.h"
#include "tool/Usage.h"
#include "vehicles/VehicleRecord.h"
#include "vehicles/VehicleRecordConversion.h"
#include "vehicles/VehicleRules.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zenthar::tool {

using nlohmann::json;
using namespace zenthar::ships;
using namespace zenthar::vehicles;

namespace {

// Why one entry cannot be saved: the editor's message, or what the document lacks for it.
class EntryRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A document that is no listing of zrtool's.
class NotAListing : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An OUT whose name is not that of the kind of file the document makes.
class WrongExtension : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct ImportArguments
{
    std::string Input;
    std::string Target;
    const FactionRules* Faction = nullptr; // none: the document's
    std::optional<OptionalRules> Options; // none: the document's
    bool SkipInvalid = false;
    bool Force = false;
};

std::optional<std::string> parseImportArguments(const std::vector<std::string>& args, ImportArguments& parsed)
{
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--xantor" || arg == "--human") {
            parsed.Faction = arg == "--xantor" ? &kXantorRules : &kHumanRules;
        } else if (arg == "--opt" || arg.starts_with("--opt=")) {
            std::string list;
            if (arg == "--opt") {
                if (++i == args.size())
                    return std::string("--opt needs a LIST");
                list = args[i];
            } else {
                list = arg.substr(6);
            }
            OptionalRules options;
            if (auto problem = parseOptionList(list, options))
                return problem;
            parsed.Options = options;
        } else if (arg == "--skip-invalid") {
            parsed.SkipInvalid = true;
        } else if (arg == "--force") {
            parsed.Force = true;
        } else if (arg.starts_with("-") && arg != "-") {
            return "unknown option '" + arg + "'";
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() < 2)
        return std::string(files.empty() ? "no FILE.json and OUT given" : "no OUT given");
    if (files.size() > 2)
        return "FILE.json and OUT only: '" + files[2] + "' is a third";
    parsed.Input = files[0];
    parsed.Target = files[1];
    return std::nullopt;
}

// ---- Reading the stored values of an entry. A value of the wrong kind refuses the entry, naming it.

const json& field(const json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end())
        throw EntryRefused(std::string("The entry has no \"") + key + "\".");
    return *found;
}

// A whole number as the editor's box holds it (a number beyond any box is kept at the int's end, where every
// check refuses it as it would the number).
int number(const json& object, const char* key)
{
    const json& value = field(object, key);
    if (value.is_number_unsigned())
        return static_cast<int>(std::min<std::uint64_t>(value.get<std::uint64_t>(), INT_MAX));
    if (value.is_number_integer())
        return static_cast<int>(std::clamp<std::int64_t>(value.get<std::int64_t>(), INT_MIN, INT_MAX));
    throw EntryRefused(std::string("\"") + key + "\" is not a whole number.");
}

// A list choice: the entry's 0-based row, or -1 for none.
int code(const json& object, const char* key, std::size_t entries)
{
    const int value = number(object, key);
    if (value < -1 || value >= static_cast<int>(entries))
        throw EntryRefused(std::string("\"") + key + "\" names no entry of its list.");
    return value;
}

bool flag(const json& object, const char* key)
{
    const json& value = field(object, key);
    if (!value.is_boolean())
        throw EntryRefused(std::string("\"") + key + "\" is not true or false.");
    return value.get<bool>();
}

std::string text(const json& object, const char* key)
{
    const json& value = field(object, key);
    if (!value.is_string())
        throw EntryRefused(std::string("\"") + key + "\" is not a text.");
    return value.get<std::string>();
}

const json& slots(const json& object, const char* key, std::size_t count)
{
    const json& value = field(object, key);
    if (!value.is_array() || value.size() != count)
        throw EntryRefused(std::string("\"") + key + "\" is not a list of " + std::to_string(count) + ".");
    for (const json& slot : value) {
        if (!slot.is_object())
            throw EntryRefused(std::string("\"") + key + "\" holds something other than entries.");
    }
    return value;
}

// Whether the record's code page holds `value` as it is, within `characters` characters.
bool fitsRecord(const std::string& value, std::size_t characters)
{
    return utf8Characters(value) <= characters && records::decodeWin1252(records::encodeWin1252(value)) == value;
}

// The name as the record keeps it; the name box takes nothing else.
std::string checkedName(const json& entry)
{
    const std::string name = text(entry, "name");
    if (utf8Characters(name) > kNameLength)
        throw EntryRefused("Names longer than 20 characters cannot be saved.");
    if (!fitsRecord(name, kNameLength))
        throw EntryRefused("Names with characters outside Windows-1252 cannot be saved.");
    return name;
}

ShipRecordBytes shipRecordFrom(const json& entry, const ShipRulesInForce& rules)
{
    const std::string name = checkedName(entry);
    const FactionRules& faction = *rules.Faction;
    ShipSheet sheet;
    ShipDesign& d = sheet.Design;
    d.ShipType = code(entry, "type", kShipTypeNames.size());
    d.ECM = code(entry, "ecm", kECMNames.size());
    d.Sensors = code(entry, "sensors", kSensorNames.size());
    d.Streamlining = code(entry, "streamlining", kStreamliningNames.size());
    d.DamageControl = number(entry, "damage_control");
    d.WeaselRating = number(entry, "weasel_rating");
    d.FireControl = number(entry, "fire_control");
    d.Thrust = number(entry, "thrust");
    d.Screens = number(entry, "screens");
    d.Minelayers = number(entry, "minelayers");
    d.Armor = number(entry, "armor");
    d.PDAF = number(entry, "pdaf");
    d.ADAF = number(entry, "adaf");
    d.Minesweeper = flag(entry, "minesweeper");
    d.FTL = flag(entry, "ftl");
    d.ReflexField = flag(entry, "reflex_field");
    d.Cloak = flag(entry, "cloak");
    const json& fighters = slots(entry, "fighters", kFighterGroups);
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        const json& g = fighters[k];
        d.Fighters[k]
            = {code(g, "type", kFighterTypeNames.size()), flag(g, "heavy"), flag(g, "fast"), flag(g, "long_range")};
    }
    const json& weapons = slots(entry, "weapons", kWeaponLines);
    for (std::size_t k = 0; k < kWeaponLines; ++k) {
        const json& w = weapons[k];
        d.Weapons[k] = {code(w, "weapon", faction.Weapons.size()), number(w, "arcs"), number(w, "amount")};
    }
    // What the editor shows once the design is on the sheet, and what its Save then checks and stores.
    const int storedArmor = d.Armor;
    sheet.Figures = ShipFigures {};
    CalculateMass(sheet, faction, rules.Options);
    ApplyTypeLimits(sheet, faction);
    CalculateMass(sheet, faction, rules.Options);
    if (const auto refusal = ValidateShip(sheet, faction, rules.Options))
        throw EntryRefused(*refusal);
    if (const auto refusal = unstorableValue(sheet.Design))
        throw EntryRefused(*refusal);
    if (const auto refusal = tooLargeToSave(sheet))
        throw EntryRefused(*refusal);
    ShipRecord record;
    // A faction without extra armour keeps the stored armour byte as it was: the one the document holds.
    if (!faction.ExtraArmor) {
        if (storedArmor < 0 || storedArmor > 255)
            throw EntryRefused(
                storedArmor < 0 ? "Negative values cannot be saved." : "Values above 255 cannot be saved.");
        record.Armor = static_cast<std::uint8_t>(storedArmor);
    }
    storeSheet(record, name, sheet, faction);
    return encodeShipRecord(record);
}

VehicleRecordBytes vehicleRecordFrom(const json& entry)
{
    const std::string name = checkedName(entry);
    VehicleDesign d;
    struct TextKey
    {
        const char* Key;
        std::string VehicleDesign::*Value;
    };
    for (const TextKey& t : {TextKey {"size", &VehicleDesign::Size}, TextKey {"armor", &VehicleDesign::Armor},
             TextKey {"apsw", &VehicleDesign::APSW}, TextKey {"dfo_pods", &VehicleDesign::DFOPods},
             TextKey {"stealth", &VehicleDesign::Stealth}}) {
        d.*t.Value = text(entry, t.Key);
        if (!fitsRecord(d.*t.Value, kNumberTextLength))
            throw EntryRefused(std::string("The record cannot hold this \"") + t.Key + "\" text.");
    }
    d.SpecialArmor = code(entry, "special_armor", kSpecialArmorNames.size());
    d.PowerPlant = code(entry, "power_plant", kPowerPlantNames.size());
    d.Mobility = code(entry, "mobility", kMobility.size());
    d.FireControl = code(entry, "fire_control", kFireControl.size());
    d.Artillery = code(entry, "artillery", kArtilleryNames.size());
    d.Radar = code(entry, "radar", kSystemLevelNames.size());
    d.ADS = code(entry, "ads", kSystemLevelNames.size());
    d.PDS = code(entry, "pds", kSystemLevelNames.size());
    d.ECM = code(entry, "ecm", kSystemLevelNames.size());
    d.APFC = flag(entry, "apfc");
    d.LAD = flag(entry, "lad");
    d.ArtilleryObserver = flag(entry, "artillery_observer");
    d.GeneralEngineering = flag(entry, "general_engineering");
    d.RepairRecovery = flag(entry, "repair_recovery");
    d.CargoSmall = flag(entry, "cargo_small");
    d.CargoLarge = flag(entry, "cargo_large");
    d.Command = flag(entry, "command");
    d.Amphibious = flag(entry, "amphibious");
    d.MedEvac = flag(entry, "medevac");
    d.Minelayer = flag(entry, "minelayer");
    d.Bridge = flag(entry, "bridge");
    d.Backups = flag(entry, "backups");
    const json& weapons = slots(entry, "weapons", kWeaponSlots);
    for (std::size_t k = 0; k < kWeaponSlots; ++k)
        d.Weapons[k] = {code(weapons[k], "weapon", kWeapons.size()), code(weapons[k], "mount", kMountNames.size())};
    const json& missiles = slots(entry, "missiles", kMissileSlots);
    for (std::size_t k = 0; k < kMissileSlots; ++k) {
        d.Missiles[k]
            = {code(missiles[k], "missile", kMissiles.size()), code(missiles[k], "guidance", kGuidanceNames.size())};
    }
    // The editor's Save: the check on the figures last evaluated (an APSW count below 1 becomes 1, and that
    // design is evaluated again), then the refusal of figures that wrapped.
    try {
        TVehicleStats stats = EvaluateVehicle(d);
        const SaveCheck check = CheckVehicleToStore(d, stats);
        if (check != SaveCheck::MayBeSaved)
            throw EntryRefused(std::string(saveCheckMessage(check)));
        if (evaluationWraps(d))
            throw EntryRefused("Values this large cannot be saved.");
    } catch (const ConversionError& error) {
        throw EntryRefused(error.message() + ".");
    }
    VehicleRecord record;
    storeDesign(record, name, d);
    return encodeVehicleRecord(record);
}

// ---- The document as it is read.

// A file error while reading the document (rather than while writing OUT).
class InputError : public records::FileError
{
public:
    explicit InputError(const records::FileError& error)
        : records::FileError(error)
    { }
};

// The document's bytes, from a file or from standard input ("-"), a block at a time as the parser takes
// them. They are read straight from the descriptor: whatever a read returns is parsed at once (a pipe need
// not fill a block first), and a read that fails is an error of its own, never an early end of the document.
class DocumentInput
{
public:
    explicit DocumentInput(const std::string& name)
        : m_block(64 * 1024)
    {
        if (name == "-") {
#ifdef _WIN32
            ::_setmode(0, _O_BINARY);
#endif
            m_fd = 0;
            return;
        }
        m_name = name;
#ifdef _WIN32
        m_fd = ::_open(name.c_str(), _O_RDONLY | _O_BINARY);
#else
        m_fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
#endif
        if (m_fd < 0)
            throw InputError(records::fileErrorFromErrno(errno, name));
        m_owned = true;
    }
    ~DocumentInput()
    {
        if (m_owned) {
#ifdef _WIN32
            ::_close(m_fd);
#else
            ::close(m_fd);
#endif
        }
    }
    DocumentInput(const DocumentInput&) = delete;
    DocumentInput& operator=(const DocumentInput&) = delete;

    // The bytes as an input iterator for the parser; the end is Iterator(), which every iterator equals once
    // the input is used up. A failed read throws InputError.
    class Iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;

        Iterator() = default;
        explicit Iterator(DocumentInput* input)
            : m_input(input)
        { }
        reference operator*() const { return m_input->m_block[m_input->m_next]; }
        Iterator& operator++()
        {
            ++m_input->m_next;
            return *this;
        }
        Iterator operator++(int)
        {
            const Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return atEnd() == other.atEnd(); }

    private:
        bool atEnd() const { return !m_input || !m_input->available(); }

        DocumentInput* m_input = nullptr;
    };

    Iterator begin()
    {
        return Iterator(this);
    }
    Iterator end()
    {
        return {};
    }

private:
    // Whether a byte is there, reading the next block once the last is used up.
    bool available()
    {
        if (m_next < m_end)
            return true;
        if (m_atEnd)
            return false;
        for (;;) {
#ifdef _WIN32
            const int got = ::_read(m_fd, m_block.data(), static_cast<unsigned>(m_block.size()));
#else
            const ssize_t got = ::read(m_fd, m_block.data(), m_block.size());
#endif
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw InputError(records::fileErrorFromErrno(errno, m_name));
            m_next = 0;
            m_end = static_cast<std::size_t>(got);
            m_atEnd = got == 0;
            return !m_atEnd;
        }
    }

    std::string m_name; // empty for standard input
    int m_fd = -1;
    bool m_owned = false;
    std::vector<char> m_block;
    std::size_t m_next = 0;
    std::size_t m_end = 0;
    bool m_atEnd = false;
};

// What a member of the document's object is, by its key. The first four are the header, which says how the
// entries are read: it comes before them, each key once.
enum class Member
{
    Format,
    Kind,
    Faction,
    Options,
    Entries,
    Other, // not read ("file", "count", anything else)
};

struct HeaderKey
{
    std::string_view Key;
    Member Is;
};

constexpr HeaderKey kHeaderKeys[] = {
    {"format", Member::Format},
    {"kind", Member::Kind},
    {"faction", Member::Faction},
    {"options", Member::Options},
};

// One import: the header's values as they come, then each entry as soon as it is complete.
class Import
{
public:
    // `input` is the document's name as messages show it.
    Import(const ImportArguments& args, std::string input, std::ostream& err)
        : m_args(args)
        , m_input(std::move(input))
        , m_err(err)
    { }

    // A key of the document's object: the member it starts. Refuses a header key given twice or after the
    // entries, and entries before the header has said what they are: read from where it stands, a header
    // key would change how the entries already written were to be read, or would mean keeping them all.
    Member key(const std::string& key)
    {
        for (const HeaderKey& header : kHeaderKeys) {
            if (header.Key != key)
                continue;
            bool& seen = m_seen[static_cast<std::size_t>(header.Is)];
            if (seen)
                throw NotAListing("\"" + key + "\" appears twice");
            if (m_entries)
                throw NotAListing("\"" + key + "\" comes after \"entries\": the header must come first");
            seen = true;
            return header.Is;
        }
        if (key != "entries")
            return Member::Other;
        if (m_entries)
            throw NotAListing("\"entries\" appears twice");
        if (!m_seen[static_cast<std::size_t>(Member::Format)])
            throw NotAListing("no \"format\" before \"entries\": the header must come first");
        if (!m_kind)
            throw NotAListing("no \"kind\" before \"entries\": the header must come first");
        m_entries = true;
        return Member::Entries;
    }

    // The value of a member, where it is no list of options or entries (an empty one, of its kind, for an
    // object or a list, whose contents do not matter).
    void value(Member member, const json& value)
    {
        switch (member) {
        case Member::Format:
            if (value != 1)
                throw NotAListing("no \"format\": 1");
            break;
        case Member::Kind:
            if (value != "ships" && value != "vehicles")
                throw NotAListing("\"kind\" is neither \"ships\" nor \"vehicles\"");
            m_kind = value == "ships" ? Kind::Ships : Kind::Vehicles;
            break;
        case Member::Faction:
            if (m_args.Faction)
                break; // the faction given overrides the document's
            if (value != "human" && value != "xantor")
                throw NotAListing("\"faction\" is neither \"human\" nor \"xantor\"");
            m_rules.Faction = value == "xantor" ? &kXantorRules : &kHumanRules;
            break;
        case Member::Options:
            throw NotAListing("\"options\" is not a list");
        case Member::Entries:
            throw NotAListing("\"entries\" is not a list");
        case Member::Other:
            break;
        }
    }

    // One element of the "options" list.
    void option(const json& value)
    {
        if (!value.is_string() || parseOptionList(value.get<std::string>(), m_documentOptions))
            throw NotAListing("\"options\" names a rule that is not one of the optional rules");
    }

    // One element of the "entries" list, complete: its record is written, or it is refused.
    void entry(const json& entry)
    {
        if (!m_scratch)
            start();
        ++m_position;
        std::string name;
        if (entry.is_object()) {
            if (const auto found = entry.find("name"); found != entry.end() && found->is_string())
                name = found->get<std::string>();
        }
        try {
            if (!entry.is_object())
                throw EntryRefused("The entry is not a JSON object.");
            if (m_written >= kMostEntries)
                throw EntryRefused(*m_kind == Kind::Ships ? "The ship file is full." : "The vehicle file is full.");
            if (*m_kind == Kind::Ships) {
                const ShipRecordBytes bytes = shipRecordFrom(entry, m_rules);
                keep(bytes);
            } else {
                const VehicleRecordBytes bytes = vehicleRecordFrom(entry);
                keep(bytes);
            }
        } catch (const EntryRefused& refusal) {
            ++m_refused;
            m_err << "zrtool: " << shownFileName(m_input) << ": " << (m_args.SkipInvalid ? "skipped " : "") << "entry "
                  << m_position << " \"" << printableName(name) << "\": " << refusal.what() << '\n';
        }
    }

    // After the document: the file, or why there is none. Returns the exit code.
    int finish(std::ostream& out)
    {
        if (!m_seen[static_cast<std::size_t>(Member::Format)])
            throw NotAListing("no \"format\": 1");
        if (!m_kind)
            throw NotAListing("no \"kind\" of \"ships\" or \"vehicles\"");
        if (!m_entries)
            throw NotAListing("no \"entries\"");
        if (!m_scratch)
            start();
        const bool one = m_written == 1;
        const char* noun
            = *m_kind == Kind::Ships ? (one ? "ship class" : "ship classes") : (one ? "vehicle" : "vehicles");
        if (m_refused > 0 && !m_args.SkipInvalid) {
            m_scratch->discard();
            m_err << "zrtool: " << shownFileName(m_args.Target) << ": nothing written: " << m_refused << " of "
                  << m_position << " entries would be refused (--skip-invalid writes the others)\n";
            return 1;
        }
        m_scratch->finish();
        const bool committed = m_scratch->commit(m_args.Force);
        if (m_scratch->committedWithoutLock()) {
            m_err << "zrtool: " << shownFileName(m_args.Target)
                  << ": its folder cannot be locked, so a program writing there at the same moment is not kept "
                     "apart\n";
        }
        if (!committed)
            return refuseExisting();
        out << shownFileName(m_args.Target) << ": " << m_written << ' ' << noun << " written";
        if (m_refused > 0)
            out << ", " << m_refused << " skipped";
        out << '\n';
        return 0;
    }

    int refuseExisting()
    {
        m_err << "zrtool: " << shownFileName(m_args.Target) << ": the file exists (--force replaces it)\n";
        return 1;
    }

private:
    enum class Kind
    {
        Ships,
        Vehicles,
    };

    // The rules in force and the scratch file, once the header is read (at the first entry).
    void start()
    {
        const bool ships = *m_kind == Kind::Ships;
        if (m_args.Faction)
            m_rules.Faction = m_args.Faction;
        // Each editor keeps its own kind of file: Human ships in .ZR2, Xan'Tor ships in .ZR1, vehicles in .TK2.
        const bool xantor = m_rules.Faction == &kXantorRules;
        const char* extension = !ships ? ".TK2" : xantor ? ".ZR1" : ".ZR2";
        if (!records::endsWithIgnoringCase(m_args.Target, extension)) {
            throw WrongExtension(std::string("a file of ")
                + (!ships        ? "vehicles"
                        : xantor ? "Xan'Tor ships"
                                 : "Human ships")
                + " is named *" + extension);
        }
        m_rules.Options = m_args.Options ? *m_args.Options : m_documentOptions;
        m_scratch.emplace(m_args.Target, ships ? kShipRecordSize : kVehicleRecordSize);
    }

    void keep(std::span<const std::uint8_t> bytes)
    {
        // Once an entry is refused nothing will be written: the others are only checked.
        if (m_refused > 0 && !m_args.SkipInvalid)
            return;
        m_scratch->append(bytes);
        ++m_written;
    }

    const ImportArguments& m_args;
    std::string m_input;
    std::ostream& m_err;
    std::array<bool, std::size(kHeaderKeys)> m_seen {};
    bool m_entries = false;
    std::optional<Kind> m_kind;
    ShipRulesInForce m_rules;
    OptionalRules m_documentOptions;
    std::optional<ScratchFile> m_scratch;
    std::uint32_t m_position = 0;
    std::uint32_t m_written = 0;
    std::uint32_t m_refused = 0;
};

// Every key the entry readers above look up, in an entry or in one of its slots. An entry is kept with these
// alone, nothing else of it being read, so that an entry of any size takes little memory. (A key read but
// missing here would refuse every entry, "The entry has no ...", as the tests that list and import files
// would show.)
constexpr std::string_view kReadKeys[]
    = {"adaf", "ads", "amount", "amphibious", "apfc", "apsw", "arcs", "armor", "artillery", "artillery_observer",
        "backups", "bridge", "cargo_large", "cargo_small", "cloak", "command", "damage_control", "dfo_pods", "ecm",
        "fast", "fighters", "fire_control", "ftl", "general_engineering", "guidance", "heavy", "lad", "long_range",
        "medevac", "minelayer", "minelayers", "minesweeper", "missile", "missiles", "mobility", "mount", "name", "pdaf",
        "pds", "power_plant", "radar", "reflex_field", "repair_recovery", "screens", "sensors", "size", "special_armor",
        "stealth", "streamlining", "thrust", "type", "weapon", "weapons", "weasel_rating"};

// The longest list of slots an entry has: a longer list is refused whatever it holds.
constexpr std::size_t kMostSlots = std::max({kFighterGroups, kWeaponLines, kWeaponSlots, kMissileSlots});

// The parser's events (nlohmann's SAX interface), turned into the import's steps. The header's values are
// handed on as they come and each entry once it is complete, then dropped; what no step reads is passed
// over without being kept. So the memory an import takes does not grow with the document, whatever it
// holds and in whatever order.
class DocumentReader
{
public:
    explicit DocumentReader(Import& import)
        : m_import(import)
    { }

    bool null() { return scalar(json()); }
    bool boolean(bool value) { return scalar(json(value)); }
    bool number_integer(json::number_integer_t value) { return scalar(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return scalar(json(value)); }
    bool number_float(json::number_float_t value, const json::string_t&) { return scalar(json(value)); }
    bool string(json::string_t& value) { return scalar(json(std::move(value))); }
    bool binary(json::binary_t&) { return scalar(json()); } // JSON text holds none
    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(json::string_t& key)
    {
        if (m_skipFrom > 0)
            return true;
        if (m_depth == 1) {
            m_member = m_import.key(key);
        } else {
            m_keepNext = std::find(std::begin(kReadKeys), std::end(kReadKeys), key) != std::end(kReadKeys);
            m_nextKey = key;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const json::exception& error)
    {
        m_error = error.what();
        return false;
    }

    // Why the document is no valid JSON, once the parse has failed.
    const std::string& error() const { return m_error; }

private:
    // The depths of the document, counted in open objects and lists: the document's own object is 1, the
    // list of entries 2, an entry 3, its slot lists 4 and their slots 5.
    static constexpr int kEntry = 3;
    static constexpr int kSlot = 5;

    bool scalar(json&& value)
    {
        if (m_skipFrom > 0)
            return true;
        if (m_depth == 0)
            throw NotAListing("the document is not a JSON object");
        if (m_depth == 1)
            m_import.value(m_member, value);
        else if (m_depth == 2 && m_member == Member::Options)
            m_import.option(value);
        else if (m_depth == 2)
            m_import.entry(value);
        else
            place(std::move(value));
        return true;
    }

    bool open(json::value_t type)
    {
        if (m_skipFrom > 0) {
            ++m_depth;
            return true;
        }
        if (m_depth == 0 && type != json::value_t::object)
            throw NotAListing("the document is not a JSON object");
        if (m_depth == 1
            && !((m_member == Member::Options || m_member == Member::Entries) && type == json::value_t::array)) {
            m_import.value(m_member, json(type));
            return skip();
        }
        if (m_depth == 2 && m_member == Member::Options)
            m_import.option(json(type));
        if (m_depth == 2) {
            m_entry = json(type);
            m_open.assign(1, &m_entry);
        } else if (m_depth >= kEntry) {
            json* placed = place(json(type));
            // Nothing inside a slot's value is read: being an object or a list refuses it, whatever it holds.
            if (!placed || m_depth >= kSlot)
                return skip();
            m_open.push_back(placed);
        }
        ++m_depth;
        return true;
    }

    bool close()
    {
        if (m_skipFrom > 0) {
            if (m_depth == m_skipFrom)
                m_skipFrom = 0;
            --m_depth;
            return true;
        }
        if (m_depth == kEntry) {
            m_import.entry(m_entry);
            m_entry = json();
            m_open.clear();
        } else if (m_depth > kEntry) {
            m_open.pop_back();
        }
        --m_depth;
        return true;
    }

    // Passes over the object or list that begins here, whatever it holds.
    bool skip()
    {
        m_skipFrom = ++m_depth;
        return true;
    }

    // Puts a value of the entry into its innermost open object or list, and returns where it went; nullptr
    // when it is not kept: a key that no reader looks up, or an element past the longest list of slots.
    json* place(json&& value)
    {
        json& container = *m_open.back();
        if (container.is_object()) {
            if (!m_keepNext)
                return nullptr;
            json& member = container[m_nextKey]; // of a key given twice, the last counts
            member = std::move(value);
            return &member;
        }
        if (container.size() > kMostSlots)
            return nullptr;
        container.push_back(std::move(value));
        return &container.back();
    }

    Import& m_import;
    int m_depth = 0;
    int m_skipFrom = 0; // the depth of the object or list being passed over; 0 for none
    Member m_member = Member::Other;
    json m_entry;
    std::vector<json*> m_open; // the entry's open objects and lists, innermost last
    std::string m_nextKey;
    bool m_keepNext = false;
    std::string m_error;
};

} // namespace

int runImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ImportArguments parsed;
    if (const auto problem = parseImportArguments(args, parsed))
        return badArguments(err, "import", *problem);

    const std::string input = parsed.Input == "-" ? "standard input" : parsed.Input;
    try {
        DocumentInput document(parsed.Input);
        Import import(parsed, input, err);
        if (nameTaken(parsed.Target) && !parsed.Force)
            return import.refuseExisting();
        DocumentReader reader(import);
        if (!json::sax_parse(document.begin(), document.end(), &reader)) {
            err << "zrtool: " << shownFileName(input) << ": not valid JSON: " << reader.error() << '\n';
            return 1;
        }
        return import.finish(out);
    } catch (const InputError& error) {
        return fileError(err, input, error);
    } catch (const json::exception& error) {
        err << "zrtool: " << shownFileName(input) << ": not valid JSON: " << error.what() << '\n';
        return 1;
    } catch (const NotAListing& problem) {
        err << "zrtool: " << shownFileName(input) << ": not a listing of 'zrtool ships --json' or "
            << "'zrtool vehicles --json': " << problem.what() << '\n';
        return 1;
    } catch (const WrongExtension& problem) {
        err << "zrtool: " << shownFileName(parsed.Target) << ": " << problem.what() << '\n';
        return 1;
    } catch (const records::FileError& error) {
        return fileError(err, parsed.Target, error);
    } catch (const std::invalid_argument& problem) {
        // A record of the wrong size for the file: a fault of the import itself, caught before it is written.
        err << "zrtool: " << shownFileName(parsed.Target) << ": nothing written: " << problem.what() << '\n';
        return 1;
    }
}

} // namespace zenthar::tool
