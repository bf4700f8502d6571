#include "tool/ImportCommand.h"

#include "records/FileNames.h"
#include "records/RecordFile.h"
#include "records/Win1252.h"
#include "ships/ShipRecord.h"
#include "ships/ShipRules.h"
#include "tool/Output.h"
#include "tool/RecordScan.h"
#include "tool/ScratchFile.h"
#include "tool/ShipsCommand.h"
#include "tool/Usage.h"
#include "vehicles/VehicleRecord.h"
#include "vehicles/VehicleRules.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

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

// One import: the document's header as it comes, then each entry as soon as it is complete.
class Import
{
public:
    Import(const ImportArguments& args, std::ostream& err)
        : m_args(args)
        , m_err(err)
    { }

    // The parser's callback: keeps the header values, takes each finished entry and drops it.
    bool event(int depth, json::parse_event_t event, json& parsed)
    {
        if (depth == 1 && event == json::parse_event_t::key)
            m_key = parsed.get<std::string>();
        if (depth == 1 && event == json::parse_event_t::value)
            header(parsed);
        if (depth == 2 && event == json::parse_event_t::object_end && m_key == "entries" && m_kind) {
            entry(parsed);
            return false;
        }
        return true;
    }

    // After the parse: entries that came before the header said what they are, then the file.
    int finish(json& document, std::ostream& out)
    {
        if (!document.is_object())
            throw NotAListing("the document is not a JSON object");
        if (document.value("format", json()) != 1)
            throw NotAListing("no \"format\": 1");
        if (!m_kind)
            throw NotAListing("no \"kind\" of \"ships\" or \"vehicles\"");
        if (const auto entries = document.find("entries"); entries != document.end()) {
            if (!entries->is_array())
                throw NotAListing("\"entries\" is not a list");
            for (const json& pending : *entries)
                entry(pending);
        } else if (m_position == 0) {
            throw NotAListing("no \"entries\"");
        }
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
        if (!m_scratch->commit(m_args.Force))
            return refuseExisting();
        out << shownFileName(m_args.Target) << ": " << m_written << ' ' << noun << " written";
        if (m_refused > 0)
            out << ", " << m_refused << " skipped";
        out << '\n';
        return 0;
    }

    void setDocumentOptions(const OptionalRules& options) { m_documentOptions = options; }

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

    void header(const json& value)
    {
        if (m_key == "kind" && value.is_string()) {
            const std::string kind = value.get<std::string>();
            if (kind != "ships" && kind != "vehicles")
                throw NotAListing("\"kind\" is neither \"ships\" nor \"vehicles\"");
            m_kind = kind == "ships" ? Kind::Ships : Kind::Vehicles;
        } else if (m_key == "faction" && !m_args.Faction) {
            if (value != "human" && value != "xantor")
                throw NotAListing("\"faction\" is neither \"human\" nor \"xantor\"");
            m_rules.Faction = value == "xantor" ? &kXantorRules : &kHumanRules;
        }
    }

    // The document's own "options" are a list, which the callback sees element by element: they are read
    // from the finished header instead, when the first entry comes.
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
        if (m_args.Options)
            m_rules.Options = *m_args.Options;
        else
            m_rules.Options = m_documentOptions;
        m_scratch.emplace(m_args.Target, ships ? kShipRecordSize : kVehicleRecordSize);
    }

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
            m_err << "zrtool: " << shownFileName(m_args.Input) << ": " << (m_args.SkipInvalid ? "skipped " : "")
                  << "entry " << m_position << " \"" << printableName(name) << "\": " << refusal.what() << '\n';
        }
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
    std::ostream& m_err;
    std::string m_key;
    std::optional<Kind> m_kind;
    ShipRulesInForce m_rules;
    OptionalRules m_documentOptions;
    std::optional<ScratchFile> m_scratch;
    std::uint32_t m_position = 0;
    std::uint32_t m_written = 0;
    std::uint32_t m_refused = 0;
};

} // namespace

int runImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ImportArguments parsed;
    if (const auto problem = parseImportArguments(args, parsed))
        return badArguments(err, "import", *problem);

    std::ifstream file;
    std::istream* input = &std::cin;
    if (parsed.Input != "-") {
        file.open(parsed.Input, std::ios::binary);
        if (!file)
            return fileError(err, parsed.Input, records::fileErrorFromErrno(errno, parsed.Input));
        input = &file;
    }
    Import import(parsed, err);
    if (nameTaken(parsed.Target) && !parsed.Force)
        return import.refuseExisting();
    try {
        // The options are a list in the header: they are gathered as the list closes.
        OptionalRules documentOptions;
        int optionsDepth = -1;
        std::string key;
        json document = json::parse(
            *input,
            [&](int depth, json::parse_event_t event, json& value) {
                if (depth == 1 && event == json::parse_event_t::key)
                    key = value.get<std::string>();
                if (key == "options" && depth == 1 && event == json::parse_event_t::array_start)
                    optionsDepth = depth;
                if (key == "options" && optionsDepth == 1 && depth == 1 && event == json::parse_event_t::array_end) {
                    optionsDepth = -1;
                    for (const json& option : value) {
                        if (!option.is_string() || parseOptionList(option.get<std::string>(), documentOptions))
                            throw NotAListing("\"options\" names a rule that is not one of the optional rules");
                    }
                    import.setDocumentOptions(documentOptions);
                }
                return import.event(depth, event, value);
            },
            true);
        return import.finish(document, out);
    } catch (const json::exception& error) {
        err << "zrtool: " << shownFileName(parsed.Input) << ": not valid JSON: " << error.what() << '\n';
        return 1;
    } catch (const NotAListing& problem) {
        err << "zrtool: " << shownFileName(parsed.Input) << ": not a listing of 'zrtool ships --json' or "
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
