#pragma once

#include "records/FileSystem.h"
#include "ui/MessageSink.h"

#include <functional>
#include <optional>
#include <QComboBox>
#include <QSignalBlocker>

class QWidget;

namespace zenthar::ui {

/// Before an editor writes: whether its open record file `file` (a ShipFile, a VehicleFile) is still the
/// file at the selected name. A file deleted, moved away or replaced since it was opened (a backup
/// restored, a copy synced in) fails: a write would go into a file nobody sees again, or a delete would put
/// the old file back over the new. Then `reopen` takes up what is at the name now, before the reason is
/// reported (the message box takes the activation, so the window comes back to the file there now, or to
/// the reason there is none); `lostUnderWrite` says whether that reopening failed. A file already closed by
/// an earlier failure passes: the write reports that as it always did.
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
