#include "ui/Titles.h"

namespace zenthar::ui {

namespace {

// Between a window's own title and what it shows, as desktop programs write it.
const QString kSeparator = QStringLiteral(" \u2013 ");

} // namespace

QString editorTitle(const std::string& fileName, bool readOnly)
{
    QString title = QString::fromStdString(fileName);
    // Qt shows the placeholder only as the mark of a modified window; a literal one in a file name is
    // written twice to stand for itself.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    title += QStringLiteral("[*]");
    if (readOnly)
        title += QStringLiteral(" (read-only)");
    return title;
}

QString documentTitle(const QString& windowTitle, const QString& fileName)
{
    QString name = fileName.isEmpty() ? QStringLiteral("untitled") : fileName;
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return windowTitle + kSeparator + name + QStringLiteral("[*]");
}

QString namedTitle(const QString& windowTitle, const QString& name)
{
    const QString shown = name.trimmed();
    if (shown.isEmpty())
        return windowTitle;
    QString escaped = shown;
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return windowTitle + kSeparator + escaped;
}

} // namespace zenthar::ui
