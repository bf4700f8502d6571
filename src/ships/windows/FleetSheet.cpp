#include "ships/windows/FleetSheet.h"

#include "records/DocumentFile.h"
#include "ui/Controls.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <QStringList>

namespace zenthar::ships {

namespace {

QString grouped(std::int64_t number)
{
    return ui::qText(records::groupedNumber(number));
}

// What a player reads of a roster's points: "1,372 of 1,500 points, 128 points left", "1,372 points".
QString pointsAgainstLimit(const FleetFigures& figures)
{
    if (figures.Limit == 0)
        return grouped(figures.Total) + QStringLiteral(" points");
    return grouped(figures.Total) + QStringLiteral(" of ") + grouped(figures.Limit) + QStringLiteral(" points, ")
        + ui::qText(limitText(figures.remaining()));
}

// "2 x A Battery, 3 arcs", one line to a weapon line, then "Fighters: Torpedo (Heavy, L/R)" to a group.
QString armament(const RosterLineFigures& line)
{
    QStringList lines;
    for (const ClassWeapon& weapon : line.Weapons) {
        lines << QStringLiteral("%1 x %2, %3 %4")
                     .arg(weapon.Amount)
                     .arg(ui::qText(weapon.Name))
                     .arg(weapon.Arcs)
                     .arg(weapon.Arcs == 1 ? QStringLiteral("arc") : QStringLiteral("arcs"));
    }
    for (const ClassFighters& group : line.Fighters) {
        QStringList flags;
        if (group.Heavy)
            flags << QStringLiteral("Heavy");
        if (group.Fast)
            flags << QStringLiteral("Fast");
        if (group.LongRange)
            flags << QStringLiteral("L/R");
        lines << QStringLiteral("Fighters: ") + ui::qText(group.Type)
                + (flags.isEmpty() ? QString() : QStringLiteral(" (") + flags.join(QStringLiteral(", ")) + ')');
    }
    return lines.isEmpty() ? QStringLiteral("None") : lines.join(QLatin1Char('\n'));
}

// "Optional rules: Extra Armour, ..." or "Optional rules: none.": the classes are evaluated under these
// rules; the players should play under them.
QString rulesLine(const OptionalRules& options)
{
    QStringList rules;
    for (const OptionWord& option : kOptionWords) {
        if (options.*option.Flag)
            rules << QString::fromLatin1(option.Caption);
    }
    return QStringLiteral("Optional rules: ")
        + (rules.isEmpty() ? QStringLiteral("none") : rules.join(QStringLiteral(", "))) + '.';
}

// The ships of a class are numbered through the fleet, line by line, every ship of a line counted whether
// the sheet tracks it or not: a class's second line goes on from the last ship of its first.
class ShipNumbers
{
public:
    // The number of the first ship of `line`; the next line of its class starts after its last ship.
    std::int64_t take(const RosterLineFigures& line)
    {
        std::int64_t& before = m_ships[line.Name];
        const std::int64_t first = before + 1;
        before += std::max<std::int32_t>(line.Count, 0);
        return first;
    }

private:
    std::map<std::string, std::int64_t> m_ships; // the ships of each class so far
};

// The table's head: each column as wide as its caption and its widest figure; the weapons take what the
// others leave.
void addLineTable(ui::SheetDocument& sheet, const std::vector<const RosterLineFigures*>& lines)
{
    QStringList counts, classes, masses, damage, thrust, screens, armour, each, lineCosts;
    for (const RosterLineFigures* line : lines) {
        counts << grouped(line->Count);
        classes << ui::qText(line->Name) << ui::qText(line->Class);
        masses << QString::number(line->Mass);
        damage << QString::number(line->Damage);
        thrust << QString::number(line->Thrust);
        screens << QString::number(line->Screens);
        armour << QString::number(line->ExtraArmor);
        each << grouped(line->Cost);
        lineCosts << grouped(line->LineCost);
    }
    // A ship's track is named after its class and its number in the fleet: the last track of each line.
    ShipNumbers numbered;
    for (const RosterLineFigures* line : lines) {
        const std::int64_t first = numbered.take(*line);
        const int tracked = std::clamp(line->Count, 0, kMostTrackedShips);
        if (tracked > 0 && !line->Wrapped)
            classes << ui::qText(line->Name) + ' ' + QString::number(first + tracked - 1);
    }
    const auto width = [](const char* caption, const QStringList& texts, bool bold = false) {
        return ui::SheetDocument::widthToShow(QString::fromLatin1(caption), texts, bold);
    };
    sheet.addTable({
        {QStringLiteral("Ships"), width("Ships", counts), Qt::AlignRight},
        {QStringLiteral("Class"), std::min(width("Class", classes, true), 150.0)},
        {QStringLiteral("Mass"), width("Mass", masses), Qt::AlignRight},
        {QStringLiteral("Damage"), width("Damage", damage), Qt::AlignRight},
        {QStringLiteral("Thrust"), width("Thrust", thrust), Qt::AlignRight},
        {QStringLiteral("Screens"), width("Screens", screens), Qt::AlignRight},
        {QStringLiteral("Armor"), width("Armor", armour), Qt::AlignRight},
        {QStringLiteral("FTL"), width("FTL", {QStringLiteral("Yes")})},
        {QStringLiteral("Weapons and fighters"), 0},
        {QStringLiteral("Each"), width("Each", each), Qt::AlignRight},
        {QStringLiteral("Line"), width("Line", lineCosts), Qt::AlignRight},
    });
}

// Each line's row, and under it a damage track for each of its ships (at most kMostTrackedShips), named after
// its class and numbered through the fleet.
void addShipRows(ui::SheetDocument& sheet, const RosterLineFigures& line, ShipNumbers& numbered)
{
    std::int64_t number = numbered.take(line);
    constexpr int kTrackColumns = 7; // from Mass to the weapons
    sheet.addRow({{grouped(line.Count)}, {ui::qText(line.Name) + '\n' + ui::qText(line.Class), 0, true},
        {QString::number(line.Mass)}, {QString::number(line.Damage)}, {QString::number(line.Thrust)},
        {QString::number(line.Screens)}, {QString::number(line.ExtraArmor)},
        {line.FTL ? QStringLiteral("Yes") : QStringLiteral("No")}, {armament(line)}, {grouped(line.Cost)},
        {grouped(line.LineCost)}});
    if (line.Wrapped) {
        sheet.addRow({{}, {QStringLiteral("Its figures are out of range: no damage track."), 0, false, 9}});
        return;
    }
    const int tracked = std::clamp(line.Count, 0, kMostTrackedShips);
    for (int ship = 0; ship < tracked; ++ship) {
        const QString name = ui::qText(line.Name) + ' ' + QString::number(number++);
        if (line.Damage > 0)
            sheet.addRow({{}, {name}, ui::SheetCell::boxes(line.Damage, kTrackColumns)});
        else
            sheet.addRow({{}, {name}, {QStringLiteral("No damage boxes"), 0, false, kTrackColumns}});
    }
    if (line.Count > tracked) {
        sheet.addRow({{},
            {QStringLiteral("Damage tracks for the first %1 of %2 ships.").arg(tracked).arg(grouped(line.Count)), 0,
                false, 9}});
    }
}

} // namespace

std::unique_ptr<ui::SheetDocument> fleetSheet(
    const FleetDocument& roster, const FleetFigures& figures, const std::string& shipFile)
{
    const QString title = roster.Title.empty() ? QStringLiteral("Fleet roster") : ui::qText(roster.Title);
    auto sheet = std::make_unique<ui::SheetDocument>(title, QStringLiteral("Fleet roster"));
    QString fleet = ui::qText(factionName(roster.Faction)) + QStringLiteral(" fleet");
    if (!shipFile.empty())
        fleet += QStringLiteral(" from ") + ui::qText(shipFile);
    sheet->setSubtitle(fleet + QStringLiteral(": ") + pointsAgainstLimit(figures));
    sheet->addLine(rulesLine(roster.Options));
    sheet->addSpace(6);

    std::vector<const RosterLineFigures*> lines;
    for (const RosterLineFigures& line : figures.Lines) {
        if (line.Count != 0)
            lines.push_back(&line);
    }
    if (lines.empty()) {
        sheet->addLine(QStringLiteral("No ships."));
        return sheet;
    }
    addLineTable(*sheet, lines);
    ShipNumbers numbered;
    for (const RosterLineFigures* line : lines)
        addShipRows(*sheet, *line, numbered);
    sheet->addSpace(8);
    sheet->addLine(QStringLiteral("Total: ") + pointsAgainstLimit(figures), true);
    return sheet;
}

} // namespace zenthar::ships
