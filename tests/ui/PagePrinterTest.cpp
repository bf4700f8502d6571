#include "ui/PagePrinter.h"

#include "support/PdfPages.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <QWidget>

using namespace zenthar::ui;
using namespace zenthar::testing;

namespace {

// A 300 x 200 widget: white with a black frame, so its printed extent can be measured.
class FramedWidget : public QWidget
{
public:
    FramedWidget() { setFixedSize(300, 200); }

protected:
    // The strips touch all four edges, the bottom one starting at y = 196 and the right one at x =
    // 296, so the rectangle round the dark pixels is the whole widget.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.fillRect(0, 0, width(), 4, Qt::black);
        p.fillRect(0, height() - 4, width(), 4, Qt::black);
        p.fillRect(0, 0, 4, height(), Qt::black);
        p.fillRect(width() - 4, 0, 4, height(), Qt::black);
    }
};

// The bounding box of the pixels darker than mid-grey.
QRect darkExtent(const QImage& image)
{
    QRect extent;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

// A printout of one page that fills its printable area black and remembers the page it was laid out on.
class AreaPage : public PrintDocument
{
public:
    explicit AreaPage(QString title = QStringLiteral("Warhound"))
        : m_title(std::move(title))
    { }
    QString title() const override { return m_title; }
    QMarginsF minimumMargins() const override { return {5, 5, 5, 5}; }
    int layOut(const PageArea& page) override
    {
        area = page;
        return 1;
    }
    void paintPage(QPainter& painter, int) override { painter.fillRect(area.printable, Qt::black); }

    PageArea area;

private:
    QString m_title;
};

// A default printer of the test's own: a PDF file on paper of the given size, which cannot print nearer
// the edges of the paper than `margins` millimetres.
DefaultPagePrinter::PrinterLookup printerWritingTo(
    const QString& fileName, QPageSize paper = QPageSize(QPageSize::A4), QMarginsF margins = {})
{
    return [fileName, paper, margins] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(fileName);
        printer->setPageSize(paper);
        QPageLayout layout = printer->pageLayout();
        layout.setUnits(QPageLayout::Millimeter);
        layout.setMinimumMargins(margins);
        printer->setPageLayout(layout);
        return printer;
    };
}

const auto noPrinter = []() -> std::unique_ptr<QPrinter> { return nullptr; };

} // namespace

TEST(PagePrinter, AnImageIsPrintedAtItsOnScreenSizeAtTheTopLeftOfThePrintableArea)
{
    TempDir dir;
    FramedWidget widget;
    const QImage image = imageForPrinting(&widget);
    EXPECT_EQ(image.deviceIndependentSize().toSize(), QSize(300, 200));

    const QString pdf = QString::fromStdString(dir.file("page.pdf"));
    PdfPagePrinter printer(pdf);
    ImagePage page(image, QStringLiteral("Valiant"), QStringLiteral("Ship class"));
    ASSERT_EQ(printer.print(&widget, page), PrintOutcome::Printed);
    EXPECT_EQ(printer.pagesPrinted(), 1);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(pdfPageSize(pdf), QSizeF(842, 595)) << "A4, turned sideways for an image wider than high";
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), "Valiant");

    // A window pixel is printed as a 96th of an inch, on every platform: rendered back at 96 dots per
    // inch, the frame is as large as the widget, 10 mm (37.8 pixels) in from the paper's corner.
    const QRect extent = darkExtent(pdfFirstPage(pdf));
    EXPECT_NEAR(extent.width(), 300, 3);
    EXPECT_NEAR(extent.height(), 200, 3);
    EXPECT_NEAR(extent.left(), 37.8, 1.5);
    EXPECT_NEAR(extent.top(), 37.8, 1.5);
}

TEST(PagePrinter, WithoutAPrinterThePrintoutIsOfferedAsAPdfNamedAfterItInTheDataFolder)
{
    TempDir dir;
    CurrentDirectory dataFolder(dir.path());
    RecordingMessageSink messages;
    std::vector<QString> offered;
    QString answer; // what the player picks in the dialog
    DefaultPagePrinter printer(
        messages,
        [&](QWidget*, const QString& suggested) {
            offered.push_back(suggested);
            return answer;
        },
        noPrinter);
    const QString pdf = QString::fromStdString(dir.file("Warhound.pdf"));

    // Cancelling the dialog is the user's choice, not a failure.
    AreaPage card(QStringLiteral("Warhound"));
    EXPECT_EQ(printer.print(nullptr, card), PrintOutcome::Cancelled);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(std::filesystem::path(offered[0].toStdString()), dir.path() / "Warhound.pdf");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(std::filesystem::exists(pdf.toStdString()));

    answer = pdf;
    EXPECT_EQ(printer.print(nullptr, card), PrintOutcome::Printed);
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), "Warhound");
    EXPECT_TRUE(messages.messages().empty()) << "a new file is written without a question";
    // With no printer's paper to take, A4 or Letter by the locale; a PDF can be printed to the edge, so the
    // printout's own margins hold (5 mm).
    const QSizeF paper = pdfPageSize(pdf);
    EXPECT_TRUE(paper == QSizeF(595, 842) || paper == QSizeF(612, 792)) << paper.width() << " x " << paper.height();
    EXPECT_NEAR(card.area.printable.left(), pagePixels(5), 0.01);

    // An existing file is replaced only after the player says so: No offers the dialog again, Cancel
    // prints nothing and leaves the file as it was, Yes replaces it.
    std::ofstream(pdf.toStdString(), std::ios::trunc) << "kept";
    const RecordingMessageSink::Message question {MessageKind::Question, "Warhound.pdf already exists. Replace it?"};
    messages.answers = {Answer::No, Answer::Cancel};
    offered.clear();
    EXPECT_EQ(printer.print(nullptr, card), PrintOutcome::Cancelled);
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_EQ(messages.messages(), (std::vector<RecordingMessageSink::Message> {question, question}));
    EXPECT_EQ(contentsOf(pdf.toStdString()), "kept");

    messages.clear();
    messages.answers = {Answer::Yes};
    EXPECT_EQ(printer.print(nullptr, card), PrintOutcome::Printed);
    EXPECT_EQ(messages.messages(), (std::vector<RecordingMessageSink::Message> {question}));
    EXPECT_EQ(pdfPageCount(pdf), 1) << "replaced by the printout";

    // A title that names no file safely is cleaned; one that leaves nothing takes the printout's fallback.
    offered.clear();
    answer.clear();
    AreaPage path(QStringLiteral("../Warhound/II"));
    AreaPage dots(QStringLiteral(".."));
    printer.print(nullptr, path);
    printer.print(nullptr, dots);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(std::filesystem::path(offered[0].toStdString()), dir.path() / "_Warhound_II.pdf");
    EXPECT_EQ(std::filesystem::path(offered[1].toStdString()), dir.path() / "Printout.pdf");
}

// The default printer stands in as a PDF printer the test owns: the page goes to it at once, without
// asking for a file, on its paper and inside the margins it cannot print in; a printer that cannot print
// says so.
TEST(PagePrinter, WithADefaultPrinterThePrintoutTakesItsPaperAndMarginsWithoutADialog)
{
    TempDir dir;
    RecordingMessageSink messages;
    int asked = 0;
    const auto chooser = [&](QWidget*, const QString&) {
        ++asked;
        return QString::fromStdString(dir.file("offered.pdf"));
    };

    const QString pdf = QString::fromStdString(dir.file("printed.pdf"));
    DefaultPagePrinter printing(
        messages, chooser, printerWritingTo(pdf, QPageSize(QPageSize::Letter), QMarginsF(12, 8, 12, 8)));
    AreaPage page;
    EXPECT_EQ(printing.print(nullptr, page), PrintOutcome::Printed);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(pdfPageSize(pdf), QSizeF(612, 792)) << "the printer's Letter paper";
    // Its 12 and 8 mm where it cannot print, more than the printout's 5 mm.
    EXPECT_NEAR(page.area.paper.width(), 8.5 * 96, 0.01);
    EXPECT_NEAR(page.area.paper.height(), 11 * 96, 0.01);
    EXPECT_NEAR(page.area.printable.left(), pagePixels(12), 0.01);
    EXPECT_NEAR(page.area.printable.top(), pagePixels(8), 0.01);
    EXPECT_NEAR(page.area.printable.right(), 8.5 * 96 - pagePixels(12), 0.01);
    const QRect black = darkExtent(pdfFirstPage(pdf));
    EXPECT_NEAR(black.left(), pagePixels(12), 1.5);
    EXPECT_NEAR(black.top(), pagePixels(8), 1.5);
    EXPECT_TRUE(messages.messages().empty());

    const QString unwritable = QString::fromStdString(dir.file("no such folder/printed.pdf"));
    DefaultPagePrinter failing(messages, chooser, printerWritingTo(unwritable));
    EXPECT_EQ(failing.print(nullptr, page), PrintOutcome::Failed);
    EXPECT_EQ(messages.messages(),
        (std::vector<RecordingMessageSink::Message> {{MessageKind::Error, "The page could not be printed."}}));
    EXPECT_EQ(asked, 0) << "a machine with a printer is never offered a PDF file";
}

// A printout of `pages` pages on paper turned `orientation`, each filling its printable area black.
class TurnedPages : public AreaPage
{
public:
    TurnedPages(QPageLayout::Orientation orientation, int pages, QMarginsF margins)
        : m_orientation(orientation)
        , m_pages(pages)
        , m_margins(margins)
    { }
    QPageLayout::Orientation orientation() const override { return m_orientation; }
    QMarginsF minimumMargins() const override { return m_margins; }
    int layOut(const PageArea& page) override
    {
        AreaPage::layOut(page);
        return m_pages;
    }

private:
    QPageLayout::Orientation m_orientation;
    int m_pages;
    QMarginsF m_margins;
};

// A sheet upright, then cards sideways: one job, one PDF, each part on the paper turned its own way and
// inside its own margins (or the printer's, where they are wider), its pages after the others.
TEST(PagePrinter, APrintSequencePrintsEachPartOnPaperTurnedItsOwnWayInOneJob)
{
    TempDir dir;
    RecordingMessageSink messages;
    const QString pdf = QString::fromStdString(dir.file("printed.pdf"));
    DefaultPagePrinter printing(messages, {}, printerWritingTo(pdf, QPageSize(QPageSize::Letter), {12, 8, 12, 8}));
    PrintSequence sequence(QStringLiteral("Armoured Company"), QStringLiteral("Ground force"));
    auto sheet = std::make_unique<TurnedPages>(QPageLayout::Portrait, 1, QMarginsF(5, 5, 5, 5));
    auto cards = std::make_unique<TurnedPages>(QPageLayout::Landscape, 2, QMarginsF(20, 20, 20, 20));
    TurnedPages* upright = sheet.get();
    TurnedPages* sideways = cards.get();
    sequence.append(std::move(sheet));
    sequence.append(std::move(cards));
    EXPECT_EQ(sequence.orientation(), QPageLayout::Portrait);
    ASSERT_EQ(printing.print(nullptr, sequence), PrintOutcome::Printed);
    EXPECT_TRUE(messages.messages().empty());
    ASSERT_EQ(pdfPageCount(pdf), 3);
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), "Armoured Company");
    EXPECT_EQ(pdfPageSize(pdf, 1), QSizeF(612, 792));
    EXPECT_EQ(pdfPageSize(pdf, 2), QSizeF(792, 612));
    EXPECT_EQ(pdfPageSize(pdf, 3), QSizeF(792, 612));

    // Letter upright, the printer's 12 and 8 mm over the sheet's 5; sideways, the cards' 20 mm all round.
    EXPECT_NEAR(upright->area.paper.width(), 8.5 * 96, 0.01);
    EXPECT_NEAR(upright->area.printable.left(), pagePixels(12), 0.01);
    EXPECT_NEAR(upright->area.printable.top(), pagePixels(8), 0.01);
    EXPECT_NEAR(sideways->area.paper.width(), 11 * 96, 0.01);
    EXPECT_NEAR(sideways->area.paper.height(), 8.5 * 96, 0.01);
    EXPECT_NEAR(sideways->area.printable.left(), pagePixels(20), 0.01);
    EXPECT_NEAR(sideways->area.printable.bottom(), 8.5 * 96 - pagePixels(20), 0.01);
    // Each page is painted where its part was laid out.
    const struct
    {
        int page;
        QRectF printable;
    } pages[] = {{1, upright->area.printable}, {2, sideways->area.printable}, {3, sideways->area.printable}};
    for (const auto& page : pages) {
        const QRect black = darkExtent(pdfPage(pdf, page.page));
        EXPECT_NEAR(black.left(), page.printable.left(), 1.5) << page.page;
        EXPECT_NEAR(black.top(), page.printable.top(), 1.5) << page.page;
        EXPECT_NEAR(black.right(), page.printable.right(), 1.5) << page.page;
        EXPECT_NEAR(black.bottom(), page.printable.bottom(), 1.5) << page.page;
    }

    // Painted on one paper through the sequence itself, every part's pages follow the ones before.
    const PageArea a4 {{pagePixels(210), pagePixels(297)}, QRectF(40, 40, 700, 1000)};
    EXPECT_EQ(sequence.layOut(a4), 3);
    EXPECT_EQ(sideways->area.printable, a4.printable);
    EXPECT_EQ(std::vector<PrintDocument*>({upright, sideways}), sequence.parts());
}

TEST(PagePrinter, PdfFileNamesAreSafeOnEveryPlatform)
{
    const struct
    {
        const char* title;
        const char* file;
    } cases[] = {
        {"Warhound", "Warhound.pdf"},
        {"ARMY cards", "ARMY cards.pdf"},
        {"Xul'Tan", "Xul'Tan.pdf"},
        {"a/b\\c", "a_b_c.pdf"},
        {"Mk: *?\"<>|", "Mk_ ______.pdf"},
        {"Tab\there\n", "Tabhere.pdf"},
        {"\x7f"
         "Del",
            "Del.pdf"},
        {".hidden", "hidden.pdf"},
        {" . Mule . ", "Mule.pdf"},
        {"CON", "_CON.pdf"},
        {"con.txt", "_con.txt.pdf"},
        {"LPT9", "_LPT9.pdf"},
        {"Com1", "_Com1.pdf"},
        {"COM0", "COM0.pdf"},
        {"Console", "Console.pdf"},
        {"", "Data card.pdf"},
        {"...", "Data card.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pdfFileNameFor(QString::fromUtf8(c.title), QStringLiteral("Data card")), QString::fromUtf8(c.file))
            << '"' << c.title << '"';
    EXPECT_EQ(pdfFileNameFor(QStringLiteral("Überläufer"), QStringLiteral("x")), QStringLiteral("Überläufer.pdf"));
}

// A window manager may minimise a window while a dialog of the print is up, and the print's boxes take the
// activation: afterwards every window is back as it was, also when the print failed.
TEST(PagePrinter, AfterAPrintFailedOrNotEveryWindowIsAsItWas)
{
    TempDir dir;
    RecordingMessageSink messages;
    QWidget main;
    QWidget editor;
    for (QWidget* window : {&main, &editor}) {
        window->resize(200, 100);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));

    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed" : "printed");
        QWidget dialog;
        const auto chooser = [&](QWidget*, const QString&) {
            // What a window manager does to the program's windows while the dialog is up.
            main.showMinimized();
            editor.showMinimized();
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            dialog.hide();
            return QString::fromStdString(dir.file(fails ? "no such folder/card.pdf" : "card.pdf"));
        };
        DefaultPagePrinter printer(messages, chooser, noPrinter);
        AreaPage page;
        EXPECT_EQ(printer.print(&editor, page), fails ? PrintOutcome::Failed : PrintOutcome::Printed);
        EXPECT_FALSE(main.isMinimized());
        EXPECT_FALSE(editor.isMinimized());
        EXPECT_TRUE(main.isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
    }
}
