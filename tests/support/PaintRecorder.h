#pragma once

#include "ui/PagePrinter.h"

#include <memory>
#include <QColor>
#include <QPaintDevice>
#include <QRectF>
#include <QString>
#include <vector>

namespace zenthar::testing {

/// A paint device that keeps what is painted on it instead of pixels: the rectangles drawn (where, in the
/// device's units after the painter's transform, with the brush that filled them and the pen that outlined
/// them), the texts, and how many images and paths. A printout painted on it shows what it draws through
/// the painting seam, item by item. 96 dots to the inch, as page pixels are.
class PaintRecorder : public QPaintDevice
{
public:
    struct Rect
    {
        QRectF rect;
        QColor brush; // invalid: not filled
        QColor pen; // invalid: not outlined
    };
    struct Text
    {
        QString text;
        QColor pen;
        QPointF at;
    };

    explicit PaintRecorder(QSize size = {1200, 1200});
    ~PaintRecorder() override;

    QPaintEngine* paintEngine() const override;

    std::vector<Rect> rects;
    std::vector<Text> texts;
    int images = 0;
    int paths = 0;

    /// The rectangles outlined, not filled, of `size` (within a hundredth).
    int outlinedSquares(QSizeF size) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<QPaintEngine> m_engine;
};

/// A printer that paints printouts onto a PaintRecorder instead of paper, through the painting seam: each
/// part of a printout laid out on A4 (turned as the part wants it) inside margins of 10 mm, then every page
/// painted, one after another, onto `device`, as the program's printer paints them.
class PaintingPrinter : public ui::PagePrinter
{
public:
    ui::PrintOutcome print(QWidget* parent, ui::PrintDocument& document) override;

    PaintRecorder device {{1200, 1200}};
    int pages = 0; // of every printout printed
    int printouts = 0;
    QString lastTitle;
    std::vector<ui::PageArea> areas; // where each part of the last printout was laid out
};

} // namespace zenthar::testing
