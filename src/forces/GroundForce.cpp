#include "forces/GroundForce.h"

#include "records/Error.h"
#include "records/JsonDocument.h"
#include "records/Numbers.h"

#include <algorithm>

namespace zenthar::forces {

namespace json = records::json;
using records::DocumentError;

namespace {

constexpr BoxCategory I = BoxCategory::Infantry;
constexpr BoxCategory A = BoxCategory::Ammo;
constexpr BoxCategory L = BoxCategory::Leaders;

// Where each group of boxes starts in the table.
constexpr std::size_t kMilitia = 0;
constexpr std::size_t kLine = kMilitia + kInfantryKinds;
constexpr std::size_t kPower = kLine + kInfantryKinds;
constexpr std::size_t kArtillery = kPower + kInfantryKinds - 1; // no power assault box
constexpr std::size_t kMissions = kArtillery + kArtillerySizes * kShells * 2;
constexpr std::size_t kInstallationsAt = kMissions + kSpecialMunitions;
constexpr std::size_t kLeaders = kInstallationsAt + kInstallations;
static_assert(kLeaders + kLeaderQualities * kLeaderRatings == kForceBoxCount);

} // namespace

// clang-format off
const std::array<ForceBox, kForceBoxCount> kForceBoxes {{
    // Infantry: militia, line and power boxes of the kinds, top to bottom. The militia rifle box takes any
    // character.
    {"tbMA1", I, true}, {"tbMA2", I, false}, {"tbMA3", I, true}, {"tbMA4", I, true}, {"tbMA5", I, true},
    {"tbMA6", I, true}, {"tbMA7", I, true}, {"tbMA8", I, true}, {"tbMA9", I, true},
    {"tbLA1", I, true}, {"tbLA2", I, true}, {"tbLA3", I, true}, {"tbLA4", I, true}, {"tbLA5", I, true},
    {"tbLA6", I, true}, {"tbLA7", I, true}, {"tbLA8", I, true}, {"tbLA9", I, true},
    {"tbPA1", I, true}, {"tbPA2", I, true}, {"tbPA3", I, true}, {"tbPA4", I, true}, {"tbPA5", I, true},
    {"tbPA6", I, true}, {"tbPA7", I, true}, {"tbPA8", I, true},
    // Artillery by size, then ammunition (HEF, MAK, SMK): guns, rounds per gun. The smoke boxes take any
    // character.
    {"tbLAHG", A, true}, {"tbLAHR", A, true}, {"tbLAMG", A, true}, {"tbLAMR", A, true}, {"tbLASG", A, false}, {"tbLASR", A, false},
    {"tbMAHG", A, true}, {"tbMAHR", A, true}, {"tbMAMG", A, true}, {"tbMAMR", A, true}, {"tbMASG", A, false}, {"tbMASR", A, false},
    {"tbHAHG", A, true}, {"tbHAHR", A, true}, {"tbHAMG", A, true}, {"tbHAMR", A, true}, {"tbHASG", A, false}, {"tbHASR", A, false},
    // Special munitions and installations.
    {"tbDM", A, true}, {"tbBM", A, true}, {"tbNM", A, true},
    {"tbMCA", A, true}, {"tbMJA", A, true}, {"tbASA", A, true}, {"tbAMA", A, true}, {"tbCPA", A, true},
    // Leaders by quality and rating.
    {"tbGreen1", L, true}, {"tbGreen2", L, true}, {"tbGreen3", L, true},
    {"tbBlue1", L, true}, {"tbBlue2", L, true}, {"tbBlue3", L, true},
    {"tbOrange1", L, true}, {"tbOrange2", L, true}, {"tbOrange3", L, true},
}};
// clang-format on

std::size_t militiaBox(std::size_t row)
{
    return kMilitia + row;
}

std::size_t lineBox(std::size_t row)
{
    return kLine + row;
}

std::size_t powerBox(std::size_t row)
{
    return kPower + row - 1;
}

std::size_t gunsBox(std::size_t size, Shell shell)
{
    return kArtillery + size * kShells * 2 + static_cast<std::size_t>(shell) * 2;
}

std::size_t roundsBox(std::size_t size, Shell shell)
{
    return gunsBox(size, shell) + 1;
}

std::size_t missionBox(std::size_t item)
{
    return kMissions + item;
}

std::size_t installationBox(std::size_t item)
{
    return kInstallationsAt + item;
}

std::size_t leaderBox(std::size_t quality, std::size_t rating)
{
    return kLeaders + quality * kLeaderRatings + rating;
}

std::optional<std::size_t> boxNamed(std::string_view name)
{
    const auto found
        = std::find_if(kForceBoxes.begin(), kForceBoxes.end(), [&](const ForceBox& box) { return box.Name == name; });
    if (found == kForceBoxes.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - kForceBoxes.begin());
}

InfantryCounts infantryCounts(const BoxTexts& boxes)
{
    InfantryCounts counts;
    for (std::size_t row = 0; row < kInfantryKinds; ++row)
        counts.militia[row] = parseInteger(boxes[militiaBox(row)]);
    for (std::size_t row = 0; row < kInfantryKinds; ++row)
        counts.line[row] = parseInteger(boxes[lineBox(row)]);
    for (std::size_t row = 1; row < kInfantryKinds; ++row)
        counts.power[row] = parseInteger(boxes[powerBox(row)]);
    return counts;
}

AmmoCounts ammoCounts(const BoxTexts& boxes)
{
    AmmoCounts counts;
    auto battery = [&](std::size_t size, Shell shell) {
        Battery& entry = counts.artillery[size][static_cast<std::size_t>(shell)];
        entry.guns = parseInteger(boxes[gunsBox(size, shell)]);
        entry.rounds = parseInteger(boxes[roundsBox(size, shell)]);
    };
    for (std::size_t size = 0; size < kArtillerySizes; ++size)
        battery(size, Shell::SMK);
    for (std::size_t size = 0; size < kArtillerySizes; ++size) {
        battery(size, Shell::HEF);
        battery(size, Shell::MAK);
    }
    for (std::size_t item = 0; item < kSpecialMunitions; ++item)
        counts.missions[item] = parseInteger(boxes[missionBox(item)]);
    for (std::size_t item = 0; item < kInstallations; ++item)
        counts.installations[item] = parseInteger(boxes[installationBox(item)]);
    return counts;
}

LeaderCounts leaderCounts(const BoxTexts& boxes)
{
    LeaderCounts counts {};
    for (std::size_t quality = 0; quality < kLeaderQualities; ++quality) {
        for (std::size_t rating = 0; rating < kLeaderRatings; ++rating)
            counts[quality][rating] = parseInteger(boxes[leaderBox(quality, rating)]);
    }
    return counts;
}

GroundForce::GroundForce()
{
    Boxes.fill("0");
}

bool ForceMatch::changed() const
{
    return std::any_of(Lines.begin(), Lines.end(), [](const MatchedVehicle& line) {
        return line.Match == DesignMatch::Moved || line.Match == DesignMatch::NotFound || line.PointsChanged;
    });
}

ForceMatch matchForce(const GroundForce& saved, const std::vector<OfferedDesign>& offered)
{
    ForceMatch match;
    match.Now = saved;
    for (std::size_t i = 0; i < kVehicleLines; ++i) {
        const VehicleLine& line = saved.Vehicles[i];
        MatchedVehicle& matched = match.Lines[i];
        VehicleLine& now = match.Now.Vehicles[i];
        matched.SavedPosition = line.Position;
        matched.SavedName = line.Name;
        matched.SavedPoints = line.Points;
        const auto [how, found] = records::relocateLine(
            offered.size(), [&](std::size_t entry) -> const std::string& { return offered[entry].Name; }, line.Position,
            line.Name);
        matched.Match = how;
        if (how == DesignMatch::None)
            continue;
        if (how == DesignMatch::NotFound) {
            now = VehicleLine {.Position = 0, .Name = {}, .Points = 0, .Count = line.Count};
            continue;
        }
        now.Position = static_cast<std::uint32_t>(found);
        now.Points = offered[found - 1].counted();
        matched.PointsChanged = now.Points != line.Points;
    }
    return match;
}

std::optional<std::string> notFoundMessage(const ForceMatch& match, std::string_view vehicleFile)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kVehicleLines; ++i) {
        if (match.Lines[i].Match == DesignMatch::NotFound)
            lines.push_back(match.Lines[i].SavedName + " (line " + std::to_string(i + 1) + ")");
    }
    return records::notFoundText(vehicleFile, lines);
}

std::optional<std::string> changeNotice(const ForceMatch& match, std::string_view vehicleFile)
{
    std::vector<std::string> changes;
    for (std::size_t i = 0; i < kVehicleLines; ++i) {
        const MatchedVehicle& line = match.Lines[i];
        const VehicleLine& now = match.Now.Vehicles[i];
        const std::string number = "line " + std::to_string(i + 1);
        if (line.Match == DesignMatch::NotFound)
            changes.push_back(number + ", " + line.SavedName + ", was not found");
        else if (line.Match == DesignMatch::Moved)
            changes.push_back(number + ", " + now.Name + ", is now at position " + std::to_string(now.Position));
        if (line.PointsChanged) {
            changes.push_back(number + " counts " + records::hundredthsText(now.Points) + " points each (was "
                + records::hundredthsText(line.SavedPoints) + ")");
        }
    }
    return records::changesText(vehicleFile, "force", changes);
}

namespace {

// A caption without the colon it ends in on the page.
std::string withoutColon(std::string_view caption)
{
    if (!caption.empty() && caption.back() == ':')
        caption.remove_suffix(1);
    return std::string(caption);
}

// The lines of the infantry, ammo and leaders categories, from boxes that convert.
std::vector<ForceItemLine> itemLines(const BoxTexts& boxes)
{
    std::vector<ForceItemLine> items;
    const auto add = [&](BoxCategory category, std::string what, std::int64_t count, std::int64_t each) {
        if (count != 0)
            items.push_back({category, std::move(what), count, false, 0, each, checkedMultiply(count, each)});
    };

    const InfantryCounts infantry = infantryCounts(boxes);
    for (std::size_t row = 0; row < kInfantryKinds; ++row) {
        const InfantryRate& rate = kInfantryRates[row];
        add(BoxCategory::Infantry, withoutColon(rate.kind) + ", militia", infantry.militia[row], rate.militia);
        add(BoxCategory::Infantry, withoutColon(rate.kind) + ", line", infantry.line[row], rate.line);
        if (rate.power)
            add(BoxCategory::Infantry, withoutColon(rate.kind) + ", power", infantry.power[row], *rate.power);
    }

    const AmmoCounts ammo = ammoCounts(boxes);
    for (std::size_t size = 0; size < kArtillerySizes; ++size) {
        for (std::size_t shell = 0; shell < kShells; ++shell) {
            const Battery& battery = ammo.artillery[size][shell];
            if (std::int64_t {battery.guns} * battery.rounds == 0)
                continue;
            const std::int64_t rate = kArtilleryRates[size].perRound[shell];
            items.push_back(
                {BoxCategory::Ammo, std::string(kArtilleryRates[size].size) + " " + kShellNames[shell], battery.guns,
                    true, battery.rounds, rate, checkedMultiply(checkedMultiply(battery.guns, battery.rounds), rate)});
        }
    }
    for (std::size_t item = 0; item < kSpecialMunitions; ++item)
        add(BoxCategory::Ammo, std::string(kSpecialMunitionRates[item].name) + " mission", ammo.missions[item],
            kSpecialMunitionRates[item].points);
    for (std::size_t item = 0; item < kInstallations; ++item)
        add(BoxCategory::Ammo, withoutColon(kInstallationRates[item].name), ammo.installations[item],
            kInstallationRates[item].points);

    const LeaderCounts leaders = leaderCounts(boxes);
    for (std::size_t quality = 0; quality < kLeaderQualities; ++quality) {
        for (std::size_t rating = 0; rating < kLeaderRatings; ++rating)
            add(BoxCategory::Leaders,
                std::string(kLeaderRates[quality].quality) + " leader, rating " + std::to_string(rating + 1),
                leaders[quality][rating], kLeaderRates[quality].byRating[rating]);
    }
    return items;
}

} // namespace

std::int64_t vehiclePoints(const std::array<VehicleLine, kVehicleLines>& lines,
    const std::vector<OfferedDesign>& offered, std::vector<VehicleLineFigures>* figures)
{
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < kVehicleLines; ++i) {
        const VehicleLine& line = lines[i];
        if (line.Position < 1 || line.Position > offered.size())
            continue;
        const std::int64_t points = checkedMultiply(line.Points, line.Count);
        sum = checkedAdd(sum, points);
        if (figures) {
            figures->push_back({.Line = i + 1,
                .Count = line.Count,
                .Name = line.Name,
                .Description = offered[line.Position - 1].Description,
                .Points = line.Points,
                .LinePoints = points});
        }
    }
    return sum;
}

std::optional<std::int64_t> ForceFigures::remaining() const
{
    if (Limit == 0)
        return std::nullopt;
    return Limit * 100 - Total;
}

ForceFigures forceFigures(const GroundForce& force, const std::vector<OfferedDesign>& offered)
{
    ForceFigures figures;
    figures.Limit = force.Limit;
    figures.Sums.infantry = infantryPoints(infantryCounts(force.Boxes));
    figures.Sums.ammo = ammoPoints(ammoCounts(force.Boxes));
    figures.Sums.leaders = leaderPoints(leaderCounts(force.Boxes));
    figures.Sums.vehicles = vehiclePoints(force.Vehicles, offered, &figures.Vehicles);
    figures.Total = totalHundredths(figures.Sums);
    figures.Allowance = leaderAllowance(totalPoints(figures.Sums));
    figures.Items = itemLines(force.Boxes);
    return figures;
}

std::string limitText(const std::optional<std::int64_t>& remainingHundredths)
{
    if (!remainingHundredths)
        return {};
    if (*remainingHundredths < 0)
        return "over by " + records::hundredthsText(-*remainingHundredths);
    return records::hundredthsText(*remainingHundredths) + " points left";
}

namespace {

// The first line: the title, the total and how it stands against the limit.
std::string headlineText(const GroundForce& force, const ForceFigures& figures)
{
    std::string text = force.Title.empty() ? std::string("Untitled") : force.Title;
    text += " (ground force) " + records::hundredthsText(figures.Total);
    if (figures.Limit > 0) {
        text += " of " + records::groupedNumber(figures.Limit) + " points";
        if (figures.Total > figures.Limit * 100)
            text += ", over by " + records::hundredthsText(figures.Total - figures.Limit * 100);
    } else {
        text += " points";
    }
    text += "\n";
    return text;
}

// The vehicle lines that count, each with its points.
std::string vehiclesText(const ForceFigures& figures)
{
    std::string text = "Vehicles " + records::hundredthsText(figures.Sums.vehicles) + "\n";
    for (const VehicleLineFigures& line : figures.Vehicles) {
        if (line.Count == 0)
            continue;
        text += "  " + records::groupedNumber(line.Count) + " x " + line.Name
            + (line.Description.empty() ? std::string() : " (" + line.Description + ")") + ", "
            + records::hundredthsText(line.Points) + " each = " + records::hundredthsText(line.LinePoints) + "\n";
    }
    return text;
}

// The other categories, each with its items: the units, batteries, munitions, installations and leaders.
std::string categoriesText(const ForceFigures& figures)
{
    std::string text;
    const struct
    {
        BoxCategory category;
        const char* name;
        std::int64_t sum;
    } categories[] = {{BoxCategory::Infantry, "Infantry", figures.Sums.infantry},
        {BoxCategory::Ammo, "Ammo", figures.Sums.ammo}, {BoxCategory::Leaders, "Leaders", figures.Sums.leaders}};
    for (const auto& category : categories) {
        text += std::string(category.name) + " " + records::groupedNumber(category.sum) + "\n";
        for (const ForceItemLine& item : figures.Items) {
            if (item.Category != category.category)
                continue;
            if (item.Artillery) {
                text += "  " + item.What + ": " + records::groupedNumber(item.Count)
                    + (item.Count == 1 ? " gun x " : " guns x ") + records::groupedNumber(item.Rounds)
                    + (item.Rounds == 1 ? " round, " : " rounds, ") + records::groupedNumber(item.Each)
                    + " each = " + records::groupedNumber(item.Points) + "\n";
            } else {
                text += "  " + records::groupedNumber(item.Count) + " x " + item.What + ", "
                    + records::groupedNumber(item.Each) + " each = " + records::groupedNumber(item.Points) + "\n";
            }
        }
    }
    return text;
}

} // namespace

std::string forceText(const GroundForce& force, const ForceFigures& figures)
{
    return headlineText(force, figures) + vehiclesText(figures) + categoriesText(figures) + "Maximum Points "
        + records::groupedNumber(figures.Allowance) + "\n";
}

namespace {

// Points as a JSON number with two decimals.
std::string pointsNumber(std::int64_t hundredths)
{
    return records::hundredthsText(hundredths, false);
}

} // namespace

std::string writeGroundForce(const GroundForce& force, const ForceMatch* match, const ForceFigures* figures)
{
    std::string text = "{\n  \"format\": 1,\n  \"kind\": \"ground-force\",\n";
    text += "  \"title\": " + json::jsonString(force.Title) + ",\n";
    text += "  \"vehicle_file\": " + json::linkedFileText(force.VehicleFile) + ",\n";
    text += "  \"boxes\": {";
    for (std::size_t i = 0; i < kForceBoxCount; ++i) {
        // One page's category to a line.
        const bool newLine = i == 0 || kForceBoxes[i].Category != kForceBoxes[i - 1].Category;
        text += std::string(i ? "," : "") + (newLine ? "\n    " : " ") + "\"" + std::string(kForceBoxes[i].Name)
            + "\": " + json::jsonString(force.Boxes[i]);
    }
    text += "\n  },\n  \"vehicles\": [\n";
    for (std::size_t i = 0; i < kVehicleLines; ++i) {
        const VehicleLine& line = force.Vehicles[i];
        text += "    {\"position\": " + std::to_string(line.Position) + ", \"name\": " + json::jsonString(line.Name)
            + ", \"points\": " + pointsNumber(line.Points) + ", \"count\": " + std::to_string(line.Count);
        if (match && figures) {
            const MatchedVehicle& matched = match->Lines[i];
            const auto shown = std::find_if(figures->Vehicles.begin(), figures->Vehicles.end(),
                [&](const VehicleLineFigures& f) { return f.Line == i + 1; });
            text += ", \"line_points\": " + pointsNumber(shown != figures->Vehicles.end() ? shown->LinePoints : 0);
            text += ", \"match\": \"" + std::string(records::matchWord(matched.Match)) + "\", \"saved_position\": "
                + std::to_string(matched.SavedPosition) + ", \"saved_points\": " + pointsNumber(matched.SavedPoints);
        }
        text += i + 1 < kVehicleLines ? "},\n" : "}\n";
    }
    text += "  ],\n  \"limit\": " + std::to_string(force.Limit);
    if (figures) {
        const std::optional<std::int64_t> remaining = figures->remaining();
        text += ",\n  \"totals\": {\"vehicles\": " + pointsNumber(figures->Sums.vehicles) + ", \"infantry\": "
            + std::to_string(figures->Sums.infantry) + ", \"ammo\": " + std::to_string(figures->Sums.ammo)
            + ", \"leaders\": " + std::to_string(figures->Sums.leaders) + ", \"total\": " + pointsNumber(figures->Total)
            + ", \"maximum_points\": " + std::to_string(figures->Allowance)
            + ", \"remaining\": " + (remaining ? pointsNumber(*remaining) : std::string("null")) + "}";
    }
    return text + "\n}\n";
}

GroundForce parseGroundForce(std::string_view text)
{
    const json::Json root = json::parse(text);
    json::requireKind(root, "ground-force");
    GroundForce force;
    force.Title = json::text(root, "title", kTitleLength);
    force.VehicleFile = json::linkedFile(root, "vehicle_file");

    const json::Json& boxes = json::member(root, "boxes");
    if (!boxes.is_object())
        throw DocumentError("\"boxes\" must be an object of the boxes by their names");
    for (const auto& [name, value] : boxes.items()) {
        if (!boxNamed(name))
            throw DocumentError(
                "\"boxes\" holds " + json::shown(json::Json(name)) + ", which is no box of the calculator");
    }
    for (std::size_t i = 0; i < kForceBoxCount; ++i) {
        const ForceBox& box = kForceBoxes[i];
        const std::string name(box.Name);
        force.Boxes[i] = json::text(boxes, name.c_str(), kBoxCharacters, "\"boxes\"");
        if (box.DigitsOnly
            && !std::all_of(force.Boxes[i].begin(), force.Boxes[i].end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw DocumentError("\"boxes\": \"" + name + "\" takes only digits");
    }

    json::readLines(root, "vehicles", kVehicleLines, "vehicle line ",
        [&](const json::Json& entry, const std::string& where, std::size_t i) {
            VehicleLine& line = force.Vehicles[i];
            line.Position = static_cast<std::uint32_t>(json::integer(entry, "position", 0, UINT32_MAX, where));
            line.Name = json::text(entry, "name", std::string::npos, where);
            line.Points = json::hundredths(entry, "points", where);
            line.Count = static_cast<std::int32_t>(json::integer(entry, "count", 0, INT32_MAX, where));
            if (line.Position == 0 && (!line.Name.empty() || line.Points != 0))
                throw DocumentError(where + " has no design (position 0) but a name or points");
        });
    force.Limit = json::integer(root, "limit", 0, kLargestLimit);
    return force;
}

GroundForce loadGroundForce(const std::string& path, records::FileSystem& fileSystem, std::string* text)
{
    return records::loadDocumentFile(fileSystem, path, "a ground force", parseGroundForce, text);
}

std::string saveGroundForce(const std::string& path, const GroundForce& force, records::FileSystem& fileSystem,
    const std::optional<std::string>& expected)
{
    return records::replaceKeptDocument(fileSystem, path, writeGroundForce(force), expected);
}

} // namespace zenthar::forces
