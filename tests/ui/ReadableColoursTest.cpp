#include "ui/ReadableColours.h"

#include <gtest/gtest.h>

using namespace zenthar::ui;

TEST(ReadableColours, LightBackgroundsKeepTheDesignedColoursAndDarkOnesGetLighterHues)
{
    const QColor designed[] = {QColor(Qt::blue), QColor(Qt::red), QColor(0, 0, 0x80), QColor(0x80, 0, 0),
        QColor(Qt::black), QColor(0, 0x80, 0)};
    // A light grey desktop, white paper, and the dark windows of common dark schemes.
    for (const QColor& background : {QColor(0xef, 0xef, 0xef), QColor(Qt::white)}) {
        for (const QColor& colour : designed)
            EXPECT_EQ(readableOn(colour, background), colour) << colour.name().toStdString();
    }
    for (const QColor& background : {QColor(0x31, 0x36, 0x3b), QColor(0x2a, 0x2a, 0x2a), QColor(0x12, 0x12, 0x12)}) {
        for (const QColor& colour : designed) {
            const QColor shown = readableOn(colour, background);
            SCOPED_TRACE(colour.name().toStdString() + " on " + background.name().toStdString());
            EXPECT_GE(contrastRatio(shown, background), 4.5);
            EXPECT_GE(shown.toHsl().lightness(), colour.toHsl().lightness())
                << "lighter, or as designed where that reads";
            if (colour.toHsl().hslSaturation() > 0) {
                EXPECT_NEAR(shown.toHsl().hslHue(), colour.toHsl().hslHue(), 2) << "the same hue";
            }
        }
    }
    // The measure itself: black on white is 21:1, a colour on itself 1:1.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::blue, Qt::blue), 1.0, 0.01);
}
