#include "ui/DocumentKeeper.h"

#include "records/FileNames.h"
#include "ui/BusyCursor.h"
#include "ui/Controls.h"
#include "ui/PagePrinter.h"
#include "ui/Titles.h"

#include <filesystem>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>

namespace zenthar::ui {

namespace {

const QString kTextFilter = QStringLiteral("Text files (*.txt *.TXT)");

std::string folderOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

// Where a dialog starts: beside the document, else in the data folder, else in the current directory.
std::string startFolder(const std::string& fileName, const std::string& dataDirectory)
{
    if (!fileName.empty())
        return folderOf(records::absolutePath(fileName));
    return dataDirectory.empty() ? records::absolutePath(".") : dataDirectory;
}

// A title as a file name, made safe on every platform as a printout's is.
std::string nameFromTitle(const QString& title)
{
    return QFile::encodeName(safeFileName(title, QStringLiteral("Untitled"))).toStdString();
}

} // namespace

QString shownName(const std::string& path)
{
    return QFile::decodeName(records::fileNameOf(path).c_str());
}

DocumentPlace::DocumentPlace(ToolContext& context, QWidget* window, DocumentKind kind, const std::string& dataFile)
    : m_context(context)
    , m_window(window)
    , m_kind(std::move(kind))
    , m_dataFile(dataFile)
{ }

records::LinkedFile DocumentPlace::shownLink() const
{
    const std::string dataName = records::fileNameOf(m_dataFile);
    return m_fileName.empty() || m_dataFile.empty() ? records::LinkedFile {dataName, dataName}
                                                    : records::linkFrom(m_fileName, m_dataFile);
}

void DocumentPlace::adopt(const std::string& path, std::string text)
{
    m_fileName = records::absolutePath(path);
    m_fileText = std::move(text);
}

void DocumentPlace::watchControls(const DocumentControls& controls, QLabel* changes)
{
    m_title = controls.tbTitle;
    m_file = controls.LFile;
    m_changes = changes;
}

void DocumentPlace::showMatch(const std::optional<std::string>& notice, const std::optional<std::string>& missing)
{
    m_changes->setText(notice ? qText(*notice) : QString());
    m_changes->setVisible(notice.has_value());
    if (missing)
        messages().information(m_window, qText(*missing));
}

void DocumentPlace::showWhereKept(bool modified)
{
    m_file->setText(
        m_fileName.empty() ? QStringLiteral("Not saved yet") : QStringLiteral("Kept in ") + shownName(m_fileName));
    m_file->setToolTip(QFile::decodeName(m_fileName.c_str()));
    m_window->setWindowTitle(documentTitle(m_kind.windowTitle, m_fileName.empty() ? QString() : shownName(m_fileName)));
    m_window->setWindowModified(modified);
}

Answer DocumentPlace::askToSave()
{
    const QString title = m_title->text().isEmpty() ? QStringLiteral("Untitled") : m_title->text();
    return messages().ask(m_window, QStringLiteral("Save changes to %1?").arg(title));
}

bool DocumentPlace::mayKeep()
{
    if (!m_kind.needsDataFile || !m_dataFile.empty())
        return true;
    messages().error(m_window, QStringLiteral("No file selected."));
    return false;
}

std::optional<std::string> DocumentPlace::findDataFile(const std::string& path, const records::LinkedFile& link)
{
    std::optional<std::string> found = records::findLinkedFile(m_context.fileSystem, path, link);
    const QString name = QFile::decodeName(link.Name.c_str());
    if (!found) {
        found = m_context.fileDialogs.openFile(m_window, QStringLiteral("Find the %1 %2").arg(m_kind.dataFile, name),
            folderOf(records::absolutePath(path)), m_kind.dataFilter);
    }
    if (!found) {
        messages().error(m_window,
            QStringLiteral("%1 was not opened: its %2 %3 was not found.").arg(shownName(path), m_kind.dataFile, name));
    }
    return found;
}

std::optional<std::string> DocumentPlace::chooseToOpen()
{
    return m_context.fileDialogs.openFile(m_window, QStringLiteral("Open ") + m_kind.name,
        startFolder(m_fileName, m_context.state.DataDirectory), m_kind.filter);
}

std::string DocumentPlace::newName(const std::string& extension) const
{
    return (std::filesystem::path(startFolder({}, m_context.state.DataDirectory))
        / (nameFromTitle(m_title->text()) + extension))
        .string();
}

std::optional<std::string> DocumentPlace::chooseSaveName()
{
    const std::string suggested = m_fileName.empty() ? newName(m_kind.extension) : m_fileName;
    return askSaveName(QStringLiteral("Save %1 As").arg(m_kind.name), suggested, m_kind.filter, m_kind.extension);
}

std::optional<std::string> DocumentPlace::askSaveName(
    const QString& title, const std::string& suggested, const QString& filter, const std::string& extension)
{
    std::optional<std::string> path = m_context.fileDialogs.saveFile(m_window, title, suggested, filter);
    if (!path)
        return std::nullopt;
    if (!records::endsWithIgnoringCase(*path, extension))
        *path += extension;
    // The document's own file is its own to write; another file is replaced only when the player says so.
    records::FileSystem& files = m_context.fileSystem;
    const bool ownFile = !m_fileName.empty() && files.sameFile(*path, m_fileName) && extension == m_kind.extension;
    if (records::fileExists(files, *path) && !ownFile
        && messages().ask(m_window, QStringLiteral("%1 already exists. Replace it?").arg(shownName(*path)))
            != Answer::Yes)
        return std::nullopt;
    return path;
}

bool DocumentPlace::writeTo(const std::string& path,
    const std::function<std::string(const std::string& absolute, const std::optional<std::string>& expected)>& write)
{
    const std::string absolute = records::absolutePath(path);
    // Over its own file the document expects what it read or wrote there: anything else is another
    // program's change, which a Save would lose without a word.
    std::optional<std::string> expected;
    if (!m_fileName.empty() && (absolute == m_fileName || m_context.fileSystem.sameFile(absolute, m_fileName)))
        expected = m_fileText;
    for (;;) {
        bool changed = false;
        std::string text;
        const bool written = guarded(messages(), m_window, [&] {
            try {
                const BusyCursor busy; // the write may wait for another program's lock on the folder
                text = write(absolute, expected);
            } catch (const records::FileChanged&) {
                changed = true;
            }
        });
        if (changed) {
            if (messages().ask(m_window,
                    QStringLiteral(
                        "%1 was changed by another program since it was opened here. Replace it with the %2 on screen?")
                        .arg(shownName(absolute), m_kind.name.toLower()))
                != Answer::Yes)
                return false;
            expected.reset(); // the player's word: written over whatever it holds, still under the lock
            continue;
        }
        if (!written)
            return false;
        m_fileName = absolute;
        m_fileText = std::move(text);
        break;
    }
    m_changes->clear();
    m_changes->hide();
    return true;
}

void DocumentPlace::copyText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(qText(text));
}

void DocumentPlace::saveText(const std::string& text)
{
    const std::string suggested
        = m_fileName.empty() ? newName(".txt") : std::filesystem::path(m_fileName).replace_extension(".txt").string();
    const std::optional<std::string> path = askSaveName(m_kind.textTitle, suggested, kTextFilter, ".txt");
    if (path)
        guarded(messages(), m_window, [&] { records::replaceDocumentFile(m_context.fileSystem, *path, text); });
}

void DocumentPlace::connectShortcuts(
    const std::function<void()>& open, const std::function<void()>& save, const std::function<void()>& saveAs)
{
    QObject::connect(new QShortcut(QKeySequence::Open, m_window), &QShortcut::activated, m_window, open);
    QObject::connect(new QShortcut(QKeySequence::Save, m_window), &QShortcut::activated, m_window, save);
    // Qt gives Save As its key only on some desktops (GNOME, KDE, macOS); elsewhere it is the usual Ctrl+Shift+S.
    const QKeySequence saveAsKey = QKeySequence::keyBindings(QKeySequence::SaveAs).isEmpty()
        ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)
        : QKeySequence(QKeySequence::SaveAs);
    QObject::connect(new QShortcut(saveAsKey, m_window), &QShortcut::activated, m_window, saveAs);
}

} // namespace zenthar::ui
