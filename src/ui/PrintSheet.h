#pragma once

#include "ui/PagePrinter.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace zenthar::ui {

/// A font for a printed page: `family` at `pixels` page pixels.
QFont pageFont(const QString& family, int pixels, bool bold = false, bool italic = false);

/// A damage track: `boxes` empty squares, one per point of damage, for a player to cross off at the table,
/// in rows across `width` page pixels, a little apart after every fifth so that they can be counted at a
/// glance.
struct DamageTrack
{
    static constexpr double kSide = 9; // about 2.4 mm
    static constexpr double kGap = 2;
    static constexpr double kFifthGap = 5;

    /// How high `boxes` boxes stand across `width` (0 for none).
    static double height(int boxes, double width);
    /// Draws them from the top left of `area`, across its width, in black on white.
    static void paint(QPainter& painter, const QRectF& area, int boxes);
};

/// A column of a sheet's table: its caption, its width in page pixels (0: an equal share of what the
/// columns of fixed width leave) and how its texts stand in it.
struct SheetColumn
{
    QString caption;
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

/// A cell of a sheet's table: a text (wrapped onto more lines where it needs them, and broken where it holds
/// a line feed), or a damage track. A cell takes its own column and `span` - 1 more to its right, and stands
/// as the first of them says.
struct SheetCell
{
    QString text;
    int damageBoxes = 0;
    bool bold = false;
    int span = 1;

    static SheetCell boxes(int count, int span = 1) { return {QString(), count, false, span}; }
};

/// A printout for the table that runs down its pages: a head on every page (the title, a line under it
/// and a rule), then tables and lines of text one after another, a new page wherever the next row or line
/// does not fit, and "Page 1 of 3" at the foot of every page. A table's column heads are printed again at
/// the top of every page it runs onto. Black on white, whatever the desktop's palette; texts in Arial.
class SheetDocument : public PrintDocument
{
public:
    SheetDocument(QString title, QString fallbackTitle, QPageLayout::Orientation orientation = QPageLayout::Portrait);

    /// The line under the title on every page (what the sheet is drawn from, say).
    void setSubtitle(QString subtitle) { m_subtitle = std::move(subtitle); }
    /// Starts a table of `columns`; the rows added next go into it.
    void addTable(std::vector<SheetColumn> columns);
    /// A row of the last table, a cell per column or per span of columns, left to right (missing cells are
    /// empty; cells past the last column, and the part of a span past it, are left off).
    void addRow(std::vector<SheetCell> cells);
    /// A line of text across the page after what is there (a total, a note); it ends the table.
    void addLine(QString text, bool bold = false);
    /// Space of `pixels` page pixels after what is there.
    void addSpace(double pixels);

    QString title() const override { return m_title; }
    QString fallbackTitle() const override { return m_fallbackTitle; }
    QPageLayout::Orientation orientation() const override { return m_orientation; }
    int layOut(const PageArea& page) override;
    void paintPage(QPainter& painter, int index) override;

    /// How many pages the last layout took.
    int pageCount() const { return static_cast<int>(m_pages.size()); }

    /// The width a column needs for its caption and each of `texts` (bold where `bold`) on one line.
    static double widthToShow(const QString& caption, const QStringList& texts, bool bold = false);

private:
    enum class Kind
    {
        Row,
        Line,
        Space,
    };
    struct Item
    {
        Kind kind;
        int table = -1; // the table of a row
        std::vector<SheetCell> cells; // a row's, or a line's one cell
        double space = 0;
        double height = 0; // after layOut
    };
    struct Placed
    {
        int item; // or -1 - t: the column heads of table t
        double y;
    };

    double headHeight() const;
    double footHeight() const;
    /// The left edges and widths of table `t`'s columns across the printable width.
    std::vector<std::pair<double, double>> columnsOf(int table) const;
    /// Each cell of a row of table `table` with the left edge and width of the columns it spans.
    std::vector<std::pair<double, double>> cellsOf(const Item& row) const;
    double rowHeight(const Item& row) const;
    double tableHeadHeight(int table) const;
    void paintHead(QPainter& painter, int index) const;
    void paintRow(QPainter& painter, const Item& row, double y) const;
    void paintTableHead(QPainter& painter, int table, double y) const;

    QString m_title;
    QString m_fallbackTitle;
    QPageLayout::Orientation m_orientation;
    QString m_subtitle;
    std::vector<std::vector<SheetColumn>> m_tables;
    std::vector<Item> m_items;
    QRectF m_printable;
    std::vector<std::vector<Placed>> m_pages;
};

} // namespace zenthar::ui
