#pragma once

#include "records/FileSystem.h"
#include "ui/MessageSink.h"
#include "ui/UnsavedWork.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <QComboBox>
#include <QSignalBlocker>
#include <vector>

class QWidget;

namespace zenthar::ui {

/// Before an editor writes: whether its open record file `file` (a ShipFile, a VehicleFile) is still the
/// file at the selected name. A file deleted, moved away or replaced since it was opened (a backup
/// restored, a copy synced in) fails: a write would go into a file nobody sees again, or a delete would put
/// the old file back over the new. Then `reopen` takes up what is at the name now, before the reason is
/// reported ("File not found." for nothing there, "The file was changed by another program." for another
/// file; the message box takes the activation, so the window comes back to the file there now, or to the
/// reason there is none); `lostUnderWrite` says whether that reopening failed. A file already closed by an
/// earlier failure passes: the write reports that as it always did.
template <typename File>
bool fileStillAtItsName(
    File& file, MessageSink& messages, QWidget* parent, const std::function<bool()>& reopen, bool& lostUnderWrite)
{
    if (!file.isOpen())
        return true;
    std::optional<records::FileError> moved;
    try {
        file.requireStillAtName();
        return true;
    } catch (const records::FileError& error) {
        moved = error;
    }
    lostUnderWrite = !reopen();
    messages.report(parent, *moved);
    return false;
}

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

/// After another program changed the file under an editor: `reopen` opens and lists it again, keeping the
/// name box's text, and the entry loaded is looked for there (positionAfterChange). Where exactly one entry
/// holds it, that entry is current again; otherwise the design on screen is a new entry, one past the last,
/// under the name it shows, and counts as a change to ask about before it is lost. A read that fails is
/// reported. A file that cannot be opened again keeps the design where it was: the next Save or Delete,
/// which looks for the file again first, finds it there. Returns whether the file is open.
template <typename File>
bool followChangedFile(File& file, const ShownEntry<typename File::Record>& shown, MessageSink& messages,
    QWidget* parent, const std::function<bool()>& reopen)
{
    const QString text = shown.names->currentText();
    if (!reopen())
        return false;
    if (!shown.current)
        return true;
    std::uint32_t position = 0;
    if (!guarded(messages, parent, [&] { position = positionAfterChange(file, shown.loaded); }))
        return true;
    shown.current = position;
    const QSignalBlocker blocker(shown.names);
    const bool found = position <= file.count();
    if (found)
        shown.names->setCurrentIndex(static_cast<int>(position) - 1);
    else
        shown.names->setCurrentIndex(-1);
    shown.names->setEditText(text);
    if (!found) {
        // Under the name it has on screen: the question before it is lost, and its Save, name it so.
        shown.loaded.reset();
        shown.design.markUnsaved();
    }
    return true;
}

/// Once per program: that the folder of `file` cannot be locked, after a write that went ahead without its
/// lock.
template <typename File>
void noticeUnlockedWrite(const File& file, MessageSink& messages, QWidget* parent)
{
    if (file.wroteWithoutLock())
        messages.noticeOnce(parent,
            QStringLiteral(
                "The files of this folder cannot be locked. Each record is checked before it is written, but two "
                "programs saving here at the same moment are not kept apart."));
}

/// Runs `relist` (which refills the name list `names` from the file) and gives the list's edit box back the
/// text it had, so that the name being typed stays. Returns what `relist` returned.
inline bool relistKeepingText(QComboBox* names, const std::function<bool()>& relist)
{
    const QString text = names->currentText();
    const bool listed = relist();
    const QSignalBlocker blocker(names);
    names->setEditText(text);
    return listed;
}

} // namespace zenthar::ui
