#pragma once

#include "ui/PagePrinter.h"
#include "vehicles/VehicleCard.h"

#include <cstdint>
#include <memory>
#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace zenthar::vehicles {

/// The printed data card, from its top left corner to the far edges of its frame, in page pixels: 441 x 321
/// (116.7 x 84.9 mm).
inline constexpr double kCardWidth = 441;
inline constexpr double kCardHeight = 321;

/// Paints the data card `card` with its top left corner at `at` (page pixels): the frame, the title band in
/// `band` with "TERRAK II" and the name in white, the statistics and weapon rows in red in their sunken
/// boxes, the black head of the weapon table and the eleven capability ticks, all where the card was
/// designed to have them, in the card's own colours on white whatever the desktop's palette. A text too
/// long for its box is drawn in a smaller size of the same font until it fits; the card keeps its size.
void paintVehicleCard(QPainter& painter, const VehicleCard& card, const QColor& band, QPointF at);

/// The band colour of the print colour `bgr` (0x00BBGGRR).
QColor bandColourOf(std::uint32_t bgr);

/// One data card at the top left of the printable area of one page: what "&Print" prints. Titled with the
/// vehicle's name ("Data card" when it has none that can name a file).
class VehicleCardPage : public ui::PrintDocument
{
public:
    VehicleCardPage(VehicleCard card, QColor band);
    QString title() const override;
    QString fallbackTitle() const override { return QStringLiteral("Data card"); }
    int layOut(const ui::PageArea& page) override;
    void paintPage(QPainter& painter, int index) override;

private:
    VehicleCard m_card;
    QColor m_band;
    QPointF m_at;
};

/// Data cards at their printed size, two across and two down on landscape pages, centred inside margins of
/// at least 10 mm, with light cut marks along their edges, in the gutters and the margins. A paper too small
/// for two across (or down) takes one.
class VehicleCardSheet : public ui::PrintDocument
{
public:
    /// The cards in the order they are printed, left to right and top to bottom; `title` names the sheet.
    VehicleCardSheet(std::vector<VehicleCard> cards, QColor band, QString title);

    /// Cards on one page of A4 or Letter.
    static constexpr int kCardsPerPage = 4;
    /// The pages `cards` cards take on A4 or Letter: kCardsPerPage to a page.
    static int pagesFor(int cards);

    QString title() const override { return m_title; }
    QString fallbackTitle() const override { return QStringLiteral("Cards"); }
    QPageLayout::Orientation orientation() const override { return QPageLayout::Landscape; }
    int layOut(const ui::PageArea& page) override;
    void paintPage(QPainter& painter, int index) override;

    /// Where each card of a page stands after layOut (its top left corner), left to right, top to bottom.
    const std::vector<QPointF>& places() const { return m_places; }

private:
    std::vector<VehicleCard> m_cards;
    QColor m_band;
    QString m_title;
    std::vector<QPointF> m_places;
    double m_gapX = 0;
    double m_gapY = 0;
    QRectF m_printable;
};

/// `cards` four to a page (VehicleCardSheet), their title bands in the print colour `printColor`
/// (0x00BBGGRR), titled "Cards": the cards a window prints after a printout of its own
/// (ui::ToolContext::cardSheet).
std::unique_ptr<ui::PrintDocument> cardSheetOf(std::vector<VehicleCard> cards, std::uint32_t printColor);

} // namespace zenthar::vehicles
