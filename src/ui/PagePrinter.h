#pragma once

#include <functional>
#include <memory>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace zenthar::ui {

class MessageSink;

/// What became of a printout sent to a printer.
enum class PrintOutcome
{
    Printed,
    Cancelled, // the user chose not to print it after all; nothing to report
    Failed, // reported to the user by the printer
};

/// Window pixels to the inch: the unit in which every printout is laid out and painted, on every platform,
/// so that a page has the same size wherever it is printed (a data card's frame of 441 x 321 pixels is about
/// 4.6 x 3.3 inches). macOS counts 72 logical pixels to the inch and would print everything a third larger.
inline constexpr double kPagePixelsPerInch = 96.0;

/// Millimetres as page pixels, and back.
double pagePixels(double millimetres);
double millimetres(double pagePixels);

/// The paper a printout is printed on, in page pixels (kPagePixelsPerInch), from the top left corner of the
/// paper: the whole sheet, and the part of it inside the margins, where the printout may draw.
struct PageArea
{
    QSizeF paper;
    QRectF printable;
};

/// A printout: one or more pages, each painted with QPainter calls (text, lines, rectangles), so that it
/// stays sharp at any printer's resolution and its text can be found and copied in a PDF.
class PrintDocument
{
public:
    virtual ~PrintDocument() = default;

    /// The name the printout goes by: the print job's name, the PDF file's title, and (cleaned by
    /// pdfFileNameFor) the name of the PDF file offered for it.
    virtual QString title() const = 0;
    /// The name of the PDF file offered when the title, cleaned, leaves nothing.
    virtual QString fallbackTitle() const { return QStringLiteral("Printout"); }
    /// Which way up the paper is used.
    virtual QPageLayout::Orientation orientation() const { return QPageLayout::Portrait; }
    /// The least margins the printout wants, in millimetres; where the printer cannot print as near the
    /// edge of the paper, its own margins are used instead.
    virtual QMarginsF minimumMargins() const { return {10, 10, 10, 10}; }

    /// Lays the printout out on pages of `page` and returns how many it takes, at least one. Called once
    /// per print, before the first paintPage.
    virtual int layOut(const PageArea& page) = 0;
    /// Paints page `index` (0 for the first) of the last layout. The painter's units are page pixels from
    /// the top left corner of the paper, and it starts with a pen, a brush and a font of its own, never the
    /// desktop's palette. Fonts are sized in pixels (QFont::setPixelSize): a size in points would be
    /// counted at the printer's resolution.
    virtual void paintPage(QPainter& painter, int index) = 0;

    /// The printouts this one is printed as, one after another in one job: each on the paper turned its own
    /// way, inside its own margins, laid out and painted on its own. A printout of one kind is its only part.
    virtual std::vector<PrintDocument*> parts() { return {this}; }
};

/// Printouts printed one after another as one, under one title: one print job, one PDF file (a ground force's
/// sheet upright, then its vehicles' cards on pages turned sideways). Laid out and painted through
/// layOut and paintPage, every part takes the one paper it is given, its pages after the pages before.
class PrintSequence : public PrintDocument
{
public:
    PrintSequence(QString title, QString fallbackTitle);

    /// Adds `part` after the parts there are; the sequence takes ownership.
    void append(std::unique_ptr<PrintDocument> part);

    QString title() const override { return m_title; }
    QString fallbackTitle() const override { return m_fallbackTitle; }
    /// The first part's.
    QPageLayout::Orientation orientation() const override;
    /// The first part's.
    QMarginsF minimumMargins() const override;
    int layOut(const PageArea& page) override;
    void paintPage(QPainter& painter, int index) override;
    std::vector<PrintDocument*> parts() override;

private:
    QString m_title;
    QString m_fallbackTitle;
    std::vector<std::unique_ptr<PrintDocument>> m_parts;
    std::vector<int> m_pages; // the pages each part took at the last layOut
};

/// A printout of one image at its on-screen size, at the top left of the printable area: the image's
/// dots-per-metre say how large one of its pixels is on paper (imageForPrinting). The paper is turned
/// sideways for an image wider than it is high, so that a window as wide as the paper is printed whole.
class ImagePage : public PrintDocument
{
public:
    ImagePage(QImage image, QString title, QString fallbackTitle);
    QString title() const override { return m_title; }
    QString fallbackTitle() const override { return m_fallbackTitle; }
    QPageLayout::Orientation orientation() const override;
    int layOut(const PageArea& page) override;
    void paintPage(QPainter& painter, int index) override;

private:
    QImage m_image;
    QString m_title;
    QString m_fallbackTitle;
    QPointF m_at;
};

/// An image of `widget` as the screen shows it, drawn at three times its size for a sharp page, carrying
/// the resolution at which window pixels are printed: kPagePixelsPerInch.
QImage imageForPrinting(QWidget* widget);

/// `title` made safe as a file name on every platform, without an extension. A path separator, a character
/// Windows refuses in names (: * ? " < > |) becomes "_"; control characters, leading dots and spaces, and
/// trailing dots and spaces are dropped; a name Windows reserves for a device (CON, PRN, AUX, NUL, COM1 to
/// COM9, LPT1 to LPT9, in any letter case, with or without an extension) gets a "_" in front. A title that
/// leaves nothing gives `fallback`, which must itself be safe.
QString safeFileName(const QString& title, const QString& fallback);

/// The name of the PDF file a printout titled `title` is offered under: safeFileName and ".pdf".
QString pdfFileNameFor(const QString& title, const QString& fallback);

/// Prints `document` on `printer`: lays each of its parts out on the printer's paper, used the way up the
/// part wants, inside the larger of the part's and the printer's margins, and paints every page, part after
/// part. The job and the PDF's metadata take the document's title. Returns false when the printer cannot
/// print it (no page could be started, or the printer reports an error); `pages`, where given, takes the
/// number of pages printed.
bool printDocumentOn(QPrinter& printer, PrintDocument& document, int* pages = nullptr);

/// Where printed pages go.
class PagePrinter
{
public:
    virtual ~PagePrinter() = default;
    /// Prints every page of `document`, without a dialog where there is a printer. `parent` is the window
    /// the print belongs to: any box the printer shows is shown over it.
    virtual PrintOutcome print(QWidget* parent, PrintDocument& document) = 0;
};

/// While it lives, remembers which windows are shown, minimised or not, and which is active; when it
/// goes, every one of them still there is restored to its state and the active one activated again. A
/// printout holds one, so that whatever it shows (a card, a file dialog, a message box) and whatever a
/// window manager does meanwhile, every window is as it was after the print, failed or not.
class WindowsAsTheyWere
{
public:
    WindowsAsTheyWere();
    ~WindowsAsTheyWere();
    WindowsAsTheyWere(const WindowsAsTheyWere&) = delete;
    WindowsAsTheyWere& operator=(const WindowsAsTheyWere&) = delete;

    /// Restores nothing when it goes: what is on the screen now is what the user is to see.
    void keepAsTheyAre();

private:
    struct Shown
    {
        QPointer<QWidget> window;
        Qt::WindowStates state;
    };
    std::vector<Shown> m_shown;
    QPointer<QWidget> m_active;
};

/// The default printer of the machine, printed to without a dialog, on its own paper size and inside its
/// own margins. When the machine has none, the user is offered to save the printout as a PDF file instead,
/// named after the printout (pdfFileNameFor) in the data folder (the current directory, which Select
/// Directory moves), on A4 paper, or Letter where the system's locale measures in US units; a file that
/// exists is replaced only after the user says so. Cancelling prints nothing. A printer that cannot print
/// is reported through the message sink: "The page could not be printed.".
class DefaultPagePrinter : public PagePrinter
{
public:
    /// Asks where to save a PDF file, offering `suggested` (a full path); an empty name means the user
    /// cancelled. It asks nothing about a file that exists: the printer does.
    using PdfFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    /// The machine's default printer, set up for its default paper, or null when the machine has none.
    using PrinterLookup = std::function<std::unique_ptr<QPrinter>()>;

    /// `choosePdfFile` defaults to a save-file dialog, `findDefaultPrinter` to the default printer that
    /// the system's print service names.
    explicit DefaultPagePrinter(
        MessageSink& messages, PdfFileChooser choosePdfFile = {}, PrinterLookup findDefaultPrinter = {});
    PrintOutcome print(QWidget* parent, PrintDocument& document) override;

private:
    /// The PDF file to print into, asked of the user; empty when they cancelled.
    QString choosePdfFile(QWidget* parent, const QString& suggested);

    MessageSink& m_messages;
    PdfFileChooser m_choosePdfFile;
    PrinterLookup m_findDefaultPrinter;
};

/// Prints into a PDF file on paper of a given size; each print replaces the file.
class PdfPagePrinter : public PagePrinter
{
public:
    explicit PdfPagePrinter(QString fileName, QPageSize paper = QPageSize(QPageSize::A4))
        : m_fileName(std::move(fileName))
        , m_paper(std::move(paper))
    { }
    PrintOutcome print(QWidget* parent, PrintDocument& document) override;
    const QString& fileName() const { return m_fileName; }
    /// The pages of every printout printed so far.
    int pagesPrinted() const { return m_pages; }
    /// The title of the last printout printed.
    const QString& lastTitle() const { return m_lastTitle; }

private:
    QString m_fileName;
    QPageSize m_paper;
    int m_pages = 0;
    QString m_lastTitle;
};

} // namespace zenthar::ui
