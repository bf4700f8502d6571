#include "ui/Fonts.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

using namespace zenthar::ui;

namespace {

// Arial's letters have Helvetica's widths, in thousandths of the em: regular T 611, E 667, R 722, A 667,
// K 667, I 278, space 278, m 833, i 222, digits 556; bold and bold italic T 611, E 667, R 722, A 722, K 722,
// I 278, space 278, m 889, i 278, digits 556. At 1000 pixels to the em a text is as many pixels wide.
struct ArialWidth
{
    bool bold;
    bool italic;
    const char* text;
    double width;
};

constexpr ArialWidth kArialWidths[] = {
    {false, false, "TERRAK II", 611 + 667 + 722 + 722 + 667 + 667 + 278 + 278 + 278},
    {false, false, "mi 1024", 833 + 222 + 278 + 4 * 556},
    {true, false, "TERRAK II", 611 + 667 + 722 + 722 + 722 + 722 + 278 + 278 + 278},
    {true, false, "mi 1024", 889 + 278 + 278 + 4 * 556},
    {true, true, "TERRAK II", 611 + 667 + 722 + 722 + 722 + 722 + 278 + 278 + 278},
    {true, true, "mi 1024", 889 + 278 + 278 + 4 * 556},
};

QFont arialAtOneThousandPixels(bool bold, bool italic)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(1000);
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(false);
    return font;
}

} // namespace

// The data card is laid out for Arial: every face it uses must be drawn with Arial's widths on any
// machine, which on one without Arial (the tests see only DejaVu) means the faces compiled in.
TEST(Fonts, ArialIsDrawnWithArialsWidthsInEveryFaceTheCardUses)
{
    for (const ArialWidth& row : kArialWidths) {
        SCOPED_TRACE(testing::Message() << row.text << (row.bold ? " bold" : "") << (row.italic ? " italic" : ""));
        const QFont font = arialAtOneThousandPixels(row.bold, row.italic);
        const QFontInfo face(font);
        EXPECT_EQ(face.bold(), row.bold);
        EXPECT_EQ(face.italic(), row.italic);
        const QString family = face.family();
        EXPECT_TRUE(family == QStringLiteral("Arial") || family == kArialStandIn) << family.toStdString();
        EXPECT_NEAR(QFontMetricsF(font).horizontalAdvance(QString::fromLatin1(row.text)), row.width, 2.0);
    }
}

TEST(Fonts, TheWindowsKeepThePlatformsDefaultFont)
{
    ASSERT_TRUE(provideArial());
    const QFont platform = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    EXPECT_EQ(QApplication::font().family(), platform.family());
    EXPECT_NE(QFontInfo(QApplication::font()).family(), kArialStandIn);
}

TEST(Fonts, ARealArialIsLeftAloneAndTheStandInIsMappedOnce)
{
    const QStringList before = QFont::substitutes(QStringLiteral("Arial"));
    QFont::removeSubstitutions(QStringLiteral("Arial"));

    EXPECT_TRUE(provideArial({QStringLiteral("DejaVu Sans"), QStringLiteral("arial")}));
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("Arial")).isEmpty()) << "a machine's Arial is its own";

    EXPECT_TRUE(provideArial({QStringLiteral("DejaVu Sans")}));
    EXPECT_TRUE(provideArial({QStringLiteral("DejaVu Sans")}));
    const QStringList substitutes = QFont::substitutes(QStringLiteral("Arial"));
    ASSERT_EQ(substitutes.size(), 1);
    EXPECT_EQ(substitutes.front().compare(kArialStandIn, Qt::CaseInsensitive), 0) << substitutes.front().toStdString();

    QFont::removeSubstitutions(QStringLiteral("Arial"));
    QFont::insertSubstitutions(QStringLiteral("Arial"), before);
}
