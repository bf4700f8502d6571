#pragma once

#include "ships/ShipFile.h"
#include "ships/ShipRecord.h"
#include "ships/ShipRules.h"
#include "ships/windows/EditshipForm.h"
#include "ships/windows/ShipEditorFlavour.h"
#include "ui/DesignFile.h"
#include "ui/ToolContext.h"
#include "ui/UnsavedWork.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace zenthar::ships {

/// The Human ship editor's flavour.
extern const ShipEditorFlavour kHumanEditor;

/// The ship editor: one ship class at a time from the selected ship file, its Information box worked out
/// by the construction rules whenever a list entry is picked, a box is left or a check box is clicked.
/// The ship file is open while the window is the active window. Showing the window lists the file and
/// loads its first class (a new design, under an empty ship box, when it holds none); every later
/// activation rereads the list and keeps the design on screen. A ship is current only once it is picked
/// from the list (or loaded on showing), or begun by "Add New Ship Class", in this window; Save writes it
/// there and Delete removes it, each only in the file still found at the selected file's name. Every file
/// failure is reported through the message sink and ends the action that met it. A file that cannot be
/// opened or listed when the window is shown is reported once and leaves the list empty; Save and Delete
/// repeat that report until the window is shown again. Switching to another application and back is no
/// activation: the file stays open and the list is not reread. A file that cannot be opened for writing
/// (write-protected, on read-only media, someone else's) is opened for reading: its classes list, load
/// and print, and Save and Delete refuse with "File access denied.".
///
/// A current ship changed since it was loaded, begun or saved is not discarded silently: picking another
/// ship, "Add New Ship Class" where it starts a new design, Done, closing the window, another tool and the
/// end of the program first ask "Save changes to <name>?" (settleUnsavedWork).
class TfrmEditShips : public QWidget, public ui::UnsavedWork
{
    Q_OBJECT

public:
    explicit TfrmEditShips(ui::ToolContext& context, QWidget* parent = nullptr);

    bool settleUnsavedWork() override;

protected:
    /// The editor of `flavour`'s faction, keeping its ship file on the context's file system.
    TfrmEditShips(ui::ToolContext& context, const ShipEditorFlavour& flavour, QWidget* parent);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// Wires the form's controls to the handlers and evaluations.
    void connectControls();
    void onLeave(QWidget* control, std::function<void()> action);

    OptionalRules optionalRules() const;
    /// Shows the design: the values that differ from `before`, or every value when there is none.
    void showDesign(const ShipDesign* before);
    void showAll();
    /// Runs a rule on the design as the controls hold it and shows what it changed.
    void evaluate(const std::function<void()>& rule);
    void calculateMass();
    void reset();

    /// Loads the first class of the list as picking it does; with none (or none readable) the ship box is
    /// empty.
    void showFirstShip();
    /// Empties the ship box and chooses no entry of its list.
    void clearShipBox();
    void windowShow();
    void windowActivate();
    void windowDeactivate();
    void cboShipPick(int index);
    void pbAddClick();
    void pbSaveClick();
    void pbDeleteClick();
    void pbPrintClick();
    void pbDoneClick();
    /// Settles a changed design before the pick of entry `index`, which has already put its name into the
    /// ship box; a player who keeps the design gets its name back in the box. Returns whether to load.
    bool settleBeforePick(int index);
    /// Opens and lists the file again where another window (the question's box, the main window) took the
    /// activation and with it the file, keeping the design and the name on screen. A failure is reported as
    /// on an activation. Returns whether the file is open.
    bool takeBackFile();

    ui::ToolContext& m_context;
    const ShipEditorFlavour& m_flavour;
    ShipSheet m_sheet;
    ui::DesignFile<ShipFile> m_designFile; // kept open, listed into the ship box, checked before a write
    EditshipForm m_form; // the controls and their layout
    ShipRecord m_record; // the record buffer: the ship last read or saved
    std::optional<std::uint32_t> m_currentShip; // picked or begun in this window
    // The record the file held at m_currentShip when this window last read or wrote it; none for a class
    // begun and not yet saved. A Save or Delete goes ahead only where the file still holds it.
    std::optional<ShipRecord> m_loaded;
    bool m_shown = false; // Show has run and its own activation is still to come
    bool m_awayFromProgram = false; // the activation went to another application: the file stays open
    bool m_showing = false; // writing values into the controls: no leave action runs
    std::unique_ptr<ui::ShownDesign> m_storedDesign; // the current ship as the file holds it
};

} // namespace zenthar::ships
