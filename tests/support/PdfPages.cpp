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

// The value of `field` in a report of pdfinfo.
QString pdfInfoOf(const QString& report, const QString& field)
{
    const QRegularExpressionMatch value = QRegularExpression(
        QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)), QRegularExpression::MultilineOption)
                                              .match(report);
    return value.hasMatch() ? value.captured(1).trimmed() : QString();
}

} // namespace

int pdfPageCount(const QString& pdf)
{
    return pdfInfo(pdf, QStringLiteral("Pages")).toInt();
}

QString pdfInfo(const QString& pdf, const QString& field)
{
    return pdfInfoOf(runPoppler("pdfinfo", {pdf}), field);
}

QSizeF pdfPageSize(const QString& pdf, int page)
{
    const QString report = runPoppler(
        "pdfinfo", {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf});
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+) x ([\\d.]+) pts").arg(page)).match(report);
    return size.hasMatch() ? QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) : QSizeF();
}

QString pdfText(const QString& pdf, int page)
{
    QStringList arguments;
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << pdf << QStringLiteral("-");
    return runPoppler("pdftotext", arguments);
}

int pdfImageCount(const QString& pdf)
{
    // A head of two lines, then one line per image.
    const QStringList lines
        = runPoppler("pdfimages", {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.size() < 2 ? -1 : static_cast<int>(lines.size()) - 2;
}

QImage pdfPage(const QString& pdf, int page, int dotsPerInch)
{
    const QString png = pdf + QStringLiteral("-page") + QString::number(page);
    runPoppler("pdftoppm",
        {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"), QString::number(page),
            QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
            png});
    return QImage(png + QStringLiteral(".png"));
}

QImage pdfFirstPage(const QString& pdf, int dotsPerInch)
{
    return pdfPage(pdf, 1, dotsPerInch);
}

} // namespace zenthar::testing
