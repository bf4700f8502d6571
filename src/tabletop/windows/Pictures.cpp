#include "tabletop/windows/Pictures.h"

#include "records/GameData.h"
#include "tabletop/Dice.h"
#include "tabletop/PictureFile.h"

#include <array>
#include <cmath>
#include <numbers>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace zenthar::tabletop {

namespace {

QFont pictureFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The hint makes Qt choose another sans serif face where the named font is not installed.
    font.setStyleHint(QFont::SansSerif);
    // Pixels rather than points, so the text keeps its proportion to the picture whatever the
    // screen's resolution.
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// Picture files are plain bitmaps without transparency, so every picture covers its whole rectangle.
QImage blank(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it must be filled before anything is painted on
    // it.
    image.fill(colour);
    return image;
}

// The white face of a die with a dark rim.
void paintBlankFace(QPainter& painter, QSize size)
{
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    painter.setBrush(Qt::white);
    // The pen is 2 wide and centred on the outline, so an inset of 1 puts the rim on the outermost
    // two pixels without cutting it off.
    painter.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
}

QImage numeralFace(unsigned value)
{
    QImage image = blank(kDieFaceSize, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintBlankFace(painter, kDieFaceSize);
    painter.setPen(Qt::black);
    // Two digits need a smaller font than one to fit the same face.
    painter.setFont(pictureFont(value < 10 ? 32 : 26));
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(value));
    return image;
}

QImage pipFace(unsigned value)
{
    // Pip positions on a 3 x 3 grid (column, row), as on a real die.
    using Pip = std::pair<int, int>;
    // The empty entry for 0 lets the value index the array directly. There is no range check here:
    // dieFacePicture passes 1 to 6 only.
    static const std::array<std::vector<Pip>, 7> kPips = {{
        {},
        {{1, 1}},
        {{0, 0}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
    }};
    QImage image = blank(kDieFaceSize, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBlankFace(painter, kDieFaceSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const double left = 11, top = 12;
    // Half the space between the margins, so that columns 0, 1 and 2 fall on the left margin, the
    // middle and the right margin; rows work likewise. The margins are doubles, so an odd size is
    // not rounded.
    const double stepX = (kDieFaceSize.width() - 2 * left) / 2, stepY = (kDieFaceSize.height() - 2 * top) / 2;
    const double radius = value == 1 ? 6.5 : 5;
    for (const auto& [column, row] : kPips[value])
        painter.drawEllipse(QPointF(left + column * stepX, top + row * stepY), radius, radius);
    return image;
}

QColor chitColour(ChitColour colour)
{
    switch (colour) {
    case ChitColour::Green:
        return QColor(0x20, 0xd0, 0x20);
    case ChitColour::Red:
        return QColor(0xff, 0x30, 0x30);
    case ChitColour::Yellow:
        return QColor(0xff, 0xe0, 0x10);
    case ChitColour::Special:
        // Leaves the switch for the light grey below, which also serves a value outside the enum.
        break;
    }
    return QColor(0xe8, 0xe8, 0xe8);
}

// A chit is a black counter with a rim in its colour.
void paintBlankChit(QPainter& painter, QColor rim)
{
    // The 3-wide pen centred 2.5 from the edge covers 1 to 4, leaving a pixel of background
    // outside the rim. The black itself comes from the image, which the caller must have filled.
    painter.setPen(QPen(rim, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(2.5, 2.5, kChitSize.width() - 5, kChitSize.height() - 5), 6, 6);
}

void paintWord(QPainter& painter, const QRectF& rect, const QString& word, QColor colour, int pixelSize)
{
    painter.setPen(colour);
    painter.setFont(pictureFont(pixelSize));
    painter.drawText(rect, Qt::AlignCenter, word);
}

// An explosion: a star with uneven points, above the word.
void paintBoom(QPainter& painter)
{
    QPolygonF burst;
    // The centre and the word's box are written out for a picture 57 wide, while the rim follows
    // kChitSize; a change of that size means changing these too.
    const QPointF centre(28.5, 23);
    const int points = 10;
    // Twenty corners, 18 degrees apart, start straight up because y grows downwards. Odd corners
    // are the notches at 7.5; even ones are tips that alternate between 17 and 13.5, so i = 0, 1,
    // 2, 3, 4 gives 17, 7.5, 13.5, 7.5, 17. The tip pointing down (i = 10) is a short one and ends
    // at y = 36.5, clear of the word's box at 39.
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = i * std::numbers::pi / points - std::numbers::pi / 2;
        const double radius = i % 2 == 0 ? (i % 4 == 0 ? 17 : 13.5) : 7.5;
        burst << centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
    }
    painter.setPen(QPen(QColor(0xff, 0x60, 0x00), 1.5));
    painter.setBrush(QColor(0xff, 0xc8, 0x20));
    painter.drawPolygon(burst);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 4, 4);
    paintWord(painter, QRectF(0, 39, 57, 14), QStringLiteral("BOOM"), QColor(0xff, 0xc8, 0x20), 11);
}

// A road wheel with its spokes, above the word.
void paintMobility(QPainter& painter)
{
    const QPointF centre(28.5, 23);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 14, 14);
    painter.setPen(QPen(Qt::white, 2));
    for (int i = 0; i < 6; ++i) {
        const double angle = i * std::numbers::pi / 3;
        // The 3-wide rim covers radii 12.5 to 15.5, so a spoke of 13 ends within it, with no gap
        // and nothing sticking out.
        painter.drawLine(centre, centre + QPointF(std::cos(angle) * 13, std::sin(angle) * 13));
    }
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 3.5, 3.5);
    paintWord(painter, QRectF(0, 39, 57, 14), QStringLiteral("MOBILITY"), Qt::white, 9);
}

// A system knocked out: the power symbol, the system's letter and the words.
void paintSystemDown(QPainter& painter, QChar letter)
{
    paintWord(painter, QRectF(0, 5, 57, 12), QStringLiteral("SYSTEM"), Qt::white, 9);
    const QPointF centre(19, 29);
    painter.setPen(QPen(QColor(0xff, 0x50, 0x50), 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // An open ring, gap at the top, crossed by the bar.
    painter.drawArc(QRectF(centre.x() - 9, centre.y() - 9, 18, 18), 120 * 16, 300 * 16);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc runs from 120 through 300 degrees to 420, which is 60, so the gap lies between 60 and
    // 120 and this upright bar passes through its middle.
    painter.drawLine(centre + QPointF(0, -11), centre + QPointF(0, -1));
    paintWord(painter, QRectF(29, 15, 24, 28), QString(letter), Qt::white, 24);
    paintWord(painter, QRectF(0, 40, 57, 12), QStringLiteral("DOWN"), Qt::white, 9);
}

} // namespace

QPixmap loadPictureFile(
    const std::string& fileName, const std::string& programDataFolder, records::FileSystem& fileSystem)
{
    const std::string found = records::findGameDataFile(fileName, programDataFolder, fileSystem);
    QImage image;
    // load returns false for a missing file and for one it cannot decode, so both end in the same
    // exception.
    if (!image.load(QFile::decodeName(found.c_str())))
        throw PictureFileError(fileName);
    return QPixmap::fromImage(image);
}

void showPicture(QLabel* label, const QPixmap& picture)
{
    const QSize room = label->contentsRect().size();
    // Pictures are shrunk but not enlarged: 100 x 50 in a room of 50 x 50 becomes 50 x 25, while a
    // smaller picture keeps its size.
    if (picture.width() > room.width() || picture.height() > room.height())
        label->setPixmap(picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        label->setPixmap(picture);
}

QImage dieFacePicture(unsigned value)
{
    // This test keeps pipFace within its table; 0 and values above 6 are painted as numerals.
    return value >= 1 && value <= 6 ? pipFace(value) : numeralFace(value);
}

QImage builtInDieFace()
{
    // Calls numeralFace directly, because dieFacePicture(1) would paint a single pip instead of
    // the digit.
    return numeralFace(1);
}

QImage chitPicture(const ChitKind& chit)
{
    QImage image = blank(kChitSize, Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor colour = chitColour(chit.colour);
    paintBlankChit(painter, colour);
    switch (chit.kind) {
    case 1:
        paintBoom(painter);
        break;
    case 2:
        paintMobility(painter);
        break;
    case 3:
        paintSystemDown(painter, QLatin1Char('F'));
        break;
    case 4:
        paintSystemDown(painter, QLatin1Char('T'));
        break;
    // Every other kind shows its value, in the same colour as the rim.
    default:
        paintWord(painter, QRectF(0, 0, 57, 57), QString::number(chit.value), colour, 38);
        break;
    }
    return image;
}

const ChitKind& builtInChitKind()
{
    constexpr const ChitKind& green0 = kChitKinds[4];
    static_assert(green0.colour == ChitColour::Green && green0.value == 0);
    return green0;
}

QImage builtInChit()
{
    return chitPicture(builtInChitKind());
}

std::vector<std::pair<std::string, QImage>> samplePictures()
{
    std::vector<std::pair<std::string, QImage>> pictures;
    // kMaxSides is included, so the faces run from 1 to 20: pips up to 6, numerals from 7.
    for (unsigned value = 1; value <= kMaxSides; ++value)
        pictures.emplace_back(dieFaceFileName(value), dieFacePicture(value));
    for (const ChitKind& chit : kChitKinds)
        pictures.emplace_back(chit.picture, chitPicture(chit));
    return pictures;
}

} // namespace zenthar::tabletop
