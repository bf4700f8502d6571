#pragma once

#include <QString>
#include <string>

namespace zenthar::ui {

/// The title of an editor of a record file: the file's name as the application state holds it, Qt's mark
/// of unsaved changes ("[*]": the platform's mark while the window is modified, nothing otherwise), and
/// " (read-only)" when the file could be opened only for reading.
QString editorTitle(const std::string& fileName, bool readOnly);

/// The title of a window that keeps a document: the window's own title first, then the document's file
/// name, or "untitled" while it has none, and the mark of unsaved changes: "Edit Forces \u2013 untitled[*]".
QString documentTitle(const QString& windowTitle, const QString& fileName = {});

/// The title of a window that shows one named thing: the window's own title, then the name, when there is
/// one: "TK II Data Card \u2013 Grav Tank".
QString namedTitle(const QString& windowTitle, const QString& name);

} // namespace zenthar::ui
