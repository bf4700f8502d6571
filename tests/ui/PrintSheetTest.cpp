#include "ui/PrintSheet.h"

#include "support/PaintRecorder.h"
#include "support/PdfPages.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>

using namespace zenthar::ui;
using namespace zenthar::testing;

namespace {

// A roster of `ships` lines: a name, a count, points, and a damage track of as many boxes as the line
// takes damage (1 to 17), then its total.
SheetDocument roster(int ships, int& damage)
{
    SheetDocument sheet(QStringLiteral("Patrol"), QStringLiteral("Fleet"));
    sheet.setSubtitle(QStringLiteral("FLEET.ZR2"));
    sheet.addTable({{QStringLiteral("Class"), 150}, {QStringLiteral("Points"), 60, Qt::AlignRight},
        {QStringLiteral("Damage"), 0}});
    damage = 0;
    for (int i = 1; i <= ships; ++i) {
        const int boxes = i % 17 + 1;
        damage += boxes;
        sheet.addRow({{QStringLiteral("Escort %1").arg(i)}, {QString::number(10 * i)}, SheetCell::boxes(boxes)});
    }
    sheet.addSpace(8);
    sheet.addLine(QStringLiteral("Total: %1 points").arg(5 * ships * (ships + 1)), true);
    return sheet;
}

PageArea a4()
{
    return {{pagePixels(210), pagePixels(297)},
        QRectF(QPointF(pagePixels(10), pagePixels(10)), QPointF(pagePixels(200), pagePixels(287)))};
}

} // namespace

TEST(PrintSheet, ARosterRunsOntoNumberedPagesWithItsColumnHeadsOnEach)
{
    TempDir dir;
    int damage = 0;
    SheetDocument sheet = roster(60, damage);
    const QString pdf = QString::fromStdString(dir.file("Patrol.pdf"));
    PdfPagePrinter printer(pdf);
    ASSERT_EQ(printer.print(nullptr, sheet), PrintOutcome::Printed);
    const int pages = pdfPageCount(pdf);
    ASSERT_GE(pages, 2) << "sixty lines do not fit one page";
    EXPECT_EQ(sheet.pageCount(), pages);
    EXPECT_EQ(pdfImageCount(pdf), 0) << "every page is lines and text";

    // Each line once, in order, with its figure; the heads, the title and the page's number on every page.
    QString all;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(pdf, page);
        SCOPED_TRACE(page);
        EXPECT_TRUE(text.contains(QStringLiteral("Patrol")));
        EXPECT_TRUE(text.contains(QStringLiteral("FLEET.ZR2")));
        EXPECT_TRUE(text.contains(QStringLiteral("Class")));
        EXPECT_TRUE(text.contains(QStringLiteral("Damage")));
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)));
        all += text;
    }
    qsizetype from = 0;
    for (int i = 1; i <= 60; ++i) {
        const QRegularExpression line(QStringLiteral("Escort %1(?!\\d)").arg(i));
        EXPECT_EQ(all.count(line), 1) << i;
        const qsizetype at = all.indexOf(line, from);
        EXPECT_GE(at, from) << "in order: " << i;
        from = std::max(at, from);
        EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("(?<!\\d)%1(?!\\d)").arg(10 * i)))) << i;
    }
    EXPECT_TRUE(pdfText(pdf, pages).contains(QStringLiteral("Total: 18300 points")));
}

// Painted from a dark desktop, as every printout is: black on white, whatever the palette.
TEST(PrintSheet, ADamageTrackDrawsOneBoxPerPointInsideItsColumnInBlackOnWhite)
{
    int damage = 0;
    SheetDocument sheet = roster(60, damage);
    const int pages = sheet.layOut(a4());
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::WindowText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::Text, QColor(0xef, 0xf0, 0xf1));
    QApplication::setPalette(dark);
    PaintRecorder device;
    QPainter painter(&device);
    for (int page = 0; page < pages; ++page)
        sheet.paintPage(painter, page);
    painter.end();
    QApplication::setPalette(before);

    const QSizeF box(DamageTrack::kSide, DamageTrack::kSide);
    EXPECT_EQ(device.outlinedSquares(box), damage);
    EXPECT_EQ(device.images, 0);
    ASSERT_FALSE(device.texts.empty());
    for (const PaintRecorder::Text& text : device.texts)
        EXPECT_EQ(text.pen, QColor(Qt::black)) << text.text.toStdString();
    // The damage column starts after the class and points columns and ends at the printable area's edge.
    const double left = pagePixels(10) + 150 + 60;
    for (const PaintRecorder::Rect& r : device.rects) {
        if (r.pen.isValid() && r.rect.size() == box) {
            EXPECT_GE(r.rect.left(), left);
            EXPECT_LE(r.rect.right(), pagePixels(200));
            EXPECT_EQ(r.brush, QColor(Qt::white));
            EXPECT_EQ(r.pen, QColor(Qt::black));
        }
    }

    // Boxes of 9 pixels, 2 apart, in groups of five 5 apart: a group is 58 pixels wide, so 120 pixels hold
    // two groups a line (121 with the gap after them), 100 pixels one. Lines are 9 high, 2 apart.
    const struct
    {
        int boxes;
        double width;
        double height;
    } tracks[] = {{17, 120, 2 * 9 + 2}, {17, 100, 4 * 9 + 3 * 2}, {10, 120, 9}, {11, 120, 20}, {0, 120, 0}};
    for (const auto& t : tracks)
        EXPECT_EQ(DamageTrack::height(t.boxes, t.width), t.height) << t.boxes << " in " << t.width;
}

// A cell may take the columns to its right as well: a damage track beside a ship's name across the columns
// of the figures above it. Its boxes start at its first column and run on to its last.
TEST(PrintSheet, ACellSpanningColumnsTakesTheirWholeWidth)
{
    SheetDocument sheet(QStringLiteral("Patrol"), QStringLiteral("Fleet"));
    sheet.addTable({{QStringLiteral("Ships"), 40, Qt::AlignRight}, {QStringLiteral("Class"), 150},
        {QStringLiteral("Mass"), 60, Qt::AlignRight}, {QStringLiteral("Weapons"), 0}, {QStringLiteral("Cost"), 60}});
    sheet.addRow({{QStringLiteral("4")}, {QStringLiteral("Lancer\nEscort")}, {QStringLiteral("18")},
        {QStringLiteral("2 x A Battery")}, {QStringLiteral("123")}});
    // 120 boxes across the Mass and Weapons columns; a span past the last column stops at it.
    sheet.addRow({{}, {QStringLiteral("Lancer 1")}, SheetCell::boxes(120, 2), {QStringLiteral("x")}});
    sheet.addRow({{}, {QStringLiteral("Lancer 2")}, SheetCell::boxes(7, 9)});
    ASSERT_EQ(sheet.layOut(a4()), 1);
    PaintRecorder device;
    QPainter painter(&device);
    sheet.paintPage(painter, 0);
    painter.end();

    const QSizeF box(DamageTrack::kSide, DamageTrack::kSide);
    EXPECT_EQ(device.outlinedSquares(box), 127);
    const auto drawn = [&](const QString& text) {
        return std::find_if(
            device.texts.begin(), device.texts.end(), [&](const PaintRecorder::Text& t) { return t.text == text; });
    };
    ASSERT_NE(drawn(QStringLiteral("Lancer 2")), device.texts.end());
    const double secondRow = drawn(QStringLiteral("Lancer 2"))->at.y() - 12;
    // The Mass column starts 40 + 150 in; the first span ends at the Cost column, the second at the page's
    // edge.
    const double left = pagePixels(10) + 40 + 150;
    const double spanned = pagePixels(200) - 60 - left; // Mass and Weapons
    double firstTop = 1e9, firstBottom = 0, firstRight = 0, secondRight = 0;
    for (const PaintRecorder::Rect& r : device.rects) {
        if (!r.pen.isValid() || r.rect.size() != box)
            continue;
        EXPECT_GE(r.rect.left(), left);
        EXPECT_LE(r.rect.right(), pagePixels(200));
        if (r.rect.top() < secondRow) {
            firstTop = std::min(firstTop, r.rect.top());
            firstBottom = std::max(firstBottom, r.rect.bottom());
            firstRight = std::max(firstRight, r.rect.right());
        } else {
            secondRight = std::max(secondRight, r.rect.right());
        }
    }
    EXPECT_GT(firstRight, left + 60) << "the track runs on past the Mass column";
    EXPECT_LE(firstRight, left + spanned);
    EXPECT_GT(secondRight, left) << "seven boxes on one line";
    // The first track's 120 boxes stand as high as 120 boxes across both columns (less their padding).
    EXPECT_NEAR(firstBottom - firstTop, DamageTrack::height(120, spanned - 6), 0.01);
    // The text after the span goes into the Cost column; the class's two lines are both drawn.
    ASSERT_NE(drawn(QStringLiteral("x")), device.texts.end());
    EXPECT_GE(drawn(QStringLiteral("x"))->at.x(), pagePixels(200) - 60);
    ASSERT_NE(drawn(QStringLiteral("Escort")), device.texts.end());
    EXPECT_GT(drawn(QStringLiteral("Escort"))->at.y(), drawn(QStringLiteral("Lancer"))->at.y());
}
