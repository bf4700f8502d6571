/*
 * Checks two ways of putting a widget's image on paper: a printer that writes straight to a PDF,
 * and a default one that asks for a file name when the machine has no printer. The first test
 * captures a framed widget, prints it and has external tools count the pages and render the file,
 * so that the frame can be measured in pixels. The second goes by the returned outcome, the file
 * written and the messages recorded. Each test skips itself where the machine does not suit it.
 */
#include "shell/windows/PagePrinter.h"

#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

using namespace zenthar::shell;
using zenthar::testing::TempDir;

namespace {

// A 300 x 200 widget: white with a black frame, so its printed extent can be measured.
class FramedWidget : public QWidget
{
public:
    FramedWidget() { setFixedSize(300, 200); }

protected:
    // The bars touch all four edges, the last ones covering rows 196 to 199 and columns 296 to
    // 299, so the bounding box of the black pixels is the whole 300 x 200.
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

// Blocks for up to 60 seconds and hands back standard output alone. The exit code is not passed
// on, so callers judge by the text or by the file produced.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(PagePrinter, PrintsOneImageOnOnePageAtItsOnScreenSize)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdfinfo.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) are needed to look into the PDF";

    TempDir dir;
    FramedWidget widget;
    const QImage image = imageForPrinting(&widget);
    // The size is taken without the screen's scale: at a ratio of 2 the image has 600 x 400 pixels
    // and still counts as 300 x 200.
    EXPECT_EQ(image.deviceIndependentSize().toSize(), QSize(300, 200));

    const QString pdf = QString::fromStdString(dir.file("page.pdf"));
    PdfPagePrinter printer(pdf);
    ASSERT_EQ(printer.printImage(&widget, image), PrintOutcome::Printed);
    EXPECT_EQ(printer.pagesPrinted(), 1);
    // The newline after the 1 keeps counts such as 10 or 12 from matching.
    EXPECT_TRUE(run(pdfinfo, {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));

    // A window pixel is printed as a 96th of an inch, on every platform: rendered back at 96 dots per
    // inch, the frame is as large as the widget.
    const QString png = QString::fromStdString(dir.file("page"));
    run(pdftoppm,
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    // pdftoppm adds the extension to the name it is given, and with -singlefile no page number.
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    QRect extent;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Mid-grey is the limit, so faint smoothing around the frame is not counted. The
            // extent starts as a null rectangle, which the first dark pixel replaces.
            if (qGray(page.pixel(x, y)) < 128)
                extent |= QRect(x, y, 1, 1);
        }
    }
    // 300 pixels at 96 to the inch are 3.125 inches, and 300 again when rendered at 96; the 3
    // pixels allow for rounding at the edges.
    EXPECT_NEAR(extent.width(), 300, 3);
    EXPECT_NEAR(extent.height(), 200, 3);
}

TEST(PagePrinter, WithoutAPrinterThePageCanBeSavedAsAPdfFile)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    TempDir dir;
    FramedWidget widget;
    const QImage image = imageForPrinting(&widget);
    zenthar::testing::RecordingMessageSink messages;

    int asked = 0;
    const QString pdf = QString::fromStdString(dir.file("card.pdf"));
    // The callback holds asked and pdf by reference, so both are declared before the printer.
    DefaultPagePrinter saving(messages, [&](QWidget*) {
        ++asked;
        return pdf;
    });
    EXPECT_EQ(saving.printImage(&widget, image), PrintOutcome::Printed);
    EXPECT_EQ(asked, 1);
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    // An empty name from the callback stands for a dismissed dialog.
    DefaultPagePrinter cancelled(messages, [](QWidget*) { return QString(); });
    EXPECT_EQ(cancelled.printImage(&widget, image), PrintOutcome::Cancelled);
    EXPECT_TRUE(messages.messages().empty()) << "cancelling is the user's choice, not a failure";
}
