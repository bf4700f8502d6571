#include "shell/windows/StarshipPicture.h"

#include <algorithm>
#include <QGuiApplication>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>

namespace zenthar::shell {

namespace {

// The ship in a 100 x 60 box, nose to the right.
void paintShip(QPainter& p)
{
    // Engine glow behind the three nozzles.
    for (const qreal y : {18.0, 30.0, 42.0}) {
        QRadialGradient glow(QPointF(6, y), 10);
        glow.setColorAt(0, QColor(255, 255, 220));
        glow.setColorAt(0.4, QColor(120, 190, 255, 200));
        glow.setColorAt(1, QColor(40, 80, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(6, y), 10, 6);
    }

    QPainterPath hull;
    hull.moveTo(12, 12);
    hull.lineTo(62, 14);
    hull.lineTo(98, 30);
    hull.lineTo(62, 46);
    hull.lineTo(12, 48);
    hull.lineTo(16, 30);
    hull.closeSubpath();
    QLinearGradient metal(0, 12, 0, 48);
    metal.setColorAt(0, QColor(215, 222, 232));
    metal.setColorAt(0.5, QColor(140, 150, 168));
    metal.setColorAt(1, QColor(70, 78, 94));
    p.setPen(QPen(QColor(30, 34, 44), 0.8));
    p.setBrush(metal);
    p.drawPath(hull);

    // Wings above and below.
    QPainterPath wings;
    wings.moveTo(26, 13);
    wings.lineTo(40, 0);
    wings.lineTo(54, 0);
    wings.lineTo(50, 14);
    wings.moveTo(26, 47);
    wings.lineTo(40, 60);
    wings.lineTo(54, 60);
    wings.lineTo(50, 46);
    p.setBrush(QColor(110, 118, 136));
    p.drawPath(wings);

    // Nozzles, bridge and running lights.
    p.setBrush(QColor(50, 54, 66));
    for (const qreal y : {18.0, 30.0, 42.0})
        p.drawRoundedRect(QRectF(8, y - 4, 8, 8), 2, 2);
    QLinearGradient canopy(64, 24, 80, 36);
    canopy.setColorAt(0, QColor(180, 230, 255));
    canopy.setColorAt(1, QColor(20, 70, 140));
    p.setBrush(canopy);
    p.drawEllipse(QRectF(64, 25, 16, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 70, 60));
    p.drawEllipse(QPointF(47, 2), 1.6, 1.6);
    p.setBrush(QColor(80, 255, 120));
    p.drawEllipse(QPointF(47, 58), 1.6, 1.6);
    p.setPen(QPen(QColor(60, 66, 80), 0.6));
    p.drawLine(QPointF(24, 30), QPointF(86, 30));
}

// The scene at `size` for a screen of `ratio` device pixels to the pixel.
QImage drawnStarship(QSize size, qreal ratio)
{
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintStarship(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace

StarshipPicture::StarshipPicture(QWidget* parent)
    : QWidget(parent)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    // Where no thread can be started, the drawing is made when the first paint asks for it.
    m_firstDrawing = std::async(
        std::launch::async | std::launch::deferred, [size = sizeHint(), ratio] { return drawnStarship(size, ratio); });
}

void StarshipPicture::paintEvent(QPaintEvent*)
{
    if (m_firstDrawing.valid())
        m_drawn = m_firstDrawing.get();
    const qreal ratio = devicePixelRatioF();
    if (m_drawn.deviceIndependentSize() != QSizeF(size()) || m_drawn.devicePixelRatio() != ratio)
        m_drawn = drawnStarship(size(), ratio);
    QPainter painter(this); // clipped to the area to paint
    painter.drawImage(0, 0, m_drawn);
}

void paintStarship(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(rect.topLeft(), rect.bottomLeft());
    sky.setColorAt(0, QColor(6, 8, 28));
    sky.setColorAt(1, QColor(20, 12, 48));
    painter.fillRect(rect, sky);

    // A fixed scatter of stars (a small linear congruential sequence, so the sky is the same every time).
    std::uint32_t s = 20261222u;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1u << 24);
    };
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 140; ++i) {
        const QPointF at(rect.left() + next() * rect.width(), rect.top() + next() * rect.height());
        const double bright = next();
        painter.setBrush(QColor(255, 255, 255, int(80 + 175 * bright)));
        painter.drawEllipse(at, 0.4 + bright, 0.4 + bright);
    }

    // A planet in the lower left.
    const qreal r = rect.height() * 0.34;
    const QPointF centre(rect.left() + rect.width() * 0.16, rect.bottom() - r * 0.55);
    QRadialGradient planet(centre + QPointF(r * 0.35, -r * 0.35), r * 1.3);
    planet.setColorAt(0, QColor(120, 170, 210));
    planet.setColorAt(0.6, QColor(40, 80, 130));
    planet.setColorAt(1, QColor(8, 14, 30));
    painter.setBrush(planet);
    painter.drawEllipse(centre, r, r);

    const qreal scale = std::min(rect.width() / 100.0, rect.height() / 60.0) * 0.62;
    painter.translate(rect.center() + QPointF(-50 * scale * 0.8, -30 * scale * 1.15));
    painter.scale(scale, scale);
    painter.rotate(-8);
    paintShip(painter);
    painter.restore();
}

QImage programIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 100 x 100 square of night sky with rounded corners, the ship's 100 x 60 box 20 units down.
    painter.scale(size / 100.0, size / 100.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x0a, 0x0c, 0x22));
    painter.drawRoundedRect(QRectF(0, 0, 100, 100), 14, 14);
    painter.translate(2, 20);
    paintShip(painter);
    painter.end();
    return image;
}

QIcon drawnProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    return icon;
}

namespace {

// The program icon, drawn when something first asks for one of its pixmaps (a platform that shows no window
// icons never does) and then shared. Every question is answered by the drawn icon, as if it had been set.
class StarshipIconEngine : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, drawn().pixmap(rect.size(), ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return drawn().pixmap(size / scale, scale, mode, state);
    }

    void virtual_hook(int id, void* data) override
    {
        if (id == ScaledPixmapHook) {
            auto& argument = *static_cast<ScaledPixmapArgument*>(data);
            argument.pixmap = scaledPixmap(argument.size, argument.mode, argument.state, argument.scale);
        } else {
            QIconEngine::virtual_hook(id, data);
        }
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // Known without drawing: the pixmaps are all of the normal, off state.
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128), QSize(256, 256)};
    }

    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new StarshipIconEngine; }

private:
    static const QIcon& drawn()
    {
        // Kept for the life of the program (the pixmaps would otherwise outlive the application at exit).
        static const QIcon* const icon = new QIcon(drawnProgramIcon());
        return *icon;
    }
};

} // namespace

QIcon programIcon()
{
    return QIcon(new StarshipIconEngine);
}

} // namespace zenthar::shell
