#include "vehicles/windows/Edittank.h"

#include "records/Error.h"
#include "ui/Controls.h"
#include "ui/DesignFile.h"
#include "ui/Focus.h"
#include "ui/Lists.h"
#include "ui/MessageSink.h"
#include "ui/Sizing.h"
#include "ui/Titles.h"
#include "vehicles/VehicleRecordConversion.h"
#include "vehicles/windows/Tk2card.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSignalBlocker>
#include <utility>

namespace zenthar::vehicles {

TfrmEditTank::TfrmEditTank(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_designFile(context.fileSystem, context.messages, this, context.state.VehicleFileName)
    , m_form(this)
{
    setObjectName(QStringLiteral("frmEditTank"));
    setWindowTitle(QStringLiteral("Edit Vehicles"));

    connectControls();
    for (QPushButton* button :
        {m_form.pbAdd, m_form.pbSave, m_form.pbDelete, m_form.pbPrint, m_form.pbDone, m_form.pbPrintCards})
        button->installEventFilter(this);

    reset();
    m_storedDesign = std::make_unique<ui::ShownDesign>(this, m_form.cboSystem);
    m_designFile.watch({m_form.cboSystem, m_current, m_loaded, *m_storedDesign},
        [this](bool readOnly) { setWindowTitle(ui::editorTitle(m_context.state.VehicleFileName, readOnly)); });
    ui::resizeToAtLeast(this, {603, 480});
}

void TfrmEditTank::skipRefusedEntries(
    QComboBox* list, VehicleEvent event, std::function<int&(VehicleDesign&)> field)
{
    // An entry is refused when the limits that choosing it applies would reset it at once.
    ui::stepOverRefused(list, [this, event, field = std::move(field)](int entry) {
        VehicleDesign trial = m_form.readDesign();
        field(trial) = entry;
        try {
            ApplyLimitsFor(event, trial);
        } catch (const Error&) {
            return true; // a number that cannot be read: the choice itself reports it
        }
        return field(trial) == entry;
    });
}

void TfrmEditTank::connectControls()
{
    connect(m_form.cboSystem, &QComboBox::activated, this, &TfrmEditTank::cboSystemPick);
    const std::pair<QPushButton*, void (TfrmEditTank::*)()> buttons[]
        = {{m_form.pbAdd, &TfrmEditTank::pbAddClick}, {m_form.pbSave, &TfrmEditTank::pbSaveClick},
            {m_form.pbDelete, &TfrmEditTank::pbDeleteClick}, {m_form.pbPrint, &TfrmEditTank::pbPrintClick},
            {m_form.pbDone, &TfrmEditTank::pbDoneClick}, {m_form.pbPrintCards, &TfrmEditTank::pbPrintCardsClick}};
    for (const auto& [button, click] : buttons)
        connect(button, &QPushButton::clicked, this, click);

    evaluateOnLeave(m_form.tbSize, VehicleEvent::SizeLeft);
    evaluateOnLeave(m_form.tbArmor, VehicleEvent::ArmourLeft);
    connect(
        m_form.specialArmor, &QButtonGroup::idClicked, this, [this] { evaluate(VehicleEvent::SpecialArmourChosen); });
    evaluateOnLeave(m_form.gbArmor, VehicleEvent::ArmourLeft);
    // The power plant and the mobility have limits of their own.
    for (QComboBox* chosen : {m_form.cboPlant, m_form.cboMobility})
        connect(chosen, &QComboBox::activated, this, [this] { evaluate(VehicleEvent::PowerPlantOrMobilityChosen); });
    skipRefusedEntries(m_form.cboMobility, VehicleEvent::PowerPlantOrMobilityChosen,
        [](VehicleDesign& d) -> int& { return d.Mobility; });
    auto other = [this] { evaluate(VehicleEvent::OtherInputChanged); };
    for (std::size_t k = 0; k < kWeaponSlots; ++k) {
        for (QComboBox* chosen : {m_form.cboWeapons[k], m_form.cboMount[k]})
            connect(chosen, &QComboBox::activated, this, other);
        skipRefusedEntries(m_form.cboWeapons[k], VehicleEvent::OtherInputChanged,
            [k](VehicleDesign& d) -> int& { return d.Weapons[k].Weapon; });
        skipRefusedEntries(m_form.cboMount[k], VehicleEvent::OtherInputChanged,
            [k](VehicleDesign& d) -> int& { return d.Weapons[k].Mount; });
    }
    connect(m_form.fireControl, &QButtonGroup::idClicked, this, other);
    for (QLineEdit* number : {m_form.tbAPSW, m_form.tbDFO, m_form.tbStealth})
        evaluateOnLeave(number, VehicleEvent::OtherInputChanged);
    for (QComboBox* chosen : {m_form.cboArty, m_form.cboRadar, m_form.cboADS, m_form.cboPDS, m_form.cboECM})
        connect(chosen, &QComboBox::activated, this, other);
    for (std::size_t k = 0; k < kMissileSlots; ++k) {
        for (QComboBox* chosen : {m_form.cboMissile[k], m_form.cboGuidance[k]})
            connect(chosen, &QComboBox::activated, this, other);
    }
    for (QCheckBox* box : m_form.tickBoxes())
        connect(box, &QCheckBox::clicked, this, other);
}

QString TfrmEditTank::vehicleName() const
{
    return m_form.cboSystem->currentText();
}

VehicleDesign TfrmEditTank::shownDesign() const
{
    return m_form.readDesign();
}

void TfrmEditTank::showDesign(const VehicleDesign& design, const VehicleDesign* before)
{
    const QScopedValueRollback showing(m_showing, true);
    m_form.showDesign(design, before);
}

bool TfrmEditTank::evaluate(std::optional<VehicleEvent> event)
{
    // Values the window writes itself start no evaluation, and neither does a focus change while the report
    // of a failed one is up.
    if (m_showing || m_evaluating)
        return true;
    const QScopedValueRollback evaluating(m_evaluating, true);
    VehicleDesign design = m_form.readDesign();
    const VehicleDesign before = design;
    FiguresWritten written;
    std::optional<Error> failure;
    try {
        if (event)
            ApplyLimitsFor(*event, design);
        EvaluateVehicle(design, m_stats, event ? evaluationAfter(*event) : EvaluateFrom::SizePoints, written);
    } catch (const Error& error) {
        failure = error;
    }
    // What the limits changed and the figures worked out before a failing step stay.
    showDesign(design, &before);
    m_form.showFigures(written, m_stats);
    if (failure)
        m_context.messages.report(this, *failure);
    return !failure;
}

void TfrmEditTank::evaluateOnLeave(QWidget* area, VehicleEvent event)
{
    ui::onFocusLeave(area, [this, event](Qt::FocusReason reason) {
        if (evaluate(event))
            return;
        m_leaveFailed = true;
        // The press of a click took the focus: the click that it begins is refused.
        if (reason == Qt::MouseFocusReason) {
            m_refusedClick = QApplication::focusWidget();
            m_refusalPending = true;
        }
    });
}

bool TfrmEditTank::moveOn(QPushButton* button)
{
    bool refused = button->hasFocus() && m_refusedClick == button;
    if (!button->hasFocus()) {
        m_leaveFailed = false;
        ui::takeFocus(button);
        refused = m_leaveFailed;
    }
    m_refusedClick = nullptr;
    return !refused;
}

bool TfrmEditTank::eventFilter(QObject* watched, QEvent* event)
{
    // A refusal holds for the click whose press took the focus to the button, not for a later press or key.
    if (event->type() == QEvent::MouseButtonPress && m_refusalPending)
        m_refusalPending = false;
    else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        m_refusedClick = nullptr;
    return QWidget::eventFilter(watched, event);
}

void TfrmEditTank::reset()
{
    // The figures keep their texts until an evaluation shows new ones.
    showDesign(VehicleDesign {}, nullptr);
    m_stats = {};
}

void TfrmEditTank::showName(bool first)
{
    const QSignalBlocker blocker(m_form.cboSystem);
    if (first && m_form.cboSystem->count() > 0) {
        m_form.cboSystem->setCurrentIndex(0);
    } else {
        m_form.cboSystem->setCurrentIndex(-1);
        m_form.cboSystem->setEditText(QString());
    }
}

void TfrmEditTank::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window restored from the task bar is shown again by the system; only showing it anew is Show.
    if (!event->spontaneous())
        windowShow();
}

void TfrmEditTank::closeEvent(QCloseEvent* event)
{
    if (!settleUnsavedWork()) {
        event->ignore();
        return;
    }
    if (m_designFile.file().isOpen())
        ui::guarded(m_context.messages, this, [this] { m_designFile.file().close(); });
    QWidget::closeEvent(event);
}

void TfrmEditTank::windowShow()
{
    setWindowTitle(ui::editorTitle(m_context.state.VehicleFileName, false));
    m_storedDesign->forget();
    m_designFile.tryAgain(); // a fresh show tries the file again
    m_current.reset();
    m_loaded.reset();
    if (!m_designFile.list(true))
        return;
    // The name box never shows a stored name over figures that are not that design's: the first design
    // is loaded, and without one (or when it cannot be read) the box stays empty over the defaults.
    if (m_form.cboSystem->count() > 0) {
        showName(true);
        if (loadDesign(0))
            return;
    }
    showName(false);
    reset();
    evaluate(std::nullopt);
    m_storedDesign->markStored(); // the new design as it starts, to tell whether the player works on it
}

void TfrmEditTank::showStoredName(std::uint32_t position, std::uint32_t count)
{
    // The record keeps the first 20 characters of the name: the list and the box show what it holds.
    const QString stored = QString::fromStdString(vehicleNameOf(encodeVehicleRecord(m_record)));
    const QSignalBlocker blocker(m_form.cboSystem);
    const auto index = static_cast<int>(position - 1);
    if (position > count)
        m_form.cboSystem->addItem(stored);
    else
        m_form.cboSystem->setItemText(index, stored);
    m_form.cboSystem->setCurrentIndex(index);
    m_form.cboSystem->setEditText(stored);
}

bool TfrmEditTank::loadDesign(int index)
{
    const auto position = static_cast<std::uint32_t>(index) + 1;
    // The design becomes current only once it is read, so a failed read leaves Save writing where it did.
    const bool read = ui::guarded(m_context.messages, this, [&] {
        m_record = m_designFile.file().read(position);
        m_current = position;
        m_loaded = m_record;
    });
    if (!read)
        return false;
    reset();
    // As stored: no limit applies to a design being loaded.
    showDesign(designFromRecord(m_record), nullptr);
    evaluate(std::nullopt);
    m_storedDesign->markStored();
    return true;
}

void TfrmEditTank::cboSystemPick(int index)
{
    if (index < 0 || m_designFile.failed() || !settleBeforePick(index))
        return;
    loadDesign(index);
}

void TfrmEditTank::pbAddClick()
{
    if (!moveOn(m_form.pbAdd))
        return;
    m_current = m_designFile.file().count() + 1;
    m_loaded.reset();
    showName(false);
    // The focus goes to the name box before the button is disabled, so that it does not pass through the
    // controls after the button on its way.
    m_form.cboSystem->setFocus(Qt::OtherFocusReason);
    m_form.pbAdd->setEnabled(false);
    m_storedDesign->markStored(); // the design begun, as it starts
}

void TfrmEditTank::pbSaveClick()
{
    if (!moveOn(m_form.pbSave) || !m_designFile.writable())
        return;
    const std::uint32_t count = m_designFile.file().count();
    // Nothing chosen or begun, or a position that would leave records unwritten before it.
    if (!m_current || *m_current > count + std::uint64_t {1}) {
        m_current.reset();
        m_context.messages.error(this, QStringLiteral("No vehicle selected."));
        return;
    }
    VehicleDesign design = m_form.readDesign();
    const VehicleDesign before = design;
    SaveCheck check = SaveCheck::MayBeSaved;
    // An APSW count below 1 becomes "1", and the design stored is then evaluated again: the capacity
    // checked and the figures shown are its own.
    const bool checked = ui::guarded(m_context.messages, this, [&] { check = CheckVehicleToStore(design, m_stats); });
    showDesign(design, &before);
    m_form.showFigures(FiguresWritten().set(), m_stats);
    if (!checked)
        return;
    if (check != SaveCheck::MayBeSaved) {
        m_context.messages.error(this, ui::qText(saveCheckMessage(check)));
        return;
    }
    // A design whose figures wrapped (its numbers far beyond any the rules serve, as a stored text may
    // hold) would be saved with figures that are not its own.
    bool wraps = false;
    if (!ui::guarded(m_context.messages, this, [&] { wraps = evaluationWraps(design); }))
        return;
    if (wraps) {
        m_context.messages.error(this, QStringLiteral("Values this large cannot be saved."));
        return;
    }
    m_form.pbAdd->setEnabled(true);
    const std::uint32_t position = *m_current;
    const QString name = m_form.cboSystem->currentText();
    const bool saved = m_designFile.save(
        position, m_record, [&](VehicleRecord& record) { storeDesign(record, name.toStdString(), design); });
    if (!saved)
        return;
    showStoredName(position, count);
    m_storedDesign->markStored();
    m_context.messages.information(this, QStringLiteral("Record saved."));
}

void TfrmEditTank::pbDeleteClick()
{
    if (!moveOn(m_form.pbDelete) || !m_designFile.writable())
        return;
    // A design begun but not yet saved is not in the file: there is nothing to delete.
    if (!m_current || *m_current > m_designFile.file().count() || !m_loaded) {
        m_context.messages.error(this, QStringLiteral("No vehicle selected."));
        return;
    }
    // The design stays on the screen, but its position now belongs to the next design or to none: no design
    // is current afterwards, nor after a rebuild that lost the file.
    if (!m_designFile.remove())
        return;
    if (!m_designFile.list(false))
        return;
    showName(false);
    // As it stands, with no name over it: a change from here is the player's work on a new design.
    m_storedDesign->markStored();
    m_context.messages.information(this, QStringLiteral("Record deleted."));
}

void TfrmEditTank::pbPrintClick()
{
    if (moveOn(m_form.pbPrint))
        printCard();
}

void TfrmEditTank::printCard()
{
    printVehicleCard(m_context, this, vehicleName().toStdString(), shownDesign(), m_stats);
}

void TfrmEditTank::pbPrintCardsClick()
{
    // The cards window replaces this one as its menu command does, asking first about a changed design.
    if (moveOn(m_form.pbPrintCards) && m_context.openTool)
        m_context.openTool(shell::Tool::PrintCards, shell::Needs::VehicleFile);
}

void TfrmEditTank::pbDoneClick()
{
    if (!moveOn(m_form.pbDone) || !settleUnsavedWork())
        return;
    ui::fillNames(m_form.cboSystem, {});
    close();
}

bool TfrmEditTank::settleUnsavedWork()
{
    // The question is about the design as leaving the box being typed in makes it, its figures shown.
    ui::leaveFocusedBox(this);
    // A design worked on while none is current (a new file, after a Delete) is the player's work as much
    // as a changed one: Yes saves it as a new design at the end of the file.
    return m_storedDesign->settle(m_context.messages, this, [this] {
        if (!m_current) {
            m_current = m_designFile.file().count() + 1;
            m_loaded.reset();
        }
        pbSaveClick();
    });
}

bool TfrmEditTank::settleBeforePick(int index)
{
    const std::uint32_t position = m_current.value_or(m_designFile.file().count() + 1);
    return m_storedDesign->settleBeforePick(position, index, [this] { return settleUnsavedWork(); });
}

} // namespace zenthar::vehicles
