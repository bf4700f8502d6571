#pragma once

#include "records/FileSystem.h"
#include "ui/MessageSink.h"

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
