#include "tool/ImportCommand.h"

#include "records/FileNames.h"
#include "records/RecordFile.h"
#include "records/Win1252.h"
#include "ships/ShipRecord.h"
#include "ships/ShipRecordConversion.h"
#include "ships/ShipRules.h"
#include "tool/JsonReader.h"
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
#include <bitset>
#include <cerrno>
#include <climits>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zenthar::tool {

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

// What the command line asks for. An empty `Faction` or `Options` differs from a chosen one: it
// leaves the decision to the document.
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
    bool operandsOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (operandsOnly) {
            files.push_back(arg);
        } else if (arg == kEndOfOptions) {
            operandsOnly = true;
        } else if (arg == "--xantor" || arg == "--human") {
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

// ---- The keys of an entry and of its slots, and where their values go.

// What a key's value is.
enum class Shape : std::uint8_t
{
    Name, // the entry's name: a text
    Number, // a whole number
    Code, // a list choice: the entry's 0-based row, or -1 for none
    Flag, // true or false
    Text, // a text kept as it is
    CodeName, // the text of the list entry a code names (null for none): checked against the code, or giving it
    Slots, // a list of slots, each an object of keys of its own
    Unread, // the listing's figures and checks: known, and not read
};

// The lists a code chooses from, by their texts, as the editors' lists show them.
using CodeList = std::vector<std::string_view>;

template <std::size_t N>
CodeList listOf(const std::array<std::string_view, N>& names)
{
    return CodeList(names.begin(), names.end());
}

template <typename Rows>
CodeList listOfRows(const Rows& rows)
{
    CodeList names;
    for (const auto& row : rows)
        names.push_back(row.Name);
    return names;
}

// One key of an object of the kind T (a design, a fighter group, a weapon line, a slot).
template <typename T>
struct Field
{
    std::string_view Key;
    Shape Kind;
    int T::*Number = nullptr; // Number, Code; a Flag held as 0 or 1
    bool T::*Flag = nullptr; // Flag
    std::string T::*Text = nullptr; // Text
    int List = -1; // Code: the list it chooses from (an index into the lists of the import)
    int Of = -1; // Slots: which list of slots of the object
};

template <typename T>
constexpr Field<T> number(std::string_view key, int T::*member)
{
    return {key, Shape::Number, member};
}
template <typename T>
constexpr Field<T> code(std::string_view key, int T::*member, int list)
{
    return {key, Shape::Code, member, nullptr, nullptr, list};
}
template <typename T>
constexpr Field<T> flag(std::string_view key, bool T::*member)
{
    return {key, Shape::Flag, nullptr, member};
}
// A tick held as 0 or 1.
template <typename T>
constexpr Field<T> flag(std::string_view key, int T::*member)
{
    return {key, Shape::Flag, member};
}
template <typename T>
constexpr Field<T> text(std::string_view key, std::string T::*member)
{
    return {key, Shape::Text, nullptr, nullptr, member};
}
template <typename T>
constexpr Field<T> nameOf(std::string_view key)
{
    return {key, Shape::CodeName};
}
template <typename T>
constexpr Field<T> slots(std::string_view key, int which)
{
    return {key, Shape::Slots, nullptr, nullptr, nullptr, -1, which};
}
template <typename T>
constexpr Field<T> unread(std::string_view key)
{
    return {key, Shape::Unread};
}
template <typename T>
constexpr Field<T> entryName()
{
    return {"name", Shape::Name};
}

// The lists of choices, by index.
enum List : int
{
    kShipTypes,
    kECMs,
    kSensors,
    kStreamlinings,
    kFighterTypes,
    kShipWeapons, // the faction's
    kSpecialArmors,
    kPowerPlants,
    kMobilities,
    kFireControls,
    kArtilleries,
    kSystemLevels,
    kVehicleWeapons,
    kMounts,
    kMissiles_,
    kGuidances,
    kListCount,
};

// The keys in the order the listings write them: a document as the listing wrote it finds each key where it
// looks first. The name of a code's entry follows the code: the field of a CodeName is the code's, the one
// before it.
constexpr Field<ShipDesign> kShipFields[] = {
    unread<ShipDesign>("position"),
    entryName<ShipDesign>(),
    code("type", &ShipDesign::ShipType, kShipTypes),
    nameOf<ShipDesign>("type_name"),
    code("ecm", &ShipDesign::ECM, kECMs),
    nameOf<ShipDesign>("ecm_name"),
    code("sensors", &ShipDesign::Sensors, kSensors),
    nameOf<ShipDesign>("sensors_name"),
    code("streamlining", &ShipDesign::Streamlining, kStreamlinings),
    nameOf<ShipDesign>("streamlining_name"),
    number("damage_control", &ShipDesign::DamageControl),
    number("weasel_rating", &ShipDesign::WeaselRating),
    number("fire_control", &ShipDesign::FireControl),
    number("thrust", &ShipDesign::Thrust),
    number("screens", &ShipDesign::Screens),
    number("minelayers", &ShipDesign::Minelayers),
    number("armor", &ShipDesign::Armor),
    number("pdaf", &ShipDesign::PDAF),
    number("adaf", &ShipDesign::ADAF),
    flag("minesweeper", &ShipDesign::Minesweeper),
    flag("ftl", &ShipDesign::FTL),
    flag("reflex_field", &ShipDesign::ReflexField),
    flag("cloak", &ShipDesign::Cloak),
    slots<ShipDesign>("fighters", 0),
    slots<ShipDesign>("weapons", 1),
    unread<ShipDesign>("class"),
    unread<ShipDesign>("mass"),
    unread<ShipDesign>("capacity"),
    unread<ShipDesign>("damage"),
    unread<ShipDesign>("boarders"),
    unread<ShipDesign>("cost"),
    unread<ShipDesign>("stored_mass"),
    unread<ShipDesign>("stored_cost"),
    unread<ShipDesign>("save_check"),
};

constexpr Field<DesignFighter> kFighterFields[] = {
    code("type", &DesignFighter::FighterType, kFighterTypes),
    nameOf<DesignFighter>("type_name"),
    flag("heavy", &DesignFighter::Heavy),
    flag("fast", &DesignFighter::Fast),
    flag("long_range", &DesignFighter::LongRange),
};

constexpr Field<DesignWeapon> kShipWeaponFields[] = {
    code("weapon", &DesignWeapon::Weapon, kShipWeapons),
    nameOf<DesignWeapon>("weapon_name"),
    number("arcs", &DesignWeapon::Arcs),
    number("amount", &DesignWeapon::Amount),
};

constexpr Field<VehicleDesign> kVehicleFields[] = {
    unread<VehicleDesign>("position"),
    entryName<VehicleDesign>(),
    text("size", &VehicleDesign::Size),
    text("armor", &VehicleDesign::Armor),
    text("apsw", &VehicleDesign::APSW),
    text("dfo_pods", &VehicleDesign::DFOPods),
    text("stealth", &VehicleDesign::Stealth),
    code("special_armor", &VehicleDesign::SpecialArmor, kSpecialArmors),
    nameOf<VehicleDesign>("special_armor_name"),
    code("power_plant", &VehicleDesign::PowerPlant, kPowerPlants),
    nameOf<VehicleDesign>("power_plant_name"),
    code("mobility", &VehicleDesign::Mobility, kMobilities),
    nameOf<VehicleDesign>("mobility_name"),
    code("fire_control", &VehicleDesign::FireControl, kFireControls),
    nameOf<VehicleDesign>("fire_control_name"),
    code("artillery", &VehicleDesign::Artillery, kArtilleries),
    nameOf<VehicleDesign>("artillery_name"),
    code("radar", &VehicleDesign::Radar, kSystemLevels),
    nameOf<VehicleDesign>("radar_name"),
    code("ads", &VehicleDesign::ADS, kSystemLevels),
    nameOf<VehicleDesign>("ads_name"),
    code("pds", &VehicleDesign::PDS, kSystemLevels),
    nameOf<VehicleDesign>("pds_name"),
    code("ecm", &VehicleDesign::ECM, kSystemLevels),
    nameOf<VehicleDesign>("ecm_name"),
    flag("apfc", &VehicleDesign::APFC),
    flag("lad", &VehicleDesign::LAD),
    flag("artillery_observer", &VehicleDesign::ArtilleryObserver),
    flag("general_engineering", &VehicleDesign::GeneralEngineering),
    flag("repair_recovery", &VehicleDesign::RepairRecovery),
    flag("cargo_small", &VehicleDesign::CargoSmall),
    flag("cargo_large", &VehicleDesign::CargoLarge),
    flag("command", &VehicleDesign::Command),
    flag("amphibious", &VehicleDesign::Amphibious),
    flag("medevac", &VehicleDesign::MedEvac),
    flag("minelayer", &VehicleDesign::Minelayer),
    flag("bridge", &VehicleDesign::Bridge),
    flag("backups", &VehicleDesign::Backups),
    slots<VehicleDesign>("weapons", 0),
    slots<VehicleDesign>("missiles", 1),
    unread<VehicleDesign>("size_points"),
    unread<VehicleDesign>("basic_points"),
    unread<VehicleDesign>("total_points"),
    unread<VehicleDesign>("speed"),
    unread<VehicleDesign>("unused_capacity"),
    unread<VehicleDesign>("target_signature"),
    unread<VehicleDesign>("effective_signature"),
    unread<VehicleDesign>("attacking_die"),
    unread<VehicleDesign>("defending_die"),
    unread<VehicleDesign>("save_check"),
    unread<VehicleDesign>("error"),
};

constexpr Field<DesignWeaponSlot> kVehicleWeaponFields[] = {
    code("weapon", &DesignWeaponSlot::Weapon, kVehicleWeapons),
    nameOf<DesignWeaponSlot>("weapon_name"),
    code("mount", &DesignWeaponSlot::Mount, kMounts),
    nameOf<DesignWeaponSlot>("mount_name"),
};

constexpr Field<DesignMissileSlot> kMissileFields[] = {
    code("missile", &DesignMissileSlot::Missile, kMissiles_),
    nameOf<DesignMissileSlot>("missile_name"),
    code("guidance", &DesignMissileSlot::Guidance, kGuidances),
    nameOf<DesignMissileSlot>("guidance_name"),
};

// The distance between two keys: insertions, deletions, changes and swaps of neighbours, one each.
std::size_t keyDistance(std::string_view a, std::string_view b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The known key nearest to `key` (the first of those as near).
template <typename Keys>
std::string_view nearestKey(std::string_view key, const Keys& keys)
{
    std::string_view nearest;
    std::size_t best = SIZE_MAX;
    for (std::string_view known : keys) {
        const std::size_t distance = keyDistance(key.substr(0, 64), known);
        if (distance < best) {
            best = distance;
            nearest = known;
        }
    }
    return nearest;
}

// A key or a text of the document as a message quotes it: escaped as names are, and cut short.
std::string quoted(std::string_view text, bool cut = false)
{
    constexpr std::size_t kShown = 40;
    std::string shown = validUtf8(text.substr(0, kShown));
    if (cut || text.size() > kShown)
        shown += "...";
    return "\"" + printableName(shown) + "\"";
}

// The keys of one kind of object, found by their text.
template <typename T>
class ObjectKeys
{
public:
    explicit ObjectKeys(std::span<const Field<T>> fields)
        : m_fields(fields)
    {
        for (std::size_t i = 0; i < fields.size(); ++i)
            m_byKey.emplace(fields[i].Key, i);
    }

    std::span<const Field<T>> fields() const { return m_fields; }

    // The field of `key`, looked for first where `expected` says (the field after the last one read).
    std::optional<std::size_t> find(std::string_view key, std::size_t expected) const
    {
        if (expected < m_fields.size() && m_fields[expected].Key == key)
            return expected;
        const auto found = m_byKey.find(key);
        if (found == m_byKey.end())
            return std::nullopt;
        return found->second;
    }

    std::string_view nearest(std::string_view key) const
    {
        std::vector<std::string_view> keys;
        for (const Field<T>& field : m_fields)
            keys.push_back(field.Key);
        return nearestKey(key, keys);
    }

private:
    std::span<const Field<T>> m_fields;
    std::unordered_map<std::string_view, std::size_t> m_byKey;
};

// What one object of an entry gave: the keys seen, and the texts of its codes' entries.
struct ObjectRead
{
    static constexpr std::size_t kMostFields = 64;
    std::bitset<kMostFields> Seen;
    std::array<std::string, kMostFields> Names; // CodeName fields: the text given
    std::bitset<kMostFields> NullNames; // CodeName fields given as null
    std::bitset<kMostFields> CutNames;

    void clear()
    {
        Seen.reset();
        NullNames.reset();
        CutNames.reset();
    }
};

// The problems of one entry, as they are found: the first is the one reported, but for keys missing, which
// are reported all at once.
class EntryProblems
{
public:
    void add(std::string problem)
    {
        if (!m_first)
            m_first = std::move(problem);
    }
    // A key missing: `order` says where it stands among the keys of the entry and its slots.
    void missing(std::string label, std::array<std::size_t, 3> order)
    {
        m_missing.push_back({order, std::move(label)});
    }
    bool any() const { return m_first || !m_missing.empty(); }
    // Whether a problem other than a missing key has been found.
    bool found() const { return m_first.has_value(); }
    // The message of the entry's refusal.
    std::string message() const
    {
        if (m_first)
            return *m_first;
        std::vector<Missing> missing = m_missing;
        std::sort(missing.begin(), missing.end());
        std::string text = "The entry has no ";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            if (i > 0)
                text += i + 1 == missing.size() ? " or " : ", ";
            text += missing[i].Label;
        }
        return text + ".";
    }
    void clear()
    {
        m_first.reset();
        m_missing.clear();
    }

private:
    struct Missing
    {
        std::array<std::size_t, 3> Order; // the entry's field; the slot, from 1 (0 for the entry's own); its field
        std::string Label;
        bool operator<(const Missing& other) const { return Order < other.Order; }
    };

    std::optional<std::string> m_first;
    std::vector<Missing> m_missing;
};

// Where an object of an entry stands: the entry itself, or a slot of one of its lists ("weapons" 3).
struct Where
{
    const char* List = nullptr; // none: the entry
    std::size_t Slot = 0; // from 1

    bool entry() const { return List == nullptr; }
    std::string text() const { return "\"" + std::string(List) + "\" " + std::to_string(Slot); }
};

// Where a key stands, for messages: "\"arcs\"", or in a slot "\"arcs\" in \"weapons\" 3".
std::string label(std::string_view key, const Where& where)
{
    std::string text = "\"" + std::string(key) + "\"";
    if (!where.entry())
        text += " in " + where.text();
    return text;
}

// Reads the entries of a document into designs, one key after another as they come.
class EntryReader
{
public:
    EntryReader(JsonReader& reader, const FactionRules& faction)
        : m_reader(reader)
        , m_ship(kShipFields)
        , m_fighter(kFighterFields)
        , m_shipWeapon(kShipWeaponFields)
        , m_vehicle(kVehicleFields)
        , m_vehicleWeapon(kVehicleWeaponFields)
        , m_missile(kMissileFields)
    {
        m_lists[kShipTypes] = listOf(kShipTypeNames);
        m_lists[kECMs] = listOf(kECMNames);
        m_lists[kSensors] = listOf(kSensorNames);
        m_lists[kStreamlinings] = listOf(kStreamliningNames);
        m_lists[kFighterTypes] = listOf(kFighterTypeNames);
        m_lists[kShipWeapons] = listOfRows(faction.Weapons);
        m_lists[kSpecialArmors] = listOf(kSpecialArmorNames);
        m_lists[kPowerPlants] = listOf(kPowerPlantNames);
        m_lists[kMobilities] = listOfRows(kMobility);
        m_lists[kFireControls] = listOfRows(kFireControl);
        m_lists[kArtilleries] = listOf(kArtilleryNames);
        m_lists[kSystemLevels] = listOf(kSystemLevelNames);
        m_lists[kVehicleWeapons] = listOfRows(kWeapons);
        m_lists[kMounts] = listOf(kMountNames);
        m_lists[kMissiles_] = listOfRows(kMissiles);
        m_lists[kGuidances] = listOf(kGuidanceNames);
    }

    // The entry whose first token, `first`, has just been read, as a ship design; its problems, if any, in
    // problems() (the rest of the entry is read all the same).
    void readShip(JsonReader::Token first)
    {
        start();
        m_shipDesign = ShipDesign {};
        if (!object(first))
            return;
        readObject(m_ship, m_shipDesign, m_reads[0], Where {}, [&](int which, JsonReader::Token token) {
            if (which == 0)
                readSlots(token, "fighters", m_fighter, std::span<DesignFighter>(m_shipDesign.Fighters), 1);
            else
                readSlots(
                    token, "weapons", m_shipWeapon, std::span<DesignWeapon>(m_shipDesign.Weapons), 1 + kFighterGroups);
        });
    }

    void readVehicle(JsonReader::Token first)
    {
        start();
        m_vehicleDesign = VehicleDesign {};
        if (!object(first))
            return;
        readObject(m_vehicle, m_vehicleDesign, m_reads[0], Where {}, [&](int which, JsonReader::Token token) {
            if (which == 0)
                readSlots(token, "weapons", m_vehicleWeapon, std::span<DesignWeaponSlot>(m_vehicleDesign.Weapons), 1);
            else
                readSlots(token, "missiles", m_missile, std::span<DesignMissileSlot>(m_vehicleDesign.Missiles),
                    1 + kWeaponSlots);
        });
    }

    const ShipDesign& ship() const { return m_shipDesign; }
    const VehicleDesign& vehicle() const { return m_vehicleDesign; }
    // The entry's name, where it gave one as a text ("" otherwise), and whether it was cut.
    const std::string& name() const { return m_name; }
    bool nameCut() const { return m_nameCut; }
    const EntryProblems& problems() const { return m_problems; }

private:
    void start()
    {
        m_problems.clear();
        m_name.clear();
        m_nameCut = false;
    }

    // Whether the entry is an object; if not, it is passed over and refused.
    bool object(JsonReader::Token first)
    {
        if (first == JsonReader::Token::BeginObject)
            return true;
        m_reader.skip(first);
        m_problems.add("The entry is not a JSON object.");
        return false;
    }

    // The object whose "{" has just been read, up to its "}": each key's value where its field says, then
    // the codes checked against the names given (or found from them) and the keys missing noted.
    template <typename T, typename SlotReader>
    void readObject(const ObjectKeys<T>& keys, T& out, ObjectRead& read, const Where& where, SlotReader&& slotReader)
    {
        using Token = JsonReader::Token;
        read.clear();
        const auto fields = keys.fields();
        std::size_t expected = 0;
        for (Token token = m_reader.next(); token != Token::EndObject; token = m_reader.next()) {
            const std::optional<std::size_t> found = keys.find(m_reader.text(), expected);
            if (!found) {
                unknownKey(keys, where);
                m_reader.skip(m_reader.next());
                continue;
            }
            const std::size_t i = *found;
            expected = i + 1;
            const Field<T>& field = fields[i];
            const Token value = m_reader.next();
            if (read.Seen[i]) {
                m_problems.add(label(field.Key, where) + " appears twice.");
                m_reader.skip(value);
                continue;
            }
            read.Seen[i] = true;
            if (field.Kind == Shape::Slots) {
                m_slotsField = i;
                slotReader(field.Of, value);
                if (value == Token::BeginArray)
                    continue; // read to its end
            } else {
                readValue(field, value, out, read, i, where);
            }
            m_reader.skip(value);
        }
        finishObject(keys, out, read, where);
    }

    // A key that no field has, whose text the reader holds. Only the first problem is reported: the nearest
    // key is looked for once.
    template <typename T>
    void unknownKey(const ObjectKeys<T>& keys, const Where& where)
    {
        if (m_problems.found())
            return;
        m_problems.add("unknown key " + quoted(m_reader.text(), m_reader.cut())
            + (where.entry() ? "" : " in " + where.text()) + " (nearest known key: \""
            + std::string(keys.nearest(m_reader.text())) + "\")");
    }

    // The value of the `i`th field, whose first token `value` has just been read, where the field says; a
    // value of the wrong kind is a problem. The value's other tokens are left to be skipped.
    template <typename T>
    void readValue(
        const Field<T>& field, JsonReader::Token value, T& out, ObjectRead& read, std::size_t i, const Where& where)
    {
        using Token = JsonReader::Token;
        switch (field.Kind) {
        case Shape::Name:
            if (value == Token::String) {
                m_name.assign(m_reader.text());
                m_nameCut = m_reader.cut();
            } else {
                m_problems.add(label(field.Key, where) + " is not a text.");
            }
            break;
        case Shape::Number:
        case Shape::Code:
            if (value == Token::Number && m_reader.whole())
                out.*field.Number = static_cast<int>(std::clamp<std::int64_t>(m_reader.integer(), INT_MIN, INT_MAX));
            else
                m_problems.add(label(field.Key, where) + " is not a whole number.");
            break;
        case Shape::Flag:
            if ((value == Token::True || value == Token::False) && field.Flag)
                out.*field.Flag = value == Token::True;
            else if (value == Token::True || value == Token::False)
                out.*field.Number = value == Token::True ? 1 : 0;
            else
                m_problems.add(label(field.Key, where) + " is not true or false.");
            break;
        case Shape::Text:
            if (value == Token::String) {
                (out.*field.Text).assign(m_reader.text());
                if (m_reader.cut())
                    m_problems.add("The record cannot hold this " + label(field.Key, where) + " text.");
            } else {
                m_problems.add(label(field.Key, where) + " is not a text.");
            }
            break;
        case Shape::CodeName:
            if (value == Token::String) {
                read.Names[i].assign(m_reader.text());
                read.CutNames[i] = m_reader.cut();
            } else if (value == Token::Null) {
                read.NullNames[i] = true;
            } else {
                m_problems.add(label(field.Key, where) + " is not a text or null.");
            }
            break;
        case Shape::Slots: // read by the object's own slot reader
        case Shape::Unread:
            break;
        }
    }

    // After an object: the keys missing, and each code against the name of its entry.
    template <typename T>
    void finishObject(const ObjectKeys<T>& keys, T& out, const ObjectRead& read, const Where& where)
    {
        const auto fields = keys.fields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Field<T>& field = fields[i];
            if (field.Kind == Shape::Unread || field.Kind == Shape::CodeName || read.Seen[i])
                continue;
            // A code that is not given is that of the entry its name names.
            const bool named = field.Kind == Shape::Code && i + 1 < fields.size()
                && fields[i + 1].Kind == Shape::CodeName && read.Seen[i + 1];
            if (!named) {
                m_problems.missing(label(field.Key, where),
                    where.entry() ? std::array<std::size_t, 3> {i, 0, 0} : std::array {m_slotsField, where.Slot, i});
            }
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Field<T>& field = fields[i];
            if (field.Kind != Shape::Code)
                continue;
            const CodeList& list = m_lists[static_cast<std::size_t>(field.List)];
            const bool hasName = i + 1 < fields.size() && fields[i + 1].Kind == Shape::CodeName && read.Seen[i + 1];
            auto nameLabel = [&] { return label(fields[i + 1].Key, where); };
            if (read.Seen[i]) {
                const int value = out.*field.Number;
                if (value < -1 || value >= static_cast<int>(list.size())) {
                    m_problems.add(label(field.Key, where) + " names no entry of its list.");
                    continue;
                }
                if (!hasName)
                    continue;
                const std::optional<std::string_view> text
                    = value < 0 ? std::nullopt : std::optional<std::string_view>(list[static_cast<std::size_t>(value)]);
                const bool nullName = read.NullNames[i + 1];
                const bool same = nullName ? !text : (text && !read.CutNames[i + 1] && *text == read.Names[i + 1]);
                if (!same) {
                    m_problems.add(nameLabel() + " is "
                        + (nullName ? std::string("null") : quoted(read.Names[i + 1], read.CutNames[i + 1]))
                        + ", but \"" + std::string(field.Key) + "\" " + std::to_string(value)
                        + (text ? " is " + quoted(*text) : std::string(" names no entry")) + ".");
                }
            } else if (hasName) {
                if (read.NullNames[i + 1]) {
                    out.*field.Number = -1;
                    continue;
                }
                const auto at = std::find(list.begin(), list.end(), read.Names[i + 1]);
                if (at == list.end() || read.CutNames[i + 1]) {
                    m_problems.add(nameLabel() + " is " + quoted(read.Names[i + 1], read.CutNames[i + 1])
                        + ", which names no entry of its list.");
                    continue;
                }
                out.*field.Number = static_cast<int>(at - list.begin());
            }
        }
    }

    // A list of slots, each an object of `keys`, `slots.size()` of them.
    template <typename T>
    void readSlots(
        JsonReader::Token first, const char* key, const ObjectKeys<T>& keys, std::span<T> slots, std::size_t firstRead)
    {
        using Token = JsonReader::Token;
        const std::string count = std::to_string(slots.size());
        if (first != Token::BeginArray) {
            m_problems.add("\"" + std::string(key) + "\" is not a list of " + count + ".");
            return; // the caller passes over the value
        }
        std::size_t given = 0;
        bool other = false;
        for (Token token = m_reader.next(); token != Token::EndArray; token = m_reader.next(), ++given) {
            if (given >= slots.size() || token != Token::BeginObject) {
                other = other || token != Token::BeginObject;
                m_reader.skip(token);
                continue;
            }
            readObject(
                keys, slots[given], m_reads[firstRead + given], Where {key, given + 1}, [](int, JsonReader::Token) {});
        }
        if (given != slots.size())
            m_problems.add("\"" + std::string(key) + "\" is not a list of " + count + ".");
        else if (other)
            m_problems.add("\"" + std::string(key) + "\" holds something other than entries.");
    }

    JsonReader& m_reader;
    ObjectKeys<ShipDesign> m_ship;
    ObjectKeys<DesignFighter> m_fighter;
    ObjectKeys<DesignWeapon> m_shipWeapon;
    ObjectKeys<VehicleDesign> m_vehicle;
    ObjectKeys<DesignWeaponSlot> m_vehicleWeapon;
    ObjectKeys<DesignMissileSlot> m_missile;
    std::array<CodeList, kListCount> m_lists;
    std::array<ObjectRead, 1 + kFighterGroups + kWeaponLines> m_reads; // the entry's object, then its slots'
    ShipDesign m_shipDesign;
    VehicleDesign m_vehicleDesign;
    std::string m_name;
    bool m_nameCut = false;
    std::size_t m_slotsField = 0; // the entry's field of the slots being read
    EntryProblems m_problems;
};

// ---- The records, as the editors' Save stores them.

// Whether the record's code page holds `value` as it is, within `characters` characters.
bool fitsRecord(const std::string& value, std::size_t characters)
{
    // The round trip is the test: a character lost or replaced in encoding comes back different,
    // and the comparison fails.
    return utf8Characters(value) <= characters && records::decodeWin1252(records::encodeWin1252(value)) == value;
}

// The name as the record keeps it; the name box takes nothing else.
void checkName(const std::string& name, bool cut)
{
    if (cut || utf8Characters(name) > kNameLength)
        throw EntryRefused("Names longer than 20 characters cannot be saved.");
    if (!fitsRecord(name, kNameLength))
        throw EntryRefused("Names with characters outside Windows-1252 cannot be saved.");
}

ShipRecordBytes shipRecordFrom(const std::string& name, const ShipDesign& design, const ShipRulesInForce& rules)
{
    const FactionRules& faction = *rules.Faction;
    ShipSheet sheet;
    sheet.Design = design;
    // What the editor shows once the design is on the sheet, and what its Save then checks and stores.
    const int storedArmor = design.Armor;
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

VehicleRecordBytes vehicleRecordFrom(const std::string& name, VehicleDesign d)
{
    for (const auto& [key, value] : {std::pair {"size", &d.Size}, std::pair {"armor", &d.Armor},
             std::pair {"apsw", &d.APSW}, std::pair {"dfo_pods", &d.DFOPods}, std::pair {"stealth", &d.Stealth}}) {
        if (!fitsRecord(*value, kNumberTextLength))
            throw EntryRefused(std::string("The record cannot hold this \"") + key + "\" text.");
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

// The document's bytes, from a file or from standard input ("-"), as the reader asks for them. They are read
// straight from the descriptor: whatever a read returns is read at once (a pipe need not fill a block
// first), and a read that fails is an error of its own, never an early end of the document.
class DocumentInput : public JsonSource
{
public:
    explicit DocumentInput(const std::string& name)
    {
        if (name == kStandardInput) {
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
    ~DocumentInput() override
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

    std::size_t read(char* buffer, std::size_t size) override
    {
        for (;;) {
#ifdef _WIN32
            const int got = ::_read(m_fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
#else
            const ssize_t got = ::read(m_fd, buffer, size);
#endif
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw InputError(records::fileErrorFromErrno(errno, m_name));
            return static_cast<std::size_t>(got);
        }
    }

private:
    std::string m_name; // empty for standard input
    int m_fd = -1;
    bool m_owned = false;
};

// The keys of the document's own object. The first four are the header, which says how the entries are read:
// it comes before them, each key once. "file" and "count" are the listing's, and not read.
enum class Member
{
    Format,
    Kind,
    Faction,
    Options,
    Entries,
    File,
    Count,
};

struct DocumentKey
{
    std::string_view Key;
    Member Is;
};

constexpr DocumentKey kDocumentKeys[] = {
    {"format", Member::Format},
    {"kind", Member::Kind},
    {"file", Member::File},
    {"faction", Member::Faction},
    {"options", Member::Options},
    {"count", Member::Count},
    {"entries", Member::Entries},
};

// One import: the document read token by token, its header first, then each entry as it comes, its record
// written or the entry refused.
class Import
{
public:
    // `input` is the document's name as messages show it.
    Import(const ImportArguments& args, std::string input, JsonReader& reader, std::ostream& err)
        : m_args(args)
        , m_input(std::move(input))
        , m_reader(reader)
        , m_err(err)
    { }

    // Reads the whole document. Returns the exit code.
    int run(std::ostream& out)
    {
        using Token = JsonReader::Token;
        if (m_reader.next() != Token::BeginObject)
            throw NotAListing("the document is not a JSON object");
        for (Token token = m_reader.next(); token != Token::EndObject; token = m_reader.next()) {
            const Member member = key(m_reader.text(), m_reader.cut());
            const Token value = m_reader.next();
            switch (member) {
            case Member::Format:
                if (value != Token::Number || !m_reader.whole() || (m_reader.integer() != 1 && m_reader.integer() != 2))
                    throw NotAListing("no \"format\": 1 or 2");
                break;
            case Member::Kind:
                if (value != Token::String || (m_reader.text() != "ships" && m_reader.text() != "vehicles"))
                    throw NotAListing("\"kind\" is neither \"ships\" nor \"vehicles\"");
                m_kind = m_reader.text() == "ships" ? Kind::Ships : Kind::Vehicles;
                break;
            case Member::Faction:
                if (m_args.Faction)
                    break; // the faction given overrides the document's
                if (value != Token::String || (m_reader.text() != "human" && m_reader.text() != "xantor"))
                    throw NotAListing("\"faction\" is neither \"human\" nor \"xantor\"");
                m_rules.Faction = m_reader.text() == "xantor" ? &kXantorRules : &kHumanRules;
                break;
            case Member::Options:
                if (value != Token::BeginArray)
                    throw NotAListing("\"options\" is not a list");
                for (Token option = m_reader.next(); option != Token::EndArray; option = m_reader.next()) {
                    if (option != Token::String || m_reader.cut()
                        || parseOptionList(std::string(m_reader.text()), m_documentOptions))
                        throw NotAListing("\"options\" names a rule that is not one of the optional rules");
                }
                continue;
            case Member::Entries:
                if (value != Token::BeginArray)
                    throw NotAListing("\"entries\" is not a list");
                start();
                for (Token first = m_reader.next(); first != Token::EndArray; first = m_reader.next())
                    entry(first);
                continue;
            case Member::File:
            case Member::Count:
                break;
            }
            m_reader.skip(value);
        }
        if (m_reader.next() != Token::End)
            throw NotAListing("the document goes on after its end"); // the reader refuses this first
        return finish(out);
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

    // A key of the document's object: the member it starts. Refuses a key that is none of the listing's, a
    // header key given twice or after the entries, and entries before the header has said what they are:
    // read from where it stands, a header key would change how the entries already written were to be read,
    // or would mean keeping them all.
    Member key(std::string_view key, bool cut)
    {
        const auto known = std::find_if(std::begin(kDocumentKeys), std::end(kDocumentKeys),
            [&](const DocumentKey& k) { return !cut && k.Key == key; });
        if (known == std::end(kDocumentKeys)) {
            std::vector<std::string_view> keys;
            for (const DocumentKey& k : kDocumentKeys)
                keys.push_back(k.Key);
            throw NotAListing("unknown key " + quoted(key, cut) + " (nearest known key: \""
                + std::string(nearestKey(key, keys)) + "\")");
        }
        const Member member = known->Is;
        const std::string quotedKey = "\"" + std::string(known->Key) + "\"";
        bool& seen = m_seen[static_cast<std::size_t>(member)];
        if (seen)
            throw NotAListing(quotedKey + " appears twice");
        const bool header = member == Member::Format || member == Member::Kind || member == Member::Faction
            || member == Member::Options;
        if (header && m_seen[static_cast<std::size_t>(Member::Entries)])
            throw NotAListing(quotedKey + " comes after \"entries\": the header must come first");
        if (member == Member::Entries) {
            if (!m_seen[static_cast<std::size_t>(Member::Format)])
                throw NotAListing("no \"format\" before \"entries\": the header must come first");
            if (!m_kind)
                throw NotAListing("no \"kind\" before \"entries\": the header must come first");
        }
        seen = true;
        return member;
    }

    // The rules in force and the scratch file, once the header is read (at the entries).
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
        m_entries.emplace(m_reader, *m_rules.Faction);
        m_scratch.emplace(m_args.Target, ships ? kShipRecordSize : kVehicleRecordSize);
    }

    // One element of the "entries" list, whose first token has been read: its record is written, or it is
    // refused.
    void entry(JsonReader::Token first)
    {
        ++m_position;
        EntryReader& entries = *m_entries;
        if (*m_kind == Kind::Ships)
            entries.readShip(first);
        else
            entries.readVehicle(first);
        try {
            if (entries.problems().any())
                throw EntryRefused(entries.problems().message());
            if (m_written >= kMostEntries)
                throw EntryRefused(*m_kind == Kind::Ships ? "The ship file is full." : "The vehicle file is full.");
            checkName(entries.name(), entries.nameCut());
            if (*m_kind == Kind::Ships) {
                const ShipRecordBytes bytes = shipRecordFrom(entries.name(), entries.ship(), m_rules);
                keep(bytes);
            } else {
                const VehicleRecordBytes bytes = vehicleRecordFrom(entries.name(), entries.vehicle());
                keep(bytes);
            }
        } catch (const EntryRefused& refusal) {
            ++m_refused;
            m_err << "zrtool: " << shownFileName(m_input) << ": " << (m_args.SkipInvalid ? "skipped " : "") << "entry "
                  << m_position << " \"" << printableName(validUtf8(entries.name())) << (entries.nameCut() ? "..." : "")
                  << "\": " << refusal.what() << '\n';
        }
    }

    // After the document: the file, or why there is none. Returns the exit code.
    int finish(std::ostream& out)
    {
        if (!m_seen[static_cast<std::size_t>(Member::Format)])
            throw NotAListing("no \"format\": 1 or 2");
        if (!m_kind)
            throw NotAListing("no \"kind\" of \"ships\" or \"vehicles\"");
        if (!m_seen[static_cast<std::size_t>(Member::Entries)])
            throw NotAListing("no \"entries\"");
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

    void keep(std::span<const std::uint8_t> bytes)
    {
        // Once an entry is refused nothing will be written: the others are only checked.
        if (m_refused > 0 && !m_args.SkipInvalid)
            return;
        // Counted after the append, so a record whose writing throws is not counted as written.
        m_scratch->append(bytes);
        ++m_written;
    }

    const ImportArguments& m_args;
    std::string m_input;
    JsonReader& m_reader;
    std::ostream& m_err;
    std::array<bool, 7> m_seen {};
    std::optional<Kind> m_kind;
    ShipRulesInForce m_rules;
    OptionalRules m_documentOptions;
    std::optional<EntryReader> m_entries;
    // Empty until `start`; destroying it removes a file that was not committed.
    std::optional<ScratchFile> m_scratch;
    // Entries seen so far, kept or refused.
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

    const std::string input = parsed.Input == kStandardInput ? "standard input" : parsed.Input;
    try {
        DocumentInput document(parsed.Input);
        JsonReader reader(document);
        Import import(parsed, input, reader, err);
        if (nameTaken(parsed.Target) && !parsed.Force)
            return import.refuseExisting();
        return import.run(out);
    } catch (const InputError& error) {
        return fileError(err, input, error);
    } catch (const JsonSyntaxError& error) {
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
