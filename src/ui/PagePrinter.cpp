#include "ui/PagePrinter.h"

#include "ui/MessageSink.h"

#include <QFileDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace zenthar::ui {

namespace {
constexpr double kMetresPerInch = 0.0254;
constexpr int kOversampling = 3;
// A window's pixels are printed at 96 to the inch on every platform, so a page has the same size wherever
// it is printed (a data card's frame of 441 x 321 pixels is about 4.6 x 3.3 inches). macOS counts 72
// logical pixels to the inch and would print everything a third larger.
constexpr double kWindowPixelsPerInch = 96.0;
} // namespace

QImage imageForPrinting(QWidget* widget)
{
    QImage image(widget->size() * kOversampling, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kOversampling);
    image.fill(Qt::white);
    widget->render(&image);
    // The logical pixels of the image are window pixels; record their printed size.
    const int dotsPerMetre = qRound(kWindowPixelsPerInch / kMetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

bool printImageOn(QPrinter& printer, const QImage& image)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double imageDpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * kMetresPerInch : kWindowPixelsPerInch;
    const double imageDpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * kMetresPerInch : kWindowPixelsPerInch;
    const QSizeF logical = image.deviceIndependentSize();
    const QRectF target(0, 0, logical.width() * printer.logicalDpiX() / imageDpiX,
        logical.height() * printer.logicalDpiY() / imageDpiY);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    return painter.end();
}

DefaultPagePrinter::DefaultPagePrinter(
    MessageSink& messages, PdfFileChooser choosePdfFile, PrinterLookup findDefaultPrinter)
    : m_messages(messages)
    , m_choosePdfFile(std::move(choosePdfFile))
    , m_findDefaultPrinter(std::move(findDefaultPrinter))
{
    if (!m_choosePdfFile) {
        m_choosePdfFile = [](QWidget* parent) {
            return QFileDialog::getSaveFileName(parent,
                QStringLiteral("No printer found - save the page as a PDF file"), QStringLiteral("page.pdf"),
                QStringLiteral("PDF files (*.pdf)"));
        };
    }
    if (!m_findDefaultPrinter) {
        // A default QPrinter claims to be valid even where there is no printer at all; only the print
        // service's list tells.
        m_findDefaultPrinter = []() -> std::unique_ptr<QPrinter> {
            const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
            if (printer.isNull())
                return nullptr;
            return std::make_unique<QPrinter>(printer, QPrinter::HighResolution);
        };
    }
}

PrintOutcome DefaultPagePrinter::printImage(QWidget* parent, const QImage& image)
{
    std::unique_ptr<QPrinter> printer = m_findDefaultPrinter();
    if (!printer) {
        const QString fileName = m_choosePdfFile(parent);
        if (fileName.isEmpty())
            return PrintOutcome::Cancelled;
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(fileName);
    }
    if (!printImageOn(*printer, image)) {
        m_messages.error(parent, QStringLiteral("The page could not be printed."));
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

PrintOutcome PdfPagePrinter::printImage(QWidget*, const QImage& image)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_fileName);
    if (!printImageOn(printer, image))
        return PrintOutcome::Failed;
    ++m_pages;
    return PrintOutcome::Printed;
}

} // namespace zenthar::ui
