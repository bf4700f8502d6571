#include "forces/windows/ForceSheet.h"

#include "records/DocumentFile.h"
#include "ui/Controls.h"

#include <QStringList>

namespace zenthar::forces {

namespace {

QString grouped(std::int64_t number)
{
    return ui::qText(records::groupedNumber(number));
}

QString hundredths(std::int64_t number)
{
    return ui::qText(records::hundredthsText(number));
}

// What a player reads of a force's points: "1,923.80 of 2,000 points, 76.20 points left", "305.00 points".
QString pointsAgainstLimit(const ForceFigures& figures)
{
    if (figures.Limit == 0)
        return hundredths(figures.Total) + QStringLiteral(" points");
    return hundredths(figures.Total) + QStringLiteral(" of ") + grouped(figures.Limit) + QStringLiteral(" points, ")
        + ui::qText(limitText(figures.remaining()));
}

struct Line
{
    QString what;
    QString count;
    QString each;
    QString points;
    bool heading = false;
};

// The categories as the calculator's totals row names them, each with what it holds.
std::vector<Line> sheetLines(const ForceFigures& figures)
{
    std::vector<Line> lines;
    lines.push_back({QStringLiteral("Vehicles"), {}, {}, hundredths(figures.Sums.vehicles), true});
    for (const VehicleLineFigures& vehicle : figures.Vehicles) {
        if (vehicle.Count == 0)
            continue;
        const QString description
            = vehicle.Description.empty() ? QString() : QStringLiteral(" (") + ui::qText(vehicle.Description) + ')';
        lines.push_back({ui::qText(vehicle.Name) + description, grouped(vehicle.Count), hundredths(vehicle.Points),
            hundredths(vehicle.LinePoints)});
    }
    const struct
    {
        BoxCategory category;
        const char* name;
        std::int64_t sum;
    } categories[] = {{BoxCategory::Infantry, "Infantry", figures.Sums.infantry},
        {BoxCategory::Ammo, "Ammo", figures.Sums.ammo}, {BoxCategory::Leaders, "Leaders", figures.Sums.leaders}};
    for (const auto& category : categories) {
        lines.push_back({QString::fromLatin1(category.name), {}, {}, grouped(category.sum), true});
        for (const ForceItemLine& item : figures.Items) {
            if (item.Category != category.category)
                continue;
            if (item.Artillery) {
                // A battery counts the rounds its guns fire.
                const QString guns = grouped(item.Count) + (item.Count == 1 ? " gun" : " guns");
                const QString rounds = grouped(item.Rounds) + (item.Rounds == 1 ? " round" : " rounds");
                lines.push_back({ui::qText(item.What) + QStringLiteral(": ") + guns + QStringLiteral(" x ") + rounds,
                    grouped(item.Count * item.Rounds), grouped(item.Each), grouped(item.Points)});
            } else {
                lines.push_back({ui::qText(item.What), grouped(item.Count), grouped(item.Each), grouped(item.Points)});
            }
        }
    }
    return lines;
}

// The width of a column of figures: its caption and its widest figure, a little apart, so that a count and
// the points beside it read as two.
double columnWidth(const char* caption, const QStringList& texts)
{
    return ui::SheetDocument::widthToShow(QString::fromLatin1(caption), texts, true) + 12;
}

// The table of the categories and their lines; returns the points column's figures.
QStringList addLineTable(ui::SheetDocument& sheet, const std::vector<Line>& lines)
{
    QStringList counts, each, points;
    for (const Line& line : lines) {
        counts << line.count;
        each << line.each;
        points << line.points;
    }
    sheet.addTable({{QStringLiteral("Category and line"), 0},
        {QStringLiteral("Count"), columnWidth("Count", counts), Qt::AlignRight},
        {QStringLiteral("Each"), columnWidth("Each", each), Qt::AlignRight},
        {QStringLiteral("Points"), columnWidth("Points", points), Qt::AlignRight}});
    for (const Line& line : lines) {
        if (line.heading)
            sheet.addRow({{line.what, 0, true}, {}, {}, {line.points, 0, true}});
        else
            sheet.addRow({{QStringLiteral("    ") + line.what}, {line.count}, {line.each}, {line.points}});
    }
    return points;
}

// The totals against the limit, as the calculator's totals row and Maximum Points show them, their points
// as wide as those of the lines above (`points`).
void addTotals(ui::SheetDocument& sheet, const ForceFigures& figures, const QStringList& points)
{
    QStringList totals {hundredths(figures.Total)};
    sheet.addTable({{QStringLiteral("Totals"), 0},
        {QStringLiteral("Points"), columnWidth("Points", points + totals), Qt::AlignRight}});
    sheet.addRow({{QStringLiteral("Vehicles")}, {hundredths(figures.Sums.vehicles)}});
    sheet.addRow({{QStringLiteral("Infantry")}, {grouped(figures.Sums.infantry)}});
    sheet.addRow({{QStringLiteral("Ammo")}, {grouped(figures.Sums.ammo)}});
    sheet.addRow({{QStringLiteral("Leaders")}, {grouped(figures.Sums.leaders)}});
    sheet.addRow({{QStringLiteral("Total"), 0, true}, {hundredths(figures.Total), 0, true}});
    if (figures.Limit > 0) {
        sheet.addRow({{QStringLiteral("Points limit")}, {grouped(figures.Limit)}});
        const std::int64_t remaining = *figures.remaining();
        sheet.addRow({{remaining < 0 ? QStringLiteral("Over by") : QStringLiteral("Points left")},
            {hundredths(remaining < 0 ? -remaining : remaining)}});
    }
    sheet.addRow({{QStringLiteral("Maximum Points")}, {grouped(figures.Allowance)}});
}

} // namespace

std::unique_ptr<ui::SheetDocument> forceSheet(
    const GroundForce& force, const ForceFigures& figures, const std::string& vehicleFile)
{
    const QString title = force.Title.empty() ? QStringLiteral("Ground force") : ui::qText(force.Title);
    auto sheet = std::make_unique<ui::SheetDocument>(title, QStringLiteral("Ground force"));
    QString from = QStringLiteral("Ground force");
    if (!vehicleFile.empty())
        from += QStringLiteral(" from ") + ui::qText(vehicleFile);
    sheet->setSubtitle(from + QStringLiteral(": ") + pointsAgainstLimit(figures));
    const QStringList points = addLineTable(*sheet, sheetLines(figures));
    sheet->addSpace(10);
    addTotals(*sheet, figures, points);
    return sheet;
}

} // namespace zenthar::forces
