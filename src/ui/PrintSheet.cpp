#include "ui/PrintSheet.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QPainter>
#include <utility>

namespace zenthar::ui {

namespace {

const QString kFamily = QStringLiteral("Arial");
constexpr int kTitlePixels = 18;
constexpr int kSubtitlePixels = 12;
constexpr int kTextPixels = 12;
constexpr int kFootPixels = 10;
constexpr double kPadX = 3;
constexpr double kPadY = 2;
const QColor kInk(Qt::black);
const QColor kRule(150, 150, 150);
const QColor kHeadFill(225, 225, 225);

QFont textFont(bool bold)
{
    return pageFont(kFamily, kTextPixels, bold);
}

double lineHeight(const QFont& font)
{
    return QFontMetricsF(font).height();
}

// How high `text` stands wrapped into `width`.
double wrappedHeight(const QString& text, const QFont& font, double width)
{
    if (text.isEmpty())
        return lineHeight(font);
    const QRectF bounds = QFontMetricsF(font).boundingRect(
        QRectF(0, 0, std::max(width, 1.0), 1e6), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return std::max(bounds.height(), lineHeight(font));
}

} // namespace

QFont pageFont(const QString& family, int pixels, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

double DamageTrack::height(int boxes, double width)
{
    if (boxes <= 0)
        return 0;
    // Five boxes and the wider gap after them make a group; as many groups as fit go on a line.
    const double group = 5 * kSide + 4 * kGap + kFifthGap;
    const int groupsPerLine = std::max(1, static_cast<int>((width + kFifthGap) / group));
    const int perLine = 5 * groupsPerLine;
    const int lines = (boxes + perLine - 1) / perLine;
    return lines * kSide + (lines - 1) * kGap;
}

void DamageTrack::paint(QPainter& painter, const QRectF& area, int boxes)
{
    const double group = 5 * kSide + 4 * kGap + kFifthGap;
    const int groupsPerLine = std::max(1, static_cast<int>((area.width() + kFifthGap) / group));
    const int perLine = 5 * groupsPerLine;
    painter.save();
    painter.setPen(QPen(kInk, 0.75));
    painter.setBrush(Qt::white);
    for (int box = 0; box < boxes; ++box) {
        const int line = box / perLine;
        const int inLine = box % perLine;
        const double x = area.left() + (inLine / 5) * group + (inLine % 5) * (kSide + kGap);
        const double y = area.top() + line * (kSide + kGap);
        painter.drawRect(QRectF(x, y, kSide, kSide));
    }
    painter.restore();
}

SheetDocument::SheetDocument(QString title, QString fallbackTitle, QPageLayout::Orientation orientation)
    : m_title(std::move(title))
    , m_fallbackTitle(std::move(fallbackTitle))
    , m_orientation(orientation)
{ }

void SheetDocument::addTable(std::vector<SheetColumn> columns)
{
    m_tables.push_back(std::move(columns));
}

void SheetDocument::addRow(std::vector<SheetCell> cells)
{
    if (m_tables.empty())
        addTable({SheetColumn {}});
    Item row {Kind::Row, static_cast<int>(m_tables.size()) - 1, {}};
    const int columns = static_cast<int>(m_tables.back().size());
    int taken = 0;
    for (SheetCell& cell : cells) {
        if (taken == columns)
            break;
        cell.span = std::clamp(cell.span, 1, columns - taken);
        taken += cell.span;
        row.cells.push_back(std::move(cell));
    }
    for (; taken < columns; ++taken)
        row.cells.push_back({});
    m_items.push_back(std::move(row));
}

void SheetDocument::addLine(QString text, bool bold)
{
    m_items.push_back({Kind::Line, -1, {SheetCell {std::move(text), 0, bold}}});
}

void SheetDocument::addSpace(double pixels)
{
    Item space {Kind::Space, -1, {}};
    space.space = pixels;
    m_items.push_back(std::move(space));
}

double SheetDocument::widthToShow(const QString& caption, const QStringList& texts, bool bold)
{
    double width = QFontMetricsF(textFont(true)).horizontalAdvance(caption);
    const QFontMetricsF metrics(textFont(bold));
    for (const QString& text : texts) {
        for (const QString& line : text.split(QLatin1Char('\n')))
            width = std::max(width, metrics.horizontalAdvance(line));
    }
    // A pixel to spare, so that a text measured to fit is never wrapped by rounding.
    return std::ceil(width) + 2 * kPadX + 1;
}

double SheetDocument::headHeight() const
{
    double height = lineHeight(pageFont(kFamily, kTitlePixels, true));
    if (!m_subtitle.isEmpty())
        height += lineHeight(pageFont(kFamily, kSubtitlePixels));
    return height + 10; // the rule under it and the space after
}

double SheetDocument::footHeight() const
{
    return lineHeight(pageFont(kFamily, kFootPixels)) + 6;
}

std::vector<std::pair<double, double>> SheetDocument::columnsOf(int table) const
{
    const std::vector<SheetColumn>& columns = m_tables[static_cast<std::size_t>(table)];
    double fixed = 0;
    int shares = 0;
    for (const SheetColumn& c : columns) {
        fixed += c.width;
        shares += c.width > 0 ? 0 : 1;
    }
    const double share = shares > 0 ? std::max(m_printable.width() - fixed, 0.0) / shares : 0;
    std::vector<std::pair<double, double>> placed;
    double x = m_printable.left();
    for (const SheetColumn& c : columns) {
        const double width = c.width > 0 ? c.width : share;
        placed.emplace_back(x, width);
        x += width;
    }
    return placed;
}

std::vector<std::pair<double, double>> SheetDocument::cellsOf(const Item& row) const
{
    const auto columns = columnsOf(row.table);
    std::vector<std::pair<double, double>> cells;
    std::size_t column = 0;
    for (const SheetCell& cell : row.cells) {
        const std::size_t last = column + static_cast<std::size_t>(cell.span) - 1;
        cells.emplace_back(columns[column].first, columns[last].first + columns[last].second - columns[column].first);
        column = last + 1;
    }
    return cells;
}

double SheetDocument::rowHeight(const Item& row) const
{
    if (row.kind == Kind::Space)
        return row.space;
    if (row.kind == Kind::Line)
        return wrappedHeight(row.cells.front().text, textFont(row.cells.front().bold), m_printable.width()) + 2 * kPadY;
    const auto cells = cellsOf(row);
    double height = lineHeight(textFont(false));
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const SheetCell& cell = row.cells[c];
        const double width = cells[c].second - 2 * kPadX;
        height = std::max(height,
            cell.damageBoxes > 0 ? DamageTrack::height(cell.damageBoxes, width)
                                 : wrappedHeight(cell.text, textFont(cell.bold), width));
    }
    return height + 2 * kPadY;
}

double SheetDocument::tableHeadHeight(int) const
{
    return lineHeight(textFont(true)) + 2 * kPadY;
}

int SheetDocument::layOut(const PageArea& page)
{
    m_printable = page.printable;
    m_pages.assign(1, {});
    const double top = m_printable.top() + headHeight();
    const double bottom = m_printable.bottom() - footHeight();
    double y = top;
    int tableOnPage = -1; // the table whose column heads this page shows
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        item.height = rowHeight(item);
        const bool pageEmpty = m_pages.back().empty();
        if (item.kind == Kind::Space && pageEmpty)
            continue; // no space at the top of a page
        const auto needed = [&] {
            const bool heads = item.kind == Kind::Row && tableOnPage != item.table;
            return (heads ? tableHeadHeight(item.table) : 0) + item.height;
        };
        if (y + needed() > bottom && !pageEmpty) {
            if (item.kind == Kind::Space)
                continue; // a page break is space enough
            m_pages.emplace_back();
            y = top;
            tableOnPage = -1;
        }
        if (item.kind == Kind::Row && tableOnPage != item.table) {
            m_pages.back().push_back({-1 - item.table, y});
            y += tableHeadHeight(item.table);
            tableOnPage = item.table;
        }
        m_pages.back().push_back({static_cast<int>(i), y});
        y += item.height;
        if (item.kind == Kind::Line)
            tableOnPage = -1; // a line ends the table: rows after it show their heads again
    }
    return static_cast<int>(m_pages.size());
}

void SheetDocument::paintHead(QPainter& painter, int index) const
{
    painter.setPen(kInk);
    const QFont titleFont = pageFont(kFamily, kTitlePixels, true);
    double y = m_printable.top();
    painter.setFont(titleFont);
    painter.drawText(QRectF(m_printable.left(), y, m_printable.width(), lineHeight(titleFont)),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_title);
    y += lineHeight(titleFont);
    if (!m_subtitle.isEmpty()) {
        const QFont subtitleFont = pageFont(kFamily, kSubtitlePixels);
        painter.setFont(subtitleFont);
        painter.drawText(QRectF(m_printable.left(), y, m_printable.width(), lineHeight(subtitleFont)),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_subtitle);
        y += lineHeight(subtitleFont);
    }
    painter.fillRect(QRectF(m_printable.left(), y + 3, m_printable.width(), 1), kInk);

    const QFont footFont = pageFont(kFamily, kFootPixels);
    painter.setFont(footFont);
    const QRectF foot(
        m_printable.left(), m_printable.bottom() - lineHeight(footFont), m_printable.width(), lineHeight(footFont));
    painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, m_title);
    painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
        QStringLiteral("Page %1 of %2").arg(index + 1).arg(m_pages.size()));
}

void SheetDocument::paintTableHead(QPainter& painter, int table, double y) const
{
    const auto columns = columnsOf(table);
    const double height = tableHeadHeight(table);
    painter.fillRect(QRectF(m_printable.left(), y, m_printable.width(), height), kHeadFill);
    painter.setFont(textFont(true));
    painter.setPen(kInk);
    const std::vector<SheetColumn>& heads = m_tables[static_cast<std::size_t>(table)];
    for (std::size_t c = 0; c < heads.size(); ++c) {
        const QRectF cell(columns[c].first + kPadX, y + kPadY, columns[c].second - 2 * kPadX, height - 2 * kPadY);
        painter.drawText(
            cell, static_cast<int>(heads[c].alignment | Qt::AlignVCenter) | Qt::TextSingleLine, heads[c].caption);
    }
}

void SheetDocument::paintRow(QPainter& painter, const Item& row, double y) const
{
    painter.setPen(kInk);
    if (row.kind == Kind::Line) {
        painter.setFont(textFont(row.cells.front().bold));
        painter.drawText(QRectF(m_printable.left(), y + kPadY, m_printable.width(), row.height - 2 * kPadY),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.cells.front().text);
        return;
    }
    const auto cells = cellsOf(row);
    const std::vector<SheetColumn>& heads = m_tables[static_cast<std::size_t>(row.table)];
    std::size_t column = 0;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const SheetCell& cell = row.cells[c];
        const QRectF room(cells[c].first + kPadX, y + kPadY, cells[c].second - 2 * kPadX, row.height - 2 * kPadY);
        const Qt::Alignment alignment = heads[column].alignment;
        column += static_cast<std::size_t>(cell.span);
        if (cell.damageBoxes > 0) {
            DamageTrack::paint(painter, room, cell.damageBoxes);
            continue;
        }
        painter.setFont(textFont(cell.bold));
        painter.drawText(room, static_cast<int>(alignment | Qt::AlignTop) | Qt::TextWordWrap, cell.text);
    }
    painter.fillRect(QRectF(m_printable.left(), y + row.height - 0.5, m_printable.width(), 0.5), kRule);
}

void SheetDocument::paintPage(QPainter& painter, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_pages.size())
        return;
    paintHead(painter, index);
    for (const Placed& placed : m_pages[static_cast<std::size_t>(index)]) {
        if (placed.item < 0) {
            paintTableHead(painter, -1 - placed.item, placed.y);
            continue;
        }
        const Item& item = m_items[static_cast<std::size_t>(placed.item)];
        if (item.kind != Kind::Space)
            paintRow(painter, item, placed.y);
    }
}

} // namespace zenthar::ui
