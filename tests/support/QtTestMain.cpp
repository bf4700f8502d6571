#include "ui/Accessibility.h"
#include "ui/Fonts.h"
#include "ui/Typing.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <QApplication>
#include <QScreen>
#include <QStyle>

namespace {

// What a window test may depend on is the same on every machine and every desktop: the fonts the project
// installs or bundles, 96 logical dots to the inch, one window pixel to one device pixel, and the Fusion
// style. Environment variables must be set before the QApplication reads them.
void pinTheDesktop()
{
    // Without a platform chosen, the offscreen one: a window test never opens a real window (this also
    // covers the test discovery run, which CTest starts without the tests' environment).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the fonts of the packages scripts/deps.sh installs, unless a run asks for another set.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", ZENTHAR_TEST_FONTCONFIG);
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

bool pinned()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->logicalDotsPerInchX() != 96 || screen->logicalDotsPerInchY() != 96
        || screen->devicePixelRatio() != 1.0) {
        std::fprintf(stderr, "The window tests need a screen of 96 logical dots to the inch at one device "
                             "pixel per pixel.\n");
        return false;
    }
    if (!QApplication::setStyle(QStringLiteral("Fusion"))) {
        std::fprintf(stderr, "The window tests need Qt's Fusion style.\n");
        return false;
    }
    if (!zenthar::ui::provideArial()) {
        std::fprintf(stderr, "The faces that stand in for Arial could not be loaded.\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    pinTheDesktop();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    zenthar::ui::keepCommandKeysFromTyping(app);
    if (!pinned())
        return 1;
    // As the program does: the accessibility interfaces the tests read are the ones a screen reader gets.
    zenthar::ui::installAccessibleInterfaces();
    return RUN_ALL_TESTS();
}
