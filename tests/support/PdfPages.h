#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

namespace zenthar::testing {

// Looking into a printed PDF with poppler-utils (pdfinfo, pdftoppm, pdftotext, pdfimages), which
// scripts/deps.sh installs; a machine without them fails the test that looks, it does not skip it.

/// The number of pages pdfinfo counts in `pdf`; 0 when it is no PDF.
int pdfPageCount(const QString& pdf);

/// A field of pdfinfo's report on `pdf` ("Title", "Page size", ...), as it stands after the colon; empty
/// when there is none.
QString pdfInfo(const QString& pdf, const QString& field);

/// The size of page `page` (1 for the first) of `pdf` in points, as pdfinfo reports it.
QSizeF pdfPageSize(const QString& pdf, int page = 1);

/// The text pdftotext finds on page `page` of `pdf` (1 for the first; 0 for every page), in reading order.
QString pdfText(const QString& pdf, int page = 0);

/// How many images pdfimages lists in `pdf`.
int pdfImageCount(const QString& pdf);

/// Page `page` of `pdf` (1 for the first) drawn at `dotsPerInch` (a null image when it cannot be drawn). The
/// picture is written beside the PDF.
QImage pdfPage(const QString& pdf, int page, int dotsPerInch = 96);

/// The first page of `pdf` drawn at `dotsPerInch`.
QImage pdfFirstPage(const QString& pdf, int dotsPerInch = 96);

} // namespace zenthar::testing
