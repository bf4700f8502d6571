/*
 * Runs the poppler command-line tools on a PDF and turns their results into a page count or an
 * image. Both lookups share one helper that finds the tool and returns its printed text.
 */
#include "support/PdfPages.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace zenthar::testing {

namespace {

// The standard output of a poppler tool; empty, with the test failed, when the tool is not installed.
QString runPoppler(const char* tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty()) {
        ADD_FAILURE() << tool << " (poppler-utils, which scripts/deps.sh installs) is needed to look into a PDF";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

int pdfPageCount(const QString& pdf)
{
    // A line "Pages:   12" yields 12; empty output, as from a missing tool, matches nothing and
    // gives 0.
    const QRegularExpressionMatch pages
        = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n")).match(runPoppler("pdfinfo", {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

QImage pdfFirstPage(const QString& pdf, int dotsPerInch)
{
    const QString png = pdf + QStringLiteral("-page");
    runPoppler("pdftoppm",
        {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-png"), QStringLiteral("-singlefile"),
            pdf, png});
    // pdftoppm adds the extension itself, and -singlefile keeps a page number out of the name:
    // "a.pdf" is drawn to "a.pdf-page.png".
    return QImage(png + QStringLiteral(".png"));
}

} // namespace zenthar::testing
