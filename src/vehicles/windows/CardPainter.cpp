#include "vehicles/windows/CardPainter.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace zenthar::vehicles {

namespace {

// The card's colours, as designed: on white paper whatever the desktop looks like.
const QColor kPaper(Qt::white);
const QColor kInk(Qt::black);
const QColor kFigures(Qt::red);
// The two greys of a sunken border: its shaded upper and left edges, its lit lower and right ones.
const QColor kShade(128, 128, 128);
const QColor kLight(192, 192, 192);

QFont arial(int pixels, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The card's own font: the system font at 13 pixels.
QFont systemFont(bool bold)
{
    QFont font = QApplication::font();
    font.setPixelSize(13);
    font.setBold(bold);
    return font;
}

// The largest size of `font`, up to its own, at which `text` fits `room` on one line.
QFont fitted(QFont font, const QString& text, const QSizeF& room)
{
    for (int pixels = font.pixelSize(); pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height())
            break;
    }
    return font;
}

void drawText(QPainter& painter, const QRectF& room, const QString& text, const QFont& font, const QColor& colour,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    if (text.isEmpty())
        return;
    painter.setFont(fitted(font, text, room.size()));
    painter.setPen(colour);
    painter.drawText(room, static_cast<int>(alignment) | Qt::TextSingleLine, text);
}

// A border `width` pixels deep around `box`: shaded above and left, lit below and right, as a sunken
// panel draws it.
void sunkenBorder(QPainter& painter, const QRectF& box, int width)
{
    for (int i = 0; i < width; ++i) {
        const QRectF r = box.adjusted(i, i, -i, -i);
        painter.fillRect(QRectF(r.left(), r.top(), r.width(), 1), kShade);
        painter.fillRect(QRectF(r.left(), r.top(), 1, r.height()), kShade);
        painter.fillRect(QRectF(r.left() + 1, r.bottom() - 1, r.width() - 1, 1), kLight);
        painter.fillRect(QRectF(r.right() - 1, r.top() + 1, 1, r.height() - 1), kLight);
    }
}

// A value box of the card: red text on one line, two pixels in from the left, in a sunken border.
void valueBox(QPainter& painter, const QRectF& box, const std::string& value, const QFont& font)
{
    sunkenBorder(painter, box, 1);
    const QRectF room = box.adjusted(3, 1, -1, -1);
    drawText(painter, room, QString::fromStdString(value), font, kFigures);
}

// A tick box: a white square in a sunken border, with a black tick when ticked.
void tickBox(QPainter& painter, const QRectF& square, bool ticked)
{
    painter.fillRect(square, kPaper);
    sunkenBorder(painter, square, 1);
    if (!ticked)
        return;
    QPainterPath tick;
    tick.moveTo(square.left() + 3, square.top() + square.height() * 0.52);
    tick.lineTo(square.left() + square.width() * 0.42, square.bottom() - 3.5);
    tick.lineTo(square.right() - 3, square.top() + 3);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    painter.restore();
}

// A label of the statistics and the box it names: the label from `label`, the box from `box`, as wide as
// given and 22 pixels high (the two die boxes 21).
struct Statistic
{
    const char* caption;
    std::string VehicleCard::*value;
    QPointF label;
    QPointF box;
    double width;
    double height;
};

constexpr double kBox = 22;
const Statistic kStatistics[] = {
    {"Size", &VehicleCard::Size, {16, 56}, {88, 56}, 25, kBox},
    {"Signature", &VehicleCard::BasicSignature, {16, 80}, {88, 80}, 25, kBox},
    {"Stealth", &VehicleCard::Stealth, {16, 104}, {88, 104}, 25, kBox},
    {"Target Die", &VehicleCard::TargetDie, {16, 128}, {80, 128}, 33, kBox},
    {"ECM", &VehicleCard::ECM, {128, 56}, {160, 56}, 57, kBox},
    {"ECM Die", &VehicleCard::ECMDie, {128, 80}, {184, 80}, 33, 21},
    {"PDS", &VehicleCard::PDS, {128, 104}, {160, 104}, 57, kBox},
    {"PDS Die", &VehicleCard::PDSDie, {128, 128}, {184, 128}, 33, 21},
    {"Armor", &VehicleCard::Armor, {232, 56}, {288, 56}, 145, kBox},
    {"Mobility", &VehicleCard::Mobility, {232, 80}, {288, 80}, 145, kBox},
    {"Move", &VehicleCard::Move, {232, 104}, {288, 104}, 33, kBox},
    {"Points", &VehicleCard::Points, {232, 128}, {288, 128}, 33, kBox},
    {"FireCon", &VehicleCard::FireCon, {328, 104}, {376, 104}, 57, kBox},
    {"APSWs", &VehicleCard::APSW, {328, 128}, {408, 128}, 25, kBox},
};

// The weapon table: its head's captions (x from the head's left, and width), and the boxes of a row.
struct Column
{
    const char* caption;
    double x;
    double width;
};
const Column kHead[] = {
    {"Weapon", 0, 49},
    {"Mount", 48, 33},
    {"Close Range", 77, 120},
    {"Medium Range", 190, 119},
    {"Long Range", 303, 118},
};
constexpr double kHeadX = 16, kHeadY = 152, kHeadWidth = 420, kRowHeight = 17;
constexpr double kFirstRowY = 168, kRowPitch = 16;
// Range, die and chits of the close band; each later band starts 113 pixels further right.
constexpr std::array<double, 3> kBandX {97, 116, 140};
constexpr std::array<double, 3> kBandWidth {20, 25, 70};
constexpr double kBandPitch = 113;

// The eleven capability ticks: caption, tick, and place in the panel (x, row).
struct Capability
{
    const char* caption;
    bool VehicleCard::*tick;
    double x;
    int row;
};
const Capability kCapabilities[] = {
    {"Artillery Observer", &VehicleCard::ArtilleryObserver, 8, 0},
    {"General Engineering", &VehicleCard::GeneralEngineering, 8, 1},
    {"Repair and Recovery", &VehicleCard::RepairRecovery, 8, 2},
    {"MedEvac", &VehicleCard::MedEvac, 152, 0},
    {"Minelayer", &VehicleCard::Minelayer, 152, 1},
    {"Amphibious", &VehicleCard::Amphibious, 152, 2},
    {"Command", &VehicleCard::Command, 256, 0},
    {"Backups", &VehicleCard::Backups, 256, 1},
    {"LAD", &VehicleCard::LAD, 352, 0},
    {"APFC", &VehicleCard::APFC, 352, 1},
    {"Bridge", &VehicleCard::Bridge, 352, 2},
};
// Where each column of ticks ends: the next column's start, or the panel's right edge.
constexpr std::array<double, 4> kCapabilityColumnX {8, 152, 256, 352};
constexpr double kPanelX = 16, kPanelY = 256, kPanelWidth = 420, kPanelHeight = 57;

double capabilityColumnEnd(double x)
{
    for (const double start : kCapabilityColumnX) {
        if (start > x)
            return start;
    }
    return kPanelWidth;
}

} // namespace

QColor bandColourOf(std::uint32_t bgr)
{
    return QColor(
        static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

namespace {

// The frame and the title band, in the print colour `band`.
void paintFrame(QPainter& painter, const VehicleCard& card, const QColor& band)
{
    // The frame: a line down each side, x 8 and x 440 from y 8 to the bottom, and one along the bottom, y
    // 320 from x 8 to x 441; the band closes the top.
    painter.fillRect(QRectF(8, 8, 1, 313), kInk);
    painter.fillRect(QRectF(440, 8, 1, 313), kInk);
    painter.fillRect(QRectF(8, 320, 433, 1), kInk);

    // The title band in the print colour: "TERRAK II" and the name, in white.
    const QRectF bandRect(16, 16, 417, 33);
    painter.fillRect(bandRect, band);
    drawText(painter, QRectF(bandRect.left() + 8, bandRect.top(), 160, bandRect.height()), QStringLiteral("TERRAK II"),
        arial(16, true, true), Qt::white);
    // The name has the rest of the band from 168 pixels into it.
    drawText(painter, QRectF(bandRect.left() + 168, bandRect.top(), bandRect.width() - 176, bandRect.height()),
        QString::fromStdString(card.Name), systemFont(true), Qt::white);
}

// The statistics, each caption beside its box.
void paintStatistics(QPainter& painter, const VehicleCard& card)
{
    const QFont bold11 = arial(11, true);
    for (const Statistic& s : kStatistics) {
        const QRectF box(s.box, QSizeF(s.width, s.height));
        drawText(painter, QRectF(s.label, QSizeF(s.box.x() - s.label.x() - 2, kBox)), QString::fromLatin1(s.caption),
            bold11, kInk);
        valueBox(painter, box, card.*s.value, bold11);
    }
}

// The weapon table: its head and the card's weapon rows.
void paintWeaponTable(QPainter& painter, const VehicleCard& card)
{
    // The head of the weapon table: black whatever the print colour, with white captions.
    painter.fillRect(QRectF(kHeadX, kHeadY, kHeadWidth, kRowHeight), kInk);
    const QFont plain11 = arial(11);
    for (const Column& c : kHead) {
        drawText(painter, QRectF(kHeadX + c.x, kHeadY, c.width, kRowHeight), QString::fromLatin1(c.caption), plain11,
            Qt::white, Qt::AlignCenter);
    }
    for (std::size_t r = 0; r < kCardWeaponRows; ++r) {
        const double y = kFirstRowY + kRowPitch * static_cast<double>(r);
        const CardWeaponRow& row = card.Weapons[r];
        valueBox(painter, QRectF(16, y, 49, kRowHeight), row.Weapon, plain11);
        valueBox(painter, QRectF(64, y, 33, kRowHeight), row.Mount, plain11);
        for (std::size_t b = 0; b < kRangeBands; ++b) {
            const CardBand& bandOfRow = row.Bands[b];
            const std::array<const std::string*, 3> parts {&bandOfRow.Range, &bandOfRow.Die, &bandOfRow.Chits};
            for (std::size_t part = 0; part < 3; ++part) {
                const double x = kBandX[part] + kBandPitch * static_cast<double>(b);
                valueBox(painter, QRectF(x, y, kBandWidth[part], kRowHeight), *parts[part], plain11);
            }
        }
    }
}

// The capability ticks in their panel.
void paintCapabilities(QPainter& painter, const VehicleCard& card)
{
    const QFont bold11 = arial(11, true);
    // The capabilities: a white panel in a two-pixel sunken border, three rows of ticks in four columns.
    const QRectF panel(kPanelX, kPanelY, kPanelWidth, kPanelHeight);
    painter.fillRect(panel, kPaper);
    sunkenBorder(painter, panel, 2);
    for (const Capability& c : kCapabilities) {
        const double top = panel.top() + 4 + 16.0 * c.row;
        const QRectF square(panel.left() + c.x, top + 2, 13, 13);
        tickBox(painter, square, card.*c.tick);
        const double textLeft = square.right() + 4;
        drawText(painter, QRectF(textLeft, top, panel.left() + capabilityColumnEnd(c.x) - textLeft - 2, kRowHeight),
            QString::fromLatin1(c.caption), bold11, kInk);
    }
}

} // namespace

void paintVehicleCard(QPainter& painter, const VehicleCard& card, const QColor& band, QPointF at)
{
    painter.save();
    painter.translate(at);
    painter.setBrush(Qt::NoBrush);
    painter.fillRect(QRectF(0, 0, kCardWidth, kCardHeight), kPaper);
    paintFrame(painter, card, band);
    paintStatistics(painter, card);
    paintWeaponTable(painter, card);
    paintCapabilities(painter, card);
    painter.restore();
}

VehicleCardPage::VehicleCardPage(VehicleCard card, QColor band)
    : m_card(std::move(card))
    , m_band(std::move(band))
{ }

QString VehicleCardPage::title() const
{
    return QString::fromStdString(m_card.Name);
}

int VehicleCardPage::layOut(const ui::PageArea& page)
{
    m_at = page.printable.topLeft();
    return 1;
}

void VehicleCardPage::paintPage(QPainter& painter, int)
{
    paintVehicleCard(painter, m_card, m_band, m_at);
}

VehicleCardSheet::VehicleCardSheet(std::vector<VehicleCard> cards, QColor band, QString title)
    : m_cards(std::move(cards))
    , m_band(std::move(band))
    , m_title(std::move(title))
{ }

int VehicleCardSheet::pagesFor(int cards)
{
    return (std::max(cards, 0) + kCardsPerPage - 1) / kCardsPerPage;
}

int VehicleCardSheet::layOut(const ui::PageArea& page)
{
    m_printable = page.printable;
    // A quarter of an inch between the cards, or what the paper leaves.
    static constexpr double kGutter = 24;
    const auto fit = [](double room, double card, double& gap) {
        const int two = room >= 2 * card ? 2 : 1;
        gap = two == 2 ? std::min(kGutter, room - 2 * card) : 0;
        return two;
    };
    const int across = fit(m_printable.width(), kCardWidth, m_gapX);
    const int down = fit(m_printable.height(), kCardHeight, m_gapY);
    const double width = across * kCardWidth + (across - 1) * m_gapX;
    const double height = down * kCardHeight + (down - 1) * m_gapY;
    const QPointF corner(m_printable.left() + (m_printable.width() - width) / 2,
        m_printable.top() + (m_printable.height() - height) / 2);
    m_places.clear();
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column)
            m_places.emplace_back(corner + QPointF(column * (kCardWidth + m_gapX), row * (kCardHeight + m_gapY)));
    }
    const int perPage = static_cast<int>(m_places.size());
    return std::max(1, (static_cast<int>(m_cards.size()) + perPage - 1) / perPage);
}

void VehicleCardSheet::paintPage(QPainter& painter, int index)
{
    const std::size_t perPage = m_places.size();
    const std::size_t first = static_cast<std::size_t>(index) * perPage;
    const std::size_t count = first < m_cards.size() ? std::min(perPage, m_cards.size() - first) : 0;
    // The cut marks: along every edge of a card, short light lines out into the gutters and margins, as
    // far as they leave room, never onto a card.
    static constexpr double kMark = 12, kClear = 3;
    const QColor markColour(170, 170, 170);
    const QRectF grid = std::accumulate(m_places.begin(), m_places.end(), QRectF(),
        [](const QRectF& united, QPointF at) { return united | QRectF(at, QSizeF(kCardWidth, kCardHeight)); });
    const auto length = [](double room) { return std::min(kMark, room - kClear); };
    for (std::size_t i = 0; i < count; ++i) {
        const QPointF at = m_places[i];
        paintVehicleCard(painter, m_cards[first + i], m_band, at);
        const QRectF cell(at, QSizeF(kCardWidth, kCardHeight));
        // Towards a neighbouring card the room is the gutter, shared with that card's marks.
        const double above = length(cell.top() > grid.top() ? m_gapY - kClear : cell.top() - m_printable.top());
        const double below
            = length(cell.bottom() < grid.bottom() ? m_gapY - kClear : m_printable.bottom() - cell.bottom());
        const double left = length(cell.left() > grid.left() ? m_gapX - kClear : cell.left() - m_printable.left());
        const double right = length(cell.right() < grid.right() ? m_gapX - kClear : m_printable.right() - cell.right());
        painter.save();
        painter.setPen(QPen(markColour, 0.75));
        for (const double x : {cell.left(), cell.right()}) {
            if (above > 0)
                painter.drawLine(QLineF(x, cell.top() - kClear - above, x, cell.top() - kClear));
            if (below > 0)
                painter.drawLine(QLineF(x, cell.bottom() + kClear, x, cell.bottom() + kClear + below));
        }
        for (const double y : {cell.top(), cell.bottom()}) {
            if (left > 0)
                painter.drawLine(QLineF(cell.left() - kClear - left, y, cell.left() - kClear, y));
            if (right > 0)
                painter.drawLine(QLineF(cell.right() + kClear, y, cell.right() + kClear + right, y));
        }
        painter.restore();
    }
}

std::unique_ptr<ui::PrintDocument> cardSheetOf(std::vector<VehicleCard> cards, std::uint32_t printColor)
{
    return std::make_unique<VehicleCardSheet>(std::move(cards), bandColourOf(printColor), QStringLiteral("Cards"));
}

} // namespace zenthar::vehicles
