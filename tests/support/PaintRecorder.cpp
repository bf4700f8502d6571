#include "support/PaintRecorder.h"

#include <cmath>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

namespace zenthar::testing {

namespace {

class RecordingEngine : public QPaintEngine
{
public:
    explicit RecordingEngine(PaintRecorder& recorder)
        : QPaintEngine(AllFeatures)
        , m_recorder(recorder)
    { }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            m_recorder.rects.push_back(
                {m_transform.mapRect(rects[i]), m_brush.style() == Qt::NoBrush ? QColor() : m_brush.color(),
                    m_pen.style() == Qt::NoPen ? QColor() : m_pen.color()});
        }
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        m_recorder.texts.push_back({item.text(), m_pen.color(), m_transform.map(at)});
    }
    void drawPath(const QPainterPath&) override { ++m_recorder.paths; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++m_recorder.paths; }
    void drawLines(const QLineF*, int) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++m_recorder.images; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        ++m_recorder.images;
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { ++m_recorder.images; }

private:
    PaintRecorder& m_recorder;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
};

} // namespace

PaintRecorder::PaintRecorder(QSize size)
    : m_size(size)
    , m_engine(std::make_unique<RecordingEngine>(*this))
{ }

PaintRecorder::~PaintRecorder() = default;

QPaintEngine* PaintRecorder::paintEngine() const
{
    return m_engine.get();
}

int PaintRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        return qRound(m_size.width() * 25.4 / 96);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / 96);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

int PaintRecorder::outlinedSquares(QSizeF size) const
{
    int count = 0;
    for (const Rect& r : rects) {
        if (r.pen.isValid() && std::abs(r.rect.width() - size.width()) < 0.01
            && std::abs(r.rect.height() - size.height()) < 0.01)
            ++count;
    }
    return count;
}

ui::PrintOutcome PaintingPrinter::print(QWidget*, ui::PrintDocument& document)
{
    areas.clear();
    QPainter painter(&device);
    for (ui::PrintDocument* part : document.parts()) {
        const bool sideways = part->orientation() == QPageLayout::Landscape;
        const QSizeF paper = sideways ? QSizeF(ui::pagePixels(297), ui::pagePixels(210))
                                      : QSizeF(ui::pagePixels(210), ui::pagePixels(297));
        const double margin = ui::pagePixels(10);
        const ui::PageArea area {
            paper, QRectF(margin, margin, paper.width() - 2 * margin, paper.height() - 2 * margin)};
        areas.push_back(area);
        const int partPages = std::max(part->layOut(area), 1);
        for (int page = 0; page < partPages; ++page) {
            painter.save();
            part->paintPage(painter, page);
            painter.restore();
        }
        pages += partPages;
    }
    ++printouts;
    lastTitle = document.title();
    return ui::PrintOutcome::Printed;
}

} // namespace zenthar::testing
