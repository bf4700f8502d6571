#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace zenthar::ui {

class MessageSink;

/// A tool window that may show work its file does not hold. Whatever is about to discard the window's
/// design (another tool, the end of the program) asks it first.
class UnsavedWork
{
public:
    virtual ~UnsavedWork() = default;
    /// Asks the player about a design changed since the file last held it, if there is one, and saves it
    /// or lets it go as answered. Returns whether the design may now be discarded: false when the player
    /// cancelled or the save was refused, and the window and its design are then kept as they were.
    virtual bool settleUnsavedWork() = 0;
};

/// What an editor showed when its design was last what the file holds (loaded, begun, saved), so that it
/// can tell whether the player has changed it since: every value the player can change in the window
/// (the text of each editable box, the choice of each list, the state of each check box and radio button)
/// and the name in the name box, which only the player's typing changes. While the design has changed, the
/// window is marked modified (QWidget::windowModified), which a title with Qt's "[*]" shows.
class ShownDesign
{
public:
    /// Watches the controls of `window`, with `nameBox` (an editable list of the file's designs) for the
    /// name. Both outlive the object.
    ShownDesign(QWidget* window, QComboBox* nameBox);

    /// What the window shows now is what the file holds for its design.
    void markStored();
    /// The window holds no design the file could take.
    void forget();
    /// Counts the design shown as changed whatever it holds: a design the file no longer has is the
    /// player's work on screen alone.
    void markUnsaved();
    /// Whether a marked design has been changed since: a value, or the name typed over.
    bool changed() const;
    /// The design's name as the player last saw it: as typed, else as marked.
    QString name() const;

    /// Asks "Save changes to <name>?" when the design has changed. Yes runs `save` and settles only when it
    /// stored the design (it calls markStored), No lets the changes go, Cancel keeps them. Returns whether
    /// the design may now be discarded.
    bool settle(MessageSink& messages, QWidget* parent, const std::function<void()>& save);

    /// Before a pick of entry `picked` in the name box replaces the design at `position` of the file (1 for
    /// the first; past the list's entries for a design begun and not yet saved): when that design has
    /// changed, shows it under its own name again and runs `settle`, which asks about it. The pick then
    /// stands again, without a signal of the box, if the design may go. Returns whether the pick goes ahead.
    bool settleBeforePick(std::uint32_t position, int picked, const std::function<bool()>& settle);

private:
    QStringList values() const;
    // Marks the window modified (Qt's windowModified, shown in its title) while the design has changed.
    void showModified();
    // Puts the design's name back into the name box, which stands on entry `index` (-1 for none), after a
    // pick in the list has replaced it; no signal of the box fires.
    void showNameAgain(int index);

    QWidget* m_window;
    QComboBox* m_nameBox;
    std::optional<QStringList> m_stored;
    QString m_storedName;
    std::optional<QString> m_typedName;
};

} // namespace zenthar::ui
