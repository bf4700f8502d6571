#pragma once

#include "ui/DesignFile.h"
#include "ui/ToolContext.h"
#include "ui/UnsavedWork.h"
#include "vehicles/VehicleFile.h"
#include "vehicles/VehicleRecord.h"
#include "vehicles/VehicleRules.h"
#include "vehicles/windows/EdittankForm.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace zenthar::vehicles {

/// The vehicle editor: one ground vehicle design at a time from the selected vehicle file. The
/// "Information" box is worked out by the vehicle rules whenever a list entry is picked, a radio button
/// chosen, a check box clicked or a number box left, after the configuration limits of that event have
/// changed the design (silently). The vehicle file is open while the window is shown.
///
/// A design is current once it is chosen from the name list, or begun by "&Add", in this window; showing
/// the window on a file with designs loads the first as choosing it would. "&Save" writes the current
/// design there (after the save check) and "&Delete" removes it; after a delete no design is current.
/// Without a current design both refuse with "No vehicle selected." and write nothing; a design whose
/// figures wrapped (evaluationWraps) is refused after the save check with "Values this large cannot be
/// saved.". The size box takes the two digits of the sizes the rules serve, the other number boxes any
/// number (kSizeDigits and the others); a longer stored text is shown whole. After a save or a delete the name list shows the names as the
/// file holds them. Every file failure is reported through the message sink and ends the action that met
/// it; a file that cannot be opened or listed when the window is shown is reported once and leaves the
/// list empty and the rest of the window as it was (no reset, no evaluation), and Save and Delete repeat
/// that report until the window is shown again. A file that cannot be opened for writing (write-protected,
/// on read-only media, someone else's) is opened for reading: its designs list, load and print, and Save
/// and Delete refuse with "File access denied.".
///
/// A current design changed since it was loaded, begun or saved is not discarded silently: picking another
/// name, Done, closing the window, another tool and the end of the program first ask "Save changes to
/// <name>?" (settleUnsavedWork).
class TfrmEditTank : public QWidget, public ui::UnsavedWork
{
    Q_OBJECT

public:
    /// The editor, keeping its vehicle file on the context's file system.
    explicit TfrmEditTank(ui::ToolContext& context, QWidget* parent = nullptr);

    bool settleUnsavedWork() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// Watches the buttons for the start of a click or a key press.
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// What the user sees, for the data card: the name as typed, the design as the controls hold it (saved
    /// or not) and the figures of the "Information" box.
    QString vehicleName() const;
    VehicleDesign shownDesign() const;
    const TVehicleStats& shownFigures() const { return m_stats; }
    ui::ToolContext& context() const { return m_context; }

protected slots:
    /// "&Print": prints the data card of the design shown, saved or not (printVehicleCard). "Print &Cards..."
    /// beside it opens the cards window of the file (tool PrintCards) through the context, as its menu
    /// command does: after the question about a changed design, in this window's place.
    virtual void printCard();

private:
    /// Wires the form's controls to the handlers and evaluations.
    void connectControls();
    /// Lets the keys of the closed `list` step over the entries that the limits of `event` refuse; `field`
    /// is the value of the design the list chooses.
    void skipRefusedEntries(QComboBox* list, VehicleEvent event, std::function<int&(VehicleDesign&)> field);
    /// Shows the design: the values that differ from `before`, or every value when there is none.
    void showDesign(const VehicleDesign& design, const VehicleDesign* before);
    /// Applies the limits of `event` to the design the controls hold and evaluates it from where the
    /// event says; without an event, evaluates the whole design. A number that cannot be converted ends it
    /// with its report; what was changed and worked out before stays shown. Returns false after a report.
    bool evaluate(std::optional<VehicleEvent> event);
    /// Runs the limits and evaluation of `event` each time the focus leaves `area`.
    void evaluateOnLeave(QWidget* area, VehicleEvent event);
    /// Moves the focus to `button`, whose click has come, so that the box being left runs its leave action
    /// first. Returns false when that leave action failed, whether this move ran it or the press of the
    /// click did: its report is the click's one message and the button's action stops.
    bool moveOn(QPushButton* button);
    void reset();

    void showName(bool first);
    /// Shows the name of the design just saved at `position` as its record holds it, in the list (as a new
    /// entry past the `count` designs there were) and in the name box.
    void showStoredName(std::uint32_t position, std::uint32_t count);
    /// Loads the design at list entry `index` and makes it current, as choosing it does. Returns false
    /// after a failed read has been reported.
    bool loadDesign(int index);
    void windowShow();
    void cboSystemPick(int index);
    void pbAddClick();
    void pbSaveClick();
    void pbDeleteClick();
    void pbPrintClick();
    void pbPrintCardsClick();
    void pbDoneClick();
    /// Settles a changed design before the pick of entry `index`, which has already put its name into the
    /// name box; a player who keeps the design gets its name back in the box. Returns whether to load.
    bool settleBeforePick(int index);

    ui::ToolContext& m_context;
    ui::DesignFile<VehicleFile> m_designFile; // kept open, listed into the name box, checked before a write
    EdittankForm m_form; // the controls and their layout
    VehicleRecord m_record; // the record buffer: the design last read or saved
    TVehicleStats m_stats; // the last evaluation, as the "Information" box shows it
    std::optional<std::uint32_t> m_current; // chosen or begun in this window
    // The record the file held at m_current when this window last read or wrote it; none for a design
    // begun and not yet saved. A Save or Delete goes ahead only where the file still holds it.
    std::optional<VehicleRecord> m_loaded;
    bool m_showing = false; // writing values into the controls: no event runs
    bool m_evaluating = false; // an evaluation (and the box it may show) is under way
    bool m_leaveFailed = false; // a leave action failed since moveOn moved the focus
    QWidget* m_refusedClick = nullptr; // where a mouse press took the focus when the leave action failed
    bool m_refusalPending = false; // that press has not reached its widget yet
    std::unique_ptr<ui::ShownDesign> m_storedDesign; // the current design as the file holds it
};

} // namespace zenthar::vehicles
