/*
 * Prints a small framed widget to PDF files in a temporary folder and judges the result by the
 * outcome, the page count and the recorded messages. Each test takes the image with
 * imageForPrinting and hands it to a page printer. DefaultPagePrinter is steered by two callables,
 * one choosing a PDF file name and one making the printer, so that a machine with or without a
 * printer can be played on any machine.
 */
#include "ui/PagePrinter.h"

#include "support/PdfPages.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

using namespace zenthar::ui;
using zenthar::testing::pdfFirstPage;
using zenthar::testing::pdfPageCount;
using zenthar::testing::TempDir;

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

} // namespace

TEST(PagePrinter, PrintsOneImageOnOnePageAtItsOnScreenSize)
{
    TempDir dir;
    FramedWidget widget;
    const QImage image = imageForPrinting(&widget);
    // On a scaled screen the image may hold more pixels: 600 x 400 at a ratio of 2 is still 300 x
    // 200 here.
    EXPECT_EQ(image.deviceIndependentSize().toSize(), QSize(300, 200));

    const QString pdf = QString::fromStdString(dir.file("page.pdf"));
    PdfPagePrinter printer(pdf);
    ASSERT_EQ(printer.printImage(&widget, image), PrintOutcome::Printed);
    EXPECT_EQ(printer.pagesPrinted(), 1);
    EXPECT_EQ(pdfPageCount(pdf), 1);

    // A window pixel is printed as a 96th of an inch, on every platform: rendered back at 96 dots per
    // inch, the frame is as large as the widget.
    const QImage page = pdfFirstPage(pdf);
    ASSERT_FALSE(page.isNull());
    QRect extent;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Each dark pixel widens the rectangle; the first one replaces the null rectangle it
            // starts as. Half grey as the limit leaves out faint edge pixels.
            if (qGray(page.pixel(x, y)) < 128)
                extent |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_NEAR(extent.width(), 300, 3);
    EXPECT_NEAR(extent.height(), 200, 3);
}

TEST(PagePrinter, WithoutAPrinterThePageCanBeSavedAsAPdfFile)
{
    TempDir dir;
    FramedWidget widget;
    const QImage image = imageForPrinting(&widget);
    zenthar::testing::RecordingMessageSink messages;
    // The declared return type makes this an empty unique_ptr, which stands for a machine without
    // a printer.
    const auto noPrinter = []() -> std::unique_ptr<QPrinter> { return nullptr; };

    int asked = 0;
    const QString pdf = QString::fromStdString(dir.file("card.pdf"));
    DefaultPagePrinter saving(
        messages,
        [&](QWidget*) {
            ++asked;
            return pdf;
        },
        noPrinter);
    EXPECT_EQ(saving.printImage(&widget, image), PrintOutcome::Printed);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(pdfPageCount(pdf), 1);

    // A chooser that gives no file name ends the printing as Cancelled.
    DefaultPagePrinter cancelled(messages, [](QWidget*) { return QString(); }, noPrinter);
    EXPECT_EQ(cancelled.printImage(&widget, image), PrintOutcome::Cancelled);
    EXPECT_TRUE(messages.messages().empty()) << "cancelling is the user's choice, not a failure";
}

// The default printer stands in as a PDF printer the test owns: the page goes to it at once, without
// asking for a file; a printer that cannot start the page says so.
TEST(PagePrinter, WithADefaultPrinterThePageIsPrintedOnItWithoutADialog)
{
    TempDir dir;
    FramedWidget widget;
    const QImage image = imageForPrinting(&widget);
    zenthar::testing::RecordingMessageSink messages;
    int asked = 0;
    // Shared by both printers below; the count at the end shows that neither called it.
    const auto chooser = [&](QWidget*) {
        ++asked;
        return QString::fromStdString(dir.file("offered.pdf"));
    };
    const auto printerWritingTo = [](const QString& fileName) {
        // Captures the name by value, because the printer is made after printerWritingTo has
        // returned.
        return [fileName] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(fileName);
            return printer;
        };
    };

    const QString pdf = QString::fromStdString(dir.file("printed.pdf"));
    DefaultPagePrinter printing(messages, chooser, printerWritingTo(pdf));
    EXPECT_EQ(printing.printImage(&widget, image), PrintOutcome::Printed);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_TRUE(messages.messages().empty());

    // The folder is never created, so the printer cannot open its file and the page cannot start.
    const QString unwritable = QString::fromStdString(dir.file("no such folder/printed.pdf"));
    DefaultPagePrinter failing(messages, chooser, printerWritingTo(unwritable));
    EXPECT_EQ(failing.printImage(&widget, image), PrintOutcome::Failed);
    EXPECT_EQ(messages.messages(),
        (std::vector<zenthar::testing::RecordingMessageSink::Message> {
            {MessageKind::Error, "The page could not be printed."}}));
    EXPECT_EQ(asked, 0) << "a machine with a printer is never offered a PDF file";
}
