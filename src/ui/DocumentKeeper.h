#pragma once

#include "records/DocumentFile.h"
#include "records/Error.h"
#include "records/FileSystem.h"
#include "ui/DocumentControls.h"
#include "ui/MessageSink.h"
#include "ui/ToolContext.h"

#include <functional>
#include <optional>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <string>
#include <utility>

class QLabel;
class QWidget;

namespace zenthar::ui {

/// What a kind of document is called and filed as, in the dialogs and messages of the window keeping it.
struct DocumentKind
{
    QString windowTitle; // the window's own title: "Edit Forces"
    QString name; // in the titles of the dialogs: "Open Fleet Roster", "Save Fleet Roster As"
    QString textTitle; // the title of the dialog that saves the text: "Save Roster as Text"
    QString filter; // "Fleet rosters (*.ZRF *.zrf)"
    std::string extension; // ".ZRF"
    QString dataFile; // what its data file is called: "ship file"
    QString dataFilter; // "Ship files (*.ZR2 *.ZR1 *.zr2 *.zr1)"
    bool needsDataFile = false; // whether it is saved only over a data file ("No file selected." without)
};

/// The file name of `path` as a window shows it: "PATROL.ZRF".
QString shownName(const std::string& path);

/// The keeping of a window's document that does not depend on what the document holds: the file it is
/// kept in, the data file it draws from, the title of the window, and the dialogs, questions and messages
/// of the file commands. Every failure is reported through the tool context's message sink over the window.
class DocumentPlace
{
public:
    /// The place of a document of `kind` in `window`, drawing from `dataFile` (the window's; it outlives
    /// this object; empty for none). The document has no file until it is saved or opened.
    DocumentPlace(ToolContext& context, QWidget* window, DocumentKind kind, const std::string& dataFile);

    /// The document's file (absolute), empty for one never saved.
    const std::string& fileName() const { return m_fileName; }
    /// How the document as shown keeps its data file: by its name alone while the document has no file or
    /// there is no data file, else as linkFrom makes it.
    records::LinkedFile shownLink() const;
    /// The document is kept in `path` from now on (made absolute), which holds `text` as it was read: a
    /// later Save over it writes only while the file still holds those bytes, or asks.
    void adopt(const std::string& path, std::string text);
    /// Shows `notice` (what changed in the data file since the document was saved) under the lines, or
    /// nothing, and tells the player `missing` (what was not found), if anything.
    void showMatch(const std::optional<std::string>& notice, const std::optional<std::string>& missing);

protected:
    /// The controls the place reads and writes: the document's, and the label of `showMatch`. Both outlive
    /// this object.
    void watchControls(const DocumentControls& controls, QLabel* changes);
    /// Where the document is kept, on its label and in the window's title; the window marked `modified`.
    void showWhereKept(bool modified);
    /// Asks "Save changes to <title>?" (an empty title is "Untitled").
    Answer askToSave();
    /// Whether a document may be saved: not without a data file where its kind needs one.
    bool mayKeep();
    /// The data file the document `path` draws from, linked as `link`: where its path leads, else beside
    /// the document, else where the player says. None found is reported ("<file> was not opened: its <data
    /// file> <name> was not found.").
    std::optional<std::string> findDataFile(const std::string& path, const records::LinkedFile& link);
    /// A file to open, asked beside the document or in the data folder.
    std::optional<std::string> chooseToOpen();
    /// A name to save the document under; nothing when the player cancels.
    std::optional<std::string> chooseSaveName();
    /// Writes `write` through the file system to `path` (made absolute), after which the document is kept
    /// there and no change notice is shown. `write` returns the text it wrote; over the document's own file
    /// it is given the bytes the file held when it was opened or last written here, to expect there. A file
    /// another program changed meanwhile is replaced only when the player says so. A failure is reported.
    /// Returns whether it was written.
    bool writeTo(const std::string& path,
        const std::function<std::string(const std::string& absolute, const std::optional<std::string>& expected)>&
            write);
    /// The document's text on the clipboard.
    void copyText(const std::string& text);
    /// The document's text in a text file the player names, beside the document or named after its title.
    void saveText(const std::string& text);
    /// The desktop's keys for the file commands (Open, Save, Save As), besides the access keys of the buttons.
    void connectShortcuts(
        const std::function<void()>& open, const std::function<void()>& save, const std::function<void()>& saveAs);
    /// The sink of every report.
    MessageSink& messages() { return m_context.messages; }
    records::FileSystem& fileSystem() { return m_context.fileSystem; }
    QWidget* window() const { return m_window; }
    /// The data file the document draws from, empty for none.
    const std::string& dataFile() const { return m_dataFile; }

private:
    /// A name to save under, asked with `title`, with `extension` added where it has none; a file other than
    /// the document's own of that name is replaced only when the player says so.
    std::optional<std::string> askSaveName(
        const QString& title, const std::string& suggested, const QString& filter, const std::string& extension);
    /// A name for a document never saved: its title, with `extension`, in the data folder.
    std::string newName(const std::string& extension) const;

    ToolContext& m_context;
    QWidget* m_window;
    DocumentKind m_kind;
    const std::string& m_dataFile;
    std::string m_fileName; // the document's file; empty until it is saved or opened
    std::optional<std::string> m_fileText; // what m_fileName held when it was read or written here
    QLineEdit* m_title = nullptr;
    QLabel* m_file = nullptr;
    QLabel* m_changes = nullptr;
};

/// How a keeper reaches a window's document of the type `Document` (a FleetDocument, a GroundForce).
template <typename Document>
struct DocumentAccess
{
    /// Where the document keeps its data file.
    records::LinkedFile Document::*link;
    /// Reads the document file `path`, its bytes into `text`: throws as the core's load does (FileError, a
    /// file that is no such document).
    Document (*load)(const std::string& path, records::FileSystem& fileSystem, std::string* text);
    /// Writes the document file `path` in one step, only while it holds `expected` where that is given;
    /// returns the text written; throws FileError (FileChanged where the file holds anything else).
    std::string (*save)(const std::string& path, const Document& document, records::FileSystem& fileSystem,
        const std::optional<std::string>& expected);
    /// The document as the window shows it, for telling a change: never throws.
    std::function<Document()> shown;
    /// The document as it is to be kept: a box that holds no number throws its ConversionError.
    std::function<Document()> kept;
    /// Opens the document file `path` in the window; returns whether it did.
    std::function<bool(const std::string& path)> open;
    /// The document's text, or nothing (reported) when it cannot be given.
    std::function<std::optional<std::string>()> text;
    /// Where the window counts what it shows before it is saved: a conversion error it returns is reported
    /// once the document was saved all the same. Empty for a window that counts as the player types.
    std::function<std::optional<ConversionError>()> countBeforeSave {};
};

/// A document read from its file, and the data file found for it.
template <typename Document>
struct OpenedDocument
{
    Document saved;
    std::string text; // the bytes of the document's file, as read
    std::string dataFile; // as found, not yet made absolute
};

/// A window's document kept in its file: whether it changed since it was last saved or opened, the
/// question before a changed document is lost, Save, Save As, Open and the document's text, for the
/// window's controls (DocumentControls) and the desktop's keys for the file commands. The window keeps
/// what it shows and how; the keeper keeps the file and the document as the file holds it.
template <typename Document>
class DocumentKeeper : public DocumentPlace
{
public:
    using DocumentPlace::DocumentPlace;

    /// Makes the document's controls work through `access` (its functions and the controls outlive this
    /// object), with `changes` the label of the change notice. Until then nothing counts as changed.
    void watch(const DocumentControls& controls, QLabel* changes, DocumentAccess<Document> access)
    {
        watchControls(controls, changes);
        m_access.emplace(std::move(access));
        QWidget* w = window();
        QObject::connect(controls.tbTitle, &QLineEdit::textChanged, w, [this] { showModified(); });
        QObject::connect(controls.pbOpen, &QPushButton::clicked, w, [this] { open(); });
        QObject::connect(controls.pbSave, &QPushButton::clicked, w, [this] { save(); });
        QObject::connect(controls.pbSaveAs, &QPushButton::clicked, w, [this] { saveAs(); });
        QObject::connect(controls.pbCopyText, &QPushButton::clicked, w, [this] {
            if (const std::optional<std::string> shown = m_access->text())
                copyText(*shown);
        });
        QObject::connect(controls.pbSaveText, &QPushButton::clicked, w, [this] {
            if (const std::optional<std::string> shown = m_access->text())
                saveText(*shown);
        });
        connectShortcuts([this] { open(); }, [this] { save(); }, [this] { saveAs(); });
    }

    /// The document as its file holds it, or as the window began.
    Document& stored() { return m_stored; }
    /// What the window shows now is what the file holds (or a document begun); shows where it is kept.
    void markStored(Document document)
    {
        m_stored = std::move(document);
        showWhere();
    }

    /// Whether the document shown differs from the one its file holds. Where the data file is kept from
    /// the document's file is no change of the document's: the next save writes it as it stands.
    bool changed() const
    {
        if (!m_access)
            return false;
        Document shown = m_access->shown();
        shown.*(m_access->link) = m_stored.*(m_access->link);
        return shown != m_stored;
    }
    /// Marks the title with the platform's sign of unsaved changes while the document differs from its file.
    void showModified() { window()->setWindowModified(changed()); }
    /// Where the document is kept, on its label and in the title.
    void showWhere() { showWhereKept(changed()); }

    /// Asks "Save changes to <title>?" about a changed document before the window closes: Yes saves it, No
    /// lets the changes go (the window, hidden, is not asked about them again), Cancel keeps them. Returns
    /// whether the document may now be discarded.
    bool settle() { return settleChanges(true); }
    /// For the window's closeEvent: whether the player cancelled the question, and the window stays open.
    bool refusesClose(QCloseEvent* event)
    {
        if (settle())
            return false;
        event->ignore();
        return true;
    }

    /// Saves the document to its file, or as Save As does where it has none. Returns whether it was saved.
    bool save() { return fileName().empty() ? saveAs() : saveTo(fileName()); }
    /// Saves the document under a name the player chooses. Returns whether it was saved.
    bool saveAs()
    {
        if (!mayKeep())
            return false;
        const std::optional<std::string> path = chooseSaveName();
        return path && saveTo(*path);
    }
    /// Saves the document to `path`, its data file linked from there. Returns whether it was saved.
    bool saveTo(const std::string& path)
    {
        if (!mayKeep())
            return false;
        const std::optional<ConversionError> uncounted
            = m_access->countBeforeSave ? m_access->countBeforeSave() : std::nullopt;
        Document kept;
        const bool saved = writeTo(path, [&](const std::string& absolute, const std::optional<std::string>& expected) {
            kept = m_access->kept();
            kept.*(m_access->link) = records::linkFrom(absolute, dataFile());
            return m_access->save(absolute, kept, fileSystem(), expected);
        });
        if (!saved)
            return false;
        markStored(std::move(kept));
        if (uncounted)
            messages().report(window(), *uncounted);
        return true;
    }

    /// Open: the changed document settled first, then a document file the player chooses opened. Changes
    /// the player let go stay on screen, and changed, until another document has replaced them: an Open
    /// cancelled or refused loses nothing.
    void open()
    {
        if (!settleChanges(false))
            return;
        if (const std::optional<std::string> path = chooseToOpen())
            m_access->open(*path);
    }
    /// Reads the document file `path` and finds its data file (findDataFile); a failure is reported.
    std::optional<OpenedDocument<Document>> read(const std::string& path)
    {
        OpenedDocument<Document> opened;
        if (!guarded(messages(), window(), [&] { opened.saved = m_access->load(path, fileSystem(), &opened.text); }))
            return std::nullopt;
        std::optional<std::string> found = findDataFile(path, opened.saved.*(m_access->link));
        if (!found)
            return std::nullopt;
        opened.dataFile = std::move(*found);
        return opened;
    }

private:
    bool settleChanges(bool forgetIfLetGo)
    {
        if (!changed())
            return true;
        switch (askToSave()) {
        case Answer::Yes:
            return save();
        case Answer::No:
            if (forgetIfLetGo)
                m_stored = m_access->shown();
            return true;
        case Answer::Cancel:
            break;
        }
        return false;
    }

    std::optional<DocumentAccess<Document>> m_access;
    Document m_stored {};
};

} // namespace zenthar::ui
