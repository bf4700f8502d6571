/*
 * Compares two kinds of drawing with the same art painted directly: the starship picture, which
 * keeps its drawing between paints, and the program icon, which is drawn when first asked for.
 * Both must match pixel for pixel. The direct painting serves as the reference, so a change to the
 * art itself alters both sides and passes.
 */
#include "shell/windows/StarshipPicture.h"

#include "app/ToolWindows.h"
#include "shell/windows/Screenzr.h"
#include "support/RecordingMessageSink.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace zenthar::shell;
using namespace zenthar::ui;
using zenthar::app::createToolWindow;
using namespace zenthar::testing;

namespace {

// The scene painted straight onto an image of `size`, as the picture was painted before it kept its drawing.
QImage drawnDirectly(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintStarship(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

// Rendering goes through the widget's own paint event. The conversion matters because QImage never
// counts two images of these differing formats as equal, even when they look alike.
QImage shown(QWidget* picture)
{
    return picture->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TEST(StarshipPicture, TheKeptDrawingIsThePictureAsPaintedAndFollowsTheSize)
{
    RecordingMessageSink messages;
    PdfPagePrinter printer(QStringLiteral("unused.pdf"));
    TZRScreen screen(messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &createToolWindow);
    screen.show();
    auto* picture = childNamed<QWidget>(&screen, "imgShip");
    // The size is fixed here because `expected` is reused below for a second picture resized to
    // 350 by 290.
    ASSERT_EQ(picture->size(), QSize(350, 290));

    const QImage expected = drawnDirectly(picture->size());
    EXPECT_EQ(shown(picture), expected); // drawn at the first paint
    EXPECT_EQ(shown(picture), expected); // copied from the kept drawing

    // Another size is drawn afresh, not stretched from the kept one.
    StarshipPicture small;
    small.resize(350, 290);
    EXPECT_EQ(shown(&small), expected);
    small.resize(120, 90);
    EXPECT_EQ(shown(&small), drawnDirectly(QSize(120, 90)));
}

TEST(StarshipPicture, TheProgramIconDrawnWhenFirstAskedIsTheIconDrawnAtOnce)
{
    const QIcon icon = programIcon();
    const QIcon drawn = drawnProgramIcon();
    EXPECT_EQ(drawn.availableSizes(),
        QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128), QSize(256, 256)}));
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        EXPECT_EQ(icon.availableSizes(mode), drawn.availableSizes(mode)) << mode;
        // 24 and 100 are not among the sizes the icon offers, so they compare how each icon picks
        // and scales a neighbouring size.
        for (const int side : {16, 24, 32, 48, 64, 100, 128, 256}) {
            const QSize size(side, side);
            EXPECT_EQ(icon.actualSize(size, mode), drawn.actualSize(size, mode)) << side;
            EXPECT_EQ(icon.pixmap(size, mode).toImage(), drawn.pixmap(size, mode).toImage()) << side << " " << mode;
            // At a ratio of 2.0 a side of 16 asks for 32 device pixels.
            EXPECT_EQ(icon.pixmap(size, 2.0, mode).toImage(), drawn.pixmap(size, 2.0, mode).toImage()) << side;
        }
    }
    // Painted into a rectangle, as a list or a button draws it.
    auto painted = [](const QIcon& which) {
        // The target is wider than tall and set off from the corner, so placement and alignment
        // are compared along with the pixels.
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        which.paint(&painter, QRect(2, 3, 36, 24));
        painter.end();
        return image;
    };
    EXPECT_EQ(painted(icon), painted(drawn));
    EXPECT_FALSE(icon.isNull());
}
