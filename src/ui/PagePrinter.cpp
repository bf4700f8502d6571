#include "ui/PagePrinter.h"

#include "ui/MessageSink.h"

#include <algorithm>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QWidget>

namespace zenthar::ui {

namespace {
constexpr double kMetresPerInch = 0.0254;
constexpr double kMillimetresPerInch = 25.4;
constexpr int kOversampling = 3;
} // namespace

double pagePixels(double millimetres)
{
    return millimetres * kPagePixelsPerInch / kMillimetresPerInch;
}

double millimetres(double pagePixels)
{
    return pagePixels * kMillimetresPerInch / kPagePixelsPerInch;
}

ImagePage::ImagePage(QImage image, QString title, QString fallbackTitle)
    : m_image(std::move(image))
    , m_title(std::move(title))
    , m_fallbackTitle(std::move(fallbackTitle))
{ }

QPageLayout::Orientation ImagePage::orientation() const
{
    const QSizeF size = m_image.deviceIndependentSize();
    return size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

int ImagePage::layOut(const PageArea& page)
{
    m_at = page.printable.topLeft();
    return 1;
}

void ImagePage::paintPage(QPainter& painter, int)
{
    const double imageDpiX
        = m_image.dotsPerMeterX() > 0 ? m_image.dotsPerMeterX() * kMetresPerInch : kPagePixelsPerInch;
    const double imageDpiY
        = m_image.dotsPerMeterY() > 0 ? m_image.dotsPerMeterY() * kMetresPerInch : kPagePixelsPerInch;
    const QSizeF logical = m_image.deviceIndependentSize();
    const QRectF target(m_at,
        QSizeF(logical.width() * kPagePixelsPerInch / imageDpiX, logical.height() * kPagePixelsPerInch / imageDpiY));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
}

QImage imageForPrinting(QWidget* widget)
{
    QImage image(widget->size() * kOversampling, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kOversampling);
    image.fill(Qt::white);
    widget->render(&image);
    // The logical pixels of the image are window pixels; record their printed size.
    const int dotsPerMetre = qRound(kPagePixelsPerInch / kMetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

QString safeFileName(const QString& title, const QString& fallback)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        if (c.category() == QChar::Other_Control)
            continue;
        // Separators of paths on any platform, and what Windows refuses in a name.
        if (QStringView(u"/\\:*?\"<>|").contains(c))
            name += QLatin1Char('_');
        else
            name += c;
    }
    // A leading dot hides the file; Windows drops trailing dots and spaces, which would change the name.
    qsizetype first = 0;
    while (first < name.size() && (name[first] == QLatin1Char('.') || name[first].isSpace()))
        ++first;
    qsizetype end = name.size();
    while (end > first && (name[end - 1] == QLatin1Char('.') || name[end - 1].isSpace()))
        --end;
    name = name.mid(first, end - first);
    if (name.isEmpty())
        name = fallback;
    // Windows keeps these names for its devices, whatever extension follows.
    static const QRegularExpression reserved(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"), QRegularExpression::CaseInsensitiveOption);
    if (reserved.match(name).hasMatch())
        name.prepend(QLatin1Char('_'));
    return name;
}

QString pdfFileNameFor(const QString& title, const QString& fallback)
{
    return safeFileName(title, fallback) + QStringLiteral(".pdf");
}

PrintSequence::PrintSequence(QString title, QString fallbackTitle)
    : m_title(std::move(title))
    , m_fallbackTitle(std::move(fallbackTitle))
{ }

void PrintSequence::append(std::unique_ptr<PrintDocument> part)
{
    m_parts.push_back(std::move(part));
}

QPageLayout::Orientation PrintSequence::orientation() const
{
    return m_parts.empty() ? QPageLayout::Portrait : m_parts.front()->orientation();
}

QMarginsF PrintSequence::minimumMargins() const
{
    return m_parts.empty() ? PrintDocument::minimumMargins() : m_parts.front()->minimumMargins();
}

int PrintSequence::layOut(const PageArea& page)
{
    m_pages.clear();
    int pages = 0;
    for (const auto& part : m_parts) {
        m_pages.push_back(std::max(part->layOut(page), 1));
        pages += m_pages.back();
    }
    return std::max(pages, 1);
}

void PrintSequence::paintPage(QPainter& painter, int index)
{
    for (std::size_t k = 0; k < m_pages.size(); ++k) {
        if (index < m_pages[k]) {
            m_parts[k]->paintPage(painter, index);
            return;
        }
        index -= m_pages[k];
    }
}

std::vector<PrintDocument*> PrintSequence::parts()
{
    std::vector<PrintDocument*> parts;
    for (const auto& part : m_parts) {
        for (PrintDocument* inner : part->parts())
            parts.push_back(inner);
    }
    return parts;
}

namespace {

// The paper of `base` used the way `part` wants it, inside the larger of the part's margins and the edges
// the printer cannot print near.
QPageLayout layoutFor(QPageLayout layout, const PrintDocument& part)
{
    layout.setOrientation(part.orientation());
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    const QMarginsF wanted = part.minimumMargins();
    const QMarginsF margins(std::max(least.left(), wanted.left()), std::max(least.top(), wanted.top()),
        std::max(least.right(), wanted.right()), std::max(least.bottom(), wanted.bottom()));
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(margins);
    return layout;
}

// The paper and the part of it inside the margins as `printer` has them now, in page pixels.
PageArea areaOf(const QPrinter& printer)
{
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    const QMarginsF used = printer.pageLayout().margins(QPageLayout::Millimeter);
    PageArea area;
    area.paper = QSizeF(pagePixels(paper.width()), pagePixels(paper.height()));
    area.printable = QRectF(QPointF(pagePixels(used.left()), pagePixels(used.top())),
        QPointF(pagePixels(paper.width() - used.right()), pagePixels(paper.height() - used.bottom())));
    return area;
}

} // namespace

bool printDocumentOn(QPrinter& printer, PrintDocument& document, int* printed)
{
    printer.setDocName(document.title());
    printer.setCreator(QStringLiteral("Zenthar"));
    const QPageLayout base = printer.pageLayout();
    std::vector<PrintDocument*> parts = document.parts();
    if (parts.empty())
        parts.push_back(&document);

    QPainter painter;
    int pages = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        PrintDocument& part = *parts[k];
        // A part's paper is set before its first page is started. A printer that cannot turn the paper
        // within a job keeps it as it is, and the part is laid out on the paper it has.
        printer.setPageLayout(layoutFor(base, part));
        // Painted from the corner of the paper; the part keeps to the margins itself.
        printer.setFullPage(true);
        const int partPages = std::max(part.layOut(areaOf(printer)), 1);
        if (k == 0 && !painter.begin(&printer))
            return false;
        const double scaleX = printer.logicalDpiX() / kPagePixelsPerInch;
        const double scaleY = printer.logicalDpiY() / kPagePixelsPerInch;
        for (int page = 0; page < partPages; ++page) {
            if (pages > 0 && !printer.newPage()) {
                painter.end();
                return false;
            }
            painter.save();
            painter.resetTransform();
            painter.scale(scaleX, scaleY);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::NoBrush);
            QFont font(QApplication::font());
            font.setPixelSize(12);
            painter.setFont(font);
            part.paintPage(painter, page);
            painter.restore();
            ++pages;
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return false;
    if (printed)
        *printed = pages;
    return true;
}

WindowsAsTheyWere::WindowsAsTheyWere()
    : m_active(QApplication::activeWindow())
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            m_shown.push_back({window, window->windowState()});
    }
}

void WindowsAsTheyWere::keepAsTheyAre()
{
    m_shown.clear();
    m_active = nullptr;
}

WindowsAsTheyWere::~WindowsAsTheyWere()
{
    for (const Shown& shown : m_shown) {
        QWidget* window = shown.window.data();
        if (!window)
            continue;
        const bool wasMinimised = shown.state.testFlag(Qt::WindowMinimized);
        if (!window->isVisible())
            continue; // closed meanwhile, by the user or the printout's own window: not ours to show again
        if (window->isMinimized() && !wasMinimised)
            window->setWindowState(shown.state);
    }
    if (m_active && m_active->isVisible() && !m_active->isMinimized() && QApplication::activeWindow() != m_active) {
        m_active->raise();
        m_active->activateWindow();
    }
}

DefaultPagePrinter::DefaultPagePrinter(
    MessageSink& messages, PdfFileChooser choosePdfFile, PrinterLookup findDefaultPrinter)
    : m_messages(messages)
    , m_choosePdfFile(std::move(choosePdfFile))
    , m_findDefaultPrinter(std::move(findDefaultPrinter))
{
    if (!m_choosePdfFile) {
        m_choosePdfFile = [](QWidget* parent, const QString& suggested) {
            QFileDialog dialog(parent, QStringLiteral("No printer found - save the printout as a PDF file"));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setNameFilter(QStringLiteral("PDF files (*.pdf)"));
            dialog.setDefaultSuffix(QStringLiteral("pdf"));
            // The printer asks before an existing file is replaced, once.
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            dialog.setDirectory(QFileInfo(suggested).absolutePath());
            dialog.selectFile(QFileInfo(suggested).fileName());
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return QString();
            return dialog.selectedFiles().constFirst();
        };
    }
    if (!m_findDefaultPrinter) {
        // A default QPrinter claims to be valid even where there is no printer at all; only the print
        // service's list tells.
        m_findDefaultPrinter = []() -> std::unique_ptr<QPrinter> {
            const QPrinterInfo info = QPrinterInfo::defaultPrinter();
            if (info.isNull())
                return nullptr;
            auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            // A printer starts on the paper of the program's locale where it has that size; the paper it
            // is set up for is the one in it.
            const QPageSize paper = info.defaultPageSize();
            if (paper.isValid())
                printer->setPageSize(paper);
            return printer;
        };
    }
}

QString DefaultPagePrinter::choosePdfFile(QWidget* parent, const QString& suggested)
{
    for (;;) {
        const QString chosen = m_choosePdfFile(parent, suggested);
        if (chosen.isEmpty() || !QFileInfo::exists(chosen))
            return chosen;
        const Answer answer = m_messages.ask(
            parent, QStringLiteral("%1 already exists. Replace it?").arg(QFileInfo(chosen).fileName()));
        if (answer == Answer::Yes)
            return chosen;
        if (answer == Answer::Cancel)
            return {};
        // No: another name.
    }
}

PrintOutcome DefaultPagePrinter::print(QWidget* parent, PrintDocument& document)
{
    const WindowsAsTheyWere windows;
    std::unique_ptr<QPrinter> printer = m_findDefaultPrinter();
    if (!printer) {
        const QString suggested
            = QDir::current().absoluteFilePath(pdfFileNameFor(document.title(), document.fallbackTitle()));
        const QString fileName = choosePdfFile(parent, suggested);
        if (fileName.isEmpty())
            return PrintOutcome::Cancelled;
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(fileName);
        const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
        printer->setPageSize(QPageSize(us ? QPageSize::Letter : QPageSize::A4));
    }
    if (!printDocumentOn(*printer, document)) {
        m_messages.error(parent, QStringLiteral("The page could not be printed."));
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

PrintOutcome PdfPagePrinter::print(QWidget*, PrintDocument& document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_fileName);
    printer.setPageSize(m_paper);
    int pages = 0;
    if (!printDocumentOn(printer, document, &pages))
        return PrintOutcome::Failed;
    m_pages += pages;
    m_lastTitle = document.title();
    return PrintOutcome::Printed;
}

} // namespace zenthar::ui
