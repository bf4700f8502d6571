#pragma once

#include <functional>
#include <memory>
#include <QImage>
#include <QString>
#include <utility>

class QPrinter;
class QWidget;

namespace zenthar::ui {

class MessageSink;

/// What became of a page sent to a printer.
enum class PrintOutcome
{
    Printed,
    Cancelled, // the user chose not to print it after all; nothing to report
    Failed, // reported to the user by the printer
};

/// Where printed pages go. A page is one image, printed without a dialog at its on-screen size: the
/// image's dots-per-metre say how large one of its pixels is on paper.
class PagePrinter
{
public:
    virtual ~PagePrinter() = default;
    /// Prints `image` alone on one page.
    virtual PrintOutcome printImage(QWidget* parent, const QImage& image) = 0;
};

/// An image of `widget` as the screen shows it, drawn at three times its size for a sharp page, carrying
/// the resolution at which window pixels are printed: 96 to the inch.
QImage imageForPrinting(QWidget* widget);

/// Draws `image` at the top left of the printable area of the page that `printer` starts, scaled from
/// the image's resolution to the printer's. Returns false when the printer cannot start a page.
bool printImageOn(QPrinter& printer, const QImage& image);

/// The default printer of the machine, printed to without a dialog. When the machine has none, the user is
/// offered to save the page as a PDF file instead; cancelling that prints nothing. A printer that cannot
/// start the page is reported through the message sink.
class DefaultPagePrinter : public PagePrinter
{
public:
    /// Asks where to save the page when there is no printer; an empty name means the user cancelled.
    using PdfFileChooser = std::function<QString(QWidget* parent)>;
    /// The machine's default printer, set up for a page, or null when the machine has none.
    using PrinterLookup = std::function<std::unique_ptr<QPrinter>()>;

    /// `choosePdfFile` defaults to a save-file dialog, `findDefaultPrinter` to the default printer that
    /// the system's print service names.
    explicit DefaultPagePrinter(
        MessageSink& messages, PdfFileChooser choosePdfFile = {}, PrinterLookup findDefaultPrinter = {});
    PrintOutcome printImage(QWidget* parent, const QImage& image) override;

private:
    MessageSink& m_messages;
    PdfFileChooser m_choosePdfFile;
    PrinterLookup m_findDefaultPrinter;
};

/// Prints into a PDF file (one file per page printed; each print replaces it).
class PdfPagePrinter : public PagePrinter
{
public:
    explicit PdfPagePrinter(QString fileName)
        : m_fileName(std::move(fileName))
    { }
    PrintOutcome printImage(QWidget* parent, const QImage& image) override;
    const QString& fileName() const { return m_fileName; }
    int pagesPrinted() const { return m_pages; }

private:
    QString m_fileName;
    int m_pages = 0;
};

} // namespace zenthar::ui
