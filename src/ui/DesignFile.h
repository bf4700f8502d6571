#pragma once

#include "records/Error.h"
#include "records/FileSystem.h"
#include "records/OpenForEditing.h"
#include "ui/BusyCursor.h"
#include "ui/Lists.h"
#include "ui/MessageSink.h"
#include "ui/UnsavedWork.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <QComboBox>
#include <QSignalBlocker>
#include <QString>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace zenthar::ui {

/// Where the entry an editor had loaded is once another program changed its file (records::FileChanged),
/// the file having been opened and listed again: the one position that holds `loaded`, the record the
/// editor last read or wrote there. With none or several such entries, or nothing loaded (a new entry not
/// yet saved), it is a new entry one past the last, so that the next Save appends the design and
/// overwrites nothing. A failure to read the file throws as the read does.
template <typename File>
std::uint32_t positionAfterChange(File& file, const std::optional<typename File::Record>& loaded)
{
    if (loaded) {
        const std::vector<std::uint32_t> found = file.find(*loaded, 2);
        if (found.size() == 1)
            return found.front();
    }
    return file.count() + 1;
}

/// What an editor shows of its file: the name box, the position that is current and the record the file
/// held there when the editor last read or wrote it, and the design on screen.
template <typename Record>
struct ShownEntry
{
    QComboBox* names;
    std::optional<std::uint32_t>& current;
    std::optional<Record>& loaded;
    ShownDesign& design;
};

/// The record file of a design editor (a ShipFile, a VehicleFile), kept open and usable for it: opened for
/// reading and writing, or only for reading where writing is refused (write-protected, read-only media,
/// someone else's); its names listed into the editor's name box; before every write, the checks that the
/// file is still the one at the selected name and still holds the record the editor loaded (the checks
/// themselves are the record file's); after another program changed it, the editor's entry found again.
///
/// A file that cannot be opened or listed is reported once: until the editor tries it afresh
/// (tryAgain), usable() repeats that report and the file stays closed. Every failure is reported through
/// the message sink over the editor's window.
template <typename File>
class DesignFile
{
public:
    using Record = typename File::Record;

    /// The file on `fileSystem` at `fileName` (the application state's selected name, read at every
    /// opening; it outlives this object), reporting to `messages` over `window`.
    DesignFile(records::FileSystem& fileSystem, MessageSink& messages, QWidget* window, const std::string& fileName)
        : m_file(fileSystem)
        , m_messages(messages)
        , m_window(window)
        , m_fileName(fileName)
    { }

    /// Tells the keeper what the editor shows of the file (all of it outlives this object), and what to
    /// do each time the file is opened, told whether it is read-only (a title that says so).
    void watch(const ShownEntry<Record>& shown, std::function<void(bool readOnly)> opened)
    {
        m_shown.emplace(shown);
        m_opened = std::move(opened);
    }

    File& file() { return m_file; }
    /// Whether the file could be opened only for reading.
    bool readOnly() const { return m_readOnly; }
    /// Whether the file could not be opened or listed, and is not tried again until tryAgain.
    bool failed() const { return m_failure.has_value(); }
    /// Forgets a failure: the next opening tries the file again (a fresh show of the editor).
    void tryAgain()
    {
        m_failure.reset();
        m_lostUnderWrite = false;
    }

    /// Fills the name box from the file, opening it first when `reopen`. A failure is reported (unless
    /// `quietly`) and leaves the list empty and the file unusable until tryAgain. Returns whether it
    /// succeeded.
    bool list(bool reopen, bool quietly = false)
    {
        std::vector<std::string> names;
        try {
            if (reopen)
                open();
            names = m_file.listNames();
        } catch (const Error& error) {
            // Reported once: until the editor is shown again, Save and Delete repeat this report.
            m_file.closeQuietly();
            m_failure = QString::fromStdString(error.message()) + QLatin1Char('.');
            fillNames(m_shown->names, {});
            if (!quietly)
                m_messages.report(m_window, error);
            return false;
        }
        fillNames(m_shown->names, names);
        return true;
    }

    /// Opens and lists the file again (list(true, quietly)) and gives the name box back the text it had,
    /// so that the name being typed stays. Returns whether the file is listed.
    bool relistKeepingName(bool quietly)
    {
        QComboBox* names = m_shown->names;
        const QString text = names->currentText();
        const bool listed = list(true, quietly);
        const QSignalBlocker blocker(names);
        names->setEditText(text);
        return listed;
    }

    /// After another program changed the file: opens and lists it again, quietly, keeping the name box's
    /// text, and looks for the entry loaded there (positionAfterChange). Where exactly one entry holds it,
    /// that entry is current again; otherwise the design on screen is a new entry, one past the last, under
    /// the name it shows, and counts as a change to ask about before it is lost. A read that fails is
    /// reported. A file that cannot be opened again keeps the design where it was: the next Save or Delete,
    /// which looks for the file again first, finds it there. Returns whether the file is open.
    bool followChange()
    {
        const ShownEntry<Record>& shown = *m_shown;
        const QString text = shown.names->currentText();
        if (!relistKeepingName(true))
            return false;
        if (!shown.current)
            return true;
        std::uint32_t position = 0;
        if (!guarded(m_messages, m_window, [&] { position = positionAfterChange(m_file, shown.loaded); }))
            return true;
        shown.current = position;
        const QSignalBlocker blocker(shown.names);
        const bool found = position <= m_file.count();
        shown.names->setCurrentIndex(found ? static_cast<int>(position) - 1 : -1);
        shown.names->setEditText(text);
        if (!found) {
            // Under the name it has on screen: the question before it is lost, and its Save, name it so.
            shown.loaded.reset();
            shown.design.markUnsaved();
        }
        return true;
    }

    /// Whether Save and Delete may go on; otherwise repeats the report of the file failure. A file that
    /// vanished under a write is looked for again first, so that one put back at its name is taken up.
    bool usable()
    {
        if (!m_failure)
            return true;
        if (m_lostUnderWrite && followChange()) {
            tryAgain();
            return true;
        }
        m_messages.error(m_window, *m_failure);
        return false;
    }

    /// Whether Save and Delete may write the file: usable, not read-only ("File access denied."), and
    /// still the file at the selected name. A file deleted, moved away or replaced since it was opened (a
    /// backup restored, a copy synced in) fails: a write would go into a file nobody sees again, or a
    /// delete would put the old file back over the new. Then what is at the name now is taken up
    /// (followChange) before the reason is reported ("File not found." for nothing there, "The file was
    /// changed by another program." for another file; the message box takes the activation, so the window
    /// comes back to the file there now, or to the reason there is none). A file already closed by an
    /// earlier failure passes: the write reports that as it always did.
    bool writable()
    {
        if (!usable())
            return false;
        if (m_readOnly) {
            m_messages.report(m_window, records::FileError(records::FileErrorCause::AccessDenied));
            return false;
        }
        return stillAtItsName();
    }

    /// Saves at `position` the record that `store` fills in `record`, checked against the record the editor
    /// loaded there, which it then is. A file another program changed is followed (followChange) before the
    /// report, so that the next Save writes where the design now is. Every failure is reported. Returns
    /// whether the record was saved.
    bool save(std::uint32_t position, Record& record, const std::function<void(Record&)>& store)
    {
        std::optional<Record>& loaded = m_shown->loaded;
        const bool saved = guarded(m_messages, m_window, [&] {
            store(record);
            try {
                const BusyCursor busy; // the folder's lock may be held by another program a while
                loaded = m_file.save(position, record, loaded);
            } catch (const records::FileChanged&) {
                followChange();
                throw;
            }
        });
        noticeUnlockedWrite();
        return saved;
    }

    /// Deletes the current entry, checked against the record loaded there; afterwards (and after a failure
    /// that left the file closed, as a file not reopened after its rebuild has lost the entry all the same)
    /// no entry is current. What the file holds after another program changed it is shown before the
    /// report. Returns whether the entry was deleted.
    bool remove()
    {
        const ShownEntry<Record>& shown = *m_shown;
        const bool deleted = guarded(m_messages, m_window, [&] {
            try {
                const BusyCursor busy;
                m_file.remove(*shown.current, *shown.loaded);
            } catch (const records::FileChanged&) {
                followChange();
                throw;
            }
        });
        noticeUnlockedWrite();
        if (deleted || !m_file.isOpen()) {
            shown.current.reset();
            shown.loaded.reset();
        }
        return deleted;
    }

private:
    void open()
    {
        m_readOnly = records::openForEditing(m_file, m_fileName) == records::Access::ReadOnly;
        if (m_opened)
            m_opened(m_readOnly);
    }

    bool stillAtItsName()
    {
        if (!m_file.isOpen())
            return true;
        std::optional<records::FileError> moved;
        try {
            m_file.requireStillAtName();
            return true;
        } catch (const records::FileError& error) {
            moved = error;
        }
        m_lostUnderWrite = !followChange();
        m_messages.report(m_window, *moved);
        return false;
    }

    // Once per program: that the folder of the file cannot be locked, after a write that went ahead without
    // its lock.
    void noticeUnlockedWrite()
    {
        if (m_file.wroteWithoutLock())
            m_messages.noticeOnce(m_window,
                QStringLiteral(
                    "The files of this folder cannot be locked. Each record is checked before it is written, but "
                    "two programs saving here at the same moment are not kept apart."));
    }

    File m_file;
    MessageSink& m_messages;
    QWidget* m_window;
    const std::string& m_fileName;
    std::optional<ShownEntry<Record>> m_shown;
    std::function<void(bool)> m_opened;
    std::optional<QString> m_failure; // the report of a file that could not be opened or listed
    bool m_readOnly = false;
    bool m_lostUnderWrite = false; // the file vanished under a Save or Delete: each write looks again
};

} // namespace zenthar::ui
