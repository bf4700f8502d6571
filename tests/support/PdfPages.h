#pragma once

#include <QImage>
#include <QString>

namespace zenthar::testing {

// Looking into a printed PDF with poppler-utils (pdfinfo, pdftoppm), which scripts/deps.sh installs; a
// machine without them fails the test that looks, it does not skip it.

/// The number of pages pdfinfo counts in `pdf`; 0 when it is no PDF.
int pdfPageCount(const QString& pdf);

/// The first page of `pdf` drawn at `dotsPerInch` (a null image when it cannot be drawn). The picture is
/// written beside the PDF.
QImage pdfFirstPage(const QString& pdf, int dotsPerInch = 96);

} // namespace zenthar::testing
