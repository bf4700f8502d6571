#pragma once

#include "ui/ToolContext.h"
#include "ui/UnsavedWork.h"
#include "vehicles/VehicleFile.h"
#include "vehicles/VehicleRecord.h"
#include "vehicles/VehicleRules.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zenthar::ui {
class TypingFilter;
} // namespace zenthar::ui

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
    // Controls bound to one value of the design.
    struct TextField
    {
        QLineEdit* box;
        std::string VehicleDesign::*value;
        int digits; // the most the player may type
    };
    struct ListField
    {
        QComboBox* list;
        int VehicleDesign::*value;
    };
    struct RadioField
    {
        QButtonGroup* group;
        int VehicleDesign::*value;
    };
    struct TickField
    {
        QCheckBox* box;
        bool VehicleDesign::*value;
    };

    QGroupBox* hullGroup();
    QGroupBox* directFireGroup();
    QGroupBox* indirectFireGroup();
    QGroupBox* missilesGroup();
    QGroupBox* defenseGroup();
    QGroupBox* capabilitiesGroup();
    QGroupBox* informationGroup();
    QLineEdit* numberBox(const char* name, QWidget* parent, std::string VehicleDesign::*value, int digits);
    QComboBox* list(const QString& name, QWidget* parent, const QStringList& entries);
    /// Lets the keys of the closed `list` step over the entries that the limits of `event` refuse; `field`
    /// is the value of the design the list chooses.
    void skipRefusedEntries(QComboBox* list, VehicleEvent event, std::function<int&(VehicleDesign&)> field);
    QComboBox* systemList(const char* name, QWidget* parent, const QStringList& entries, int VehicleDesign::*value);
    QGroupBox* radioGroup(const char* name, const QString& caption, QWidget* parent, const QStringList& entries,
        int VehicleDesign::*value);
    QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent, bool VehicleDesign::*value);

    VehicleDesign readDesign() const;
    /// Shows the design: the values that differ from `before`, or every value when there is none.
    void showDesign(const VehicleDesign& design, const VehicleDesign* before);
    /// Shows the figures of the last evaluation that `written` names; the other boxes keep their texts.
    void showFigures(const FiguresWritten& written);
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

    /// Fills the name list from the file, opening it first when `reopen`. A failure is reported (unless
    /// `quietly`) and leaves the list empty and the file unusable until the window is shown again. Returns
    /// whether it succeeded.
    bool listVehicles(bool reopen, bool quietly = false);
    /// Opens the selected file for reading and writing, or only for reading when writing is refused.
    void openFile();
    /// Before a write: whether the open file is still the file at the selected file's name. If it is not,
    /// the reason is reported and what is at the name now is opened and listed in its place (a failure to
    /// do so is what the next Save and Delete report), keeping the design and the name box's text.
    bool fileStillAtItsName();
    void showName(bool first);
    /// Shows the name of the design just saved at `position` as its record holds it, in the list (as a new
    /// entry past the `count` designs there were) and in the name box.
    void showStoredName(std::uint32_t position, std::uint32_t count);
    /// Loads the design at list entry `index` and makes it current, as choosing it does. Returns false
    /// after a failed read has been reported.
    bool loadDesign(int index);
    /// Whether Save and Delete may go on; otherwise repeats the report of the file failure. A file that
    /// vanished under a write is looked for again first, so that one put back at its name is taken up.
    bool fileUsable();
    /// Whether Save and Delete may write the file; reports why not.
    bool fileWritable();
    /// Opens and lists what is at the selected file's name now, quietly, keeping the name box's text.
    bool reopenKeepingName();
    /// After another program changed the file: opens and lists it again, keeping the design and the name
    /// on screen, and finds the design it had loaded there. Where exactly one entry holds that record, it
    /// is current again; otherwise the design is a new one, so that the next Save appends it and overwrites
    /// nothing. Returns whether the file is open.
    bool followChangedFile();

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
    VehicleFile m_file;
    VehicleRecord m_record; // the record buffer: the design last read or saved
    TVehicleStats m_stats; // the last evaluation, as the "Information" box shows it
    std::optional<std::uint32_t> m_current; // chosen or begun in this window
    // The record the file held at m_current when this window last read or wrote it; none for a design
    // begun and not yet saved. A Save or Delete goes ahead only where the file still holds it.
    std::optional<VehicleRecord> m_loaded;
    std::optional<QString> m_fileFailure; // the report of a file that could not be opened or listed
    bool m_readOnly = false; // the file could be opened only for reading
    bool m_fileLostUnderWrite = false; // that file vanished under a Save or Delete: each write looks again
    bool m_showing = false; // writing values into the controls: no event runs
    bool m_evaluating = false; // an evaluation (and the box it may show) is under way
    bool m_leaveFailed = false; // a leave action failed since moveOn moved the focus
    QWidget* m_refusedClick = nullptr; // where a mouse press took the focus when the leave action failed
    bool m_refusalPending = false; // that press has not reached its widget yet
    std::unique_ptr<ui::ShownDesign> m_storedDesign; // the current design as the file holds it

    std::vector<TextField> m_texts;
    std::vector<ListField> m_lists;
    std::vector<RadioField> m_radios;
    std::vector<TickField> m_ticks;
    ui::TypingFilter* m_digitsOnly;
    ui::TypingFilter* m_noTyping;

    QComboBox* m_cboSystem = nullptr;
    QPushButton* m_pbAdd = nullptr;
    QLineEdit* m_tbAPSW = nullptr;
    std::array<QComboBox*, kWeaponSlots> m_cboWeapons {};
    std::array<QComboBox*, kWeaponSlots> m_cboMount {};
    std::array<QComboBox*, kMissileSlots> m_cboMissile {};
    std::array<QComboBox*, kMissileSlots> m_cboGuidance {};
    QLineEdit* m_tbVSP = nullptr;
    QLineEdit* m_tbBVP = nullptr;
    QLineEdit* m_tbTVP = nullptr;
    QLineEdit* m_tbSpeed = nullptr;
    QLineEdit* m_tbCapacity = nullptr;
    QLineEdit* m_tbTgtSignature = nullptr;
    QLineEdit* m_tbEffSignature = nullptr;
    QLineEdit* m_tbAtkDie = nullptr;
    QLineEdit* m_tbDefDie = nullptr;
    QPushButton* m_pbSave = nullptr;
    QPushButton* m_pbDelete = nullptr;
    QPushButton* m_pbPrint = nullptr;
    QPushButton* m_pbDone = nullptr;
    QPushButton* m_pbPrintCards = nullptr;
};

} // namespace zenthar::vehicles
