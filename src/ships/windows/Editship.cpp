#include "ships/windows/Editship.h"

#include "records/Error.h"
#include "ships/ShipRecordConversion.h"
#include "ui/Controls.h"
#include "ui/DesignFile.h"
#include "ui/Focus.h"
#include "ui/MessageSink.h"
#include "ui/PagePrinter.h"
#include "ui/Sizing.h"
#include "ui/Titles.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHideEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QWindow>
#include <utility>

namespace zenthar::ships {

const ShipEditorFlavour kHumanEditor {
    .rules = &kHumanRules,
    .objectName = "frmEditShips",
    .designedTitle = "Edit Ships",
    .designedWidth = 602,
    .designedHeight = 477,
    .screensCaption = "Screens:",
    .defensesBesideSpecial = false,
    .addResets = true,
    .titleOnActivation = false,
    .listsDiscardTyping = true,
    .antiFighterHandlers = true,
    .closingClosesFile = true,
    .heavyInTabOrder = true,
};

TfrmEditShips::TfrmEditShips(ui::ToolContext& context, QWidget* parent)
    : TfrmEditShips(context, kHumanEditor, parent)
{ }

TfrmEditShips::TfrmEditShips(ui::ToolContext& context, const ShipEditorFlavour& flavour, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_flavour(flavour)
    , m_designFile(context.fileSystem, context.messages, this, context.state.ShipFileName)
    , m_form(this, flavour)
{
    setObjectName(QString::fromLatin1(m_flavour.objectName));
    setWindowTitle(QString::fromLatin1(m_flavour.designedTitle));

    connectControls();

    // Back from another application to another window of this program: the editor is no longer the
    // window in front, and its file closes as on any deactivation.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        const QWidget* active = QApplication::activeWindow();
        if (m_awayFromProgram && active && active != this) {
            m_awayFromProgram = false;
            m_designFile.file().closeQuietly();
        }
    });

    m_storedDesign = std::make_unique<ui::ShownDesign>(this, m_form.cboShip);
    m_designFile.watch({m_form.cboShip, m_currentShip, m_loaded, *m_storedDesign}, [this](bool readOnly) {
        // Once the file's name is the title (on show, or for some editors on activation), it says whether
        // the file is read-only.
        if (windowTitle() != QString::fromLatin1(m_flavour.designedTitle))
            setWindowTitle(ui::editorTitle(m_context.state.ShipFileName, readOnly));
    });
    resetSheet(m_sheet);
    showAll();
    ui::resizeToAtLeast(this, {m_flavour.designedWidth, m_flavour.designedHeight});
}

void TfrmEditShips::connectControls()
{
    connect(m_form.cboShip, &QComboBox::activated, this, &TfrmEditShips::cboShipPick);
    const std::pair<QPushButton*, void (TfrmEditShips::*)()> buttons[] = {{m_form.pbAdd, &TfrmEditShips::pbAddClick},
        {m_form.pbPrint, &TfrmEditShips::pbPrintClick}, {m_form.pbSave, &TfrmEditShips::pbSaveClick},
        {m_form.pbDelete, &TfrmEditShips::pbDeleteClick}, {m_form.pbDone, &TfrmEditShips::pbDoneClick}};
    for (const auto& [button, click] : buttons)
        connect(button, &QPushButton::clicked, this, click);

    auto mass = [this] { evaluate([this] { calculateMass(); }); };
    for (QComboBox* list : {m_form.cboType, m_form.cboECM, m_form.cboSensors, m_form.cboStreamlining})
        connect(list, &QComboBox::activated, this, mass);
    onLeave(m_form.cboType, [this] {
        evaluate([this] {
            ApplyTypeLimits(m_sheet, *m_flavour.rules);
            calculateMass();
        });
    });
    for (QLineEdit* number : {m_form.tbDamageControl, m_form.tbWeaselRating, m_form.tbFireControl, m_form.tbThrust,
             m_form.tbMinelayers, m_form.tbPDAF})
        onLeave(number, mass);
    for (std::size_t k = 0; k < kWeaponLines; ++k) {
        auto clampArcs
            = [this, k] { evaluate([this, k] { ClampArcs(m_sheet, k, *m_flavour.rules, optionalRules()); }); };
        connect(m_form.tbWeapon[k], &QComboBox::activated, this, clampArcs);
        onLeave(m_form.tbArc[k], clampArcs);
        onLeave(m_form.tbAmt[k], mass);
    }
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        connect(m_form.cboFighter[k], &QComboBox::activated, this, mass);
        for (QCheckBox* box : {m_form.cbHeavy[k], m_form.cbFast[k], m_form.cbLR[k]})
            connect(box, &QCheckBox::clicked, this, mass);
    }
    // The ADAF box and the reflex field evaluate only in a flavour with anti-fighter handlers.
    if (m_flavour.antiFighterHandlers) {
        onLeave(m_form.tbADAF, mass);
        connect(m_form.cbReflex, &QCheckBox::clicked, this, mass);
    }
    for (QCheckBox* box : {m_form.cbMinesweeper, m_form.cbFTL, m_form.cbCloak})
        connect(box, &QCheckBox::clicked, this, mass);
    auto clampScreens = [this] { evaluate([this] { ClampScreens(m_sheet, *m_flavour.rules, optionalRules()); }); };
    onLeave(m_form.tbScreens, clampScreens);
    // Leaving the armour box limits the screens, as leaving the screens box does.
    if (m_form.tbArmor)
        onLeave(m_form.tbArmor, clampScreens);
}

void TfrmEditShips::onLeave(QWidget* control, std::function<void()> action)
{
    ui::onFocusLeave(control, std::move(action));
}

OptionalRules TfrmEditShips::optionalRules() const
{
    // Read at every use: the flags may change while the window is open.
    return m_context.state.Options;
}

void TfrmEditShips::showDesign(const ShipDesign* before)
{
    const QScopedValueRollback showing(m_showing, true);
    // Without the optional rule, every evaluation writes the zero armour back.
    const bool armorZeroed = m_flavour.rules->ExtraArmor && !optionalRules().OptExtraArmor;
    m_form.showDesign(m_sheet.Design, before, armorZeroed);
    m_form.showFigures(m_sheet.Figures);
    m_form.showEnables(m_sheet.Enables);
}

void TfrmEditShips::showAll()
{
    showDesign(nullptr);
}

void TfrmEditShips::evaluate(const std::function<void()>& rule)
{
    // Values the window writes itself (which may move the focus out of a box being disabled) start no
    // evaluation.
    if (m_showing)
        return;
    m_form.readDesign(m_sheet.Design);
    const ShipDesign before = m_sheet.Design;
    rule();
    showDesign(&before);
}

void TfrmEditShips::calculateMass()
{
    CalculateMass(m_sheet, *m_flavour.rules, optionalRules());
}

void TfrmEditShips::reset()
{
    resetSheet(m_sheet);
    // A faction with fixed restrictions never shows a design, not even a new one, with its bans open.
    if (m_flavour.rules->FixedRestrictions) {
        ApplyTypeLimits(m_sheet, *m_flavour.rules);
        calculateMass();
    }
    showAll();
}

void TfrmEditShips::showFirstShip()
{
    // The first class is loaded as picking it loads it, so that the name shown is the design's own.
    if (m_form.cboShip->count() > 0) {
        {
            const QSignalBlocker blocker(m_form.cboShip);
            m_form.cboShip->setCurrentIndex(0);
        }
        cboShipPick(0);
        if (m_currentShip)
            return;
    }
    clearShipBox();
    m_storedDesign->markStored(); // the new design as it starts, to tell whether the player works on it
}

void TfrmEditShips::clearShipBox()
{
    const QSignalBlocker blocker(m_form.cboShip);
    m_form.cboShip->setCurrentIndex(-1);
    m_form.cboShip->setEditText(QString());
}

bool TfrmEditShips::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        windowActivate();
    else if (event->type() == QEvent::WindowDeactivate)
        windowDeactivate();
    return handled;
}

void TfrmEditShips::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window restored from the task bar is shown again by the system; only showing it anew is Show.
    if (!event->spontaneous())
        windowShow();
}

void TfrmEditShips::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A window that hides as it loses the activation (closed, minimised) is no window in front that
    // another application interrupted: it lets its file go.
    if (std::exchange(m_awayFromProgram, false))
        m_designFile.file().closeQuietly();
}

void TfrmEditShips::closeEvent(QCloseEvent* event)
{
    if (!settleUnsavedWork()) {
        event->ignore();
        return;
    }
    if (m_flavour.closingClosesFile && m_designFile.file().isOpen())
        ui::guarded(m_context.messages, this, [this] { m_designFile.file().close(); });
    QWidget::closeEvent(event);
}

void TfrmEditShips::windowShow()
{
    m_storedDesign->forget();
    if (!m_flavour.titleOnActivation)
        setWindowTitle(ui::editorTitle(m_context.state.ShipFileName, false));
    m_shown = true;
    m_awayFromProgram = false;
    m_designFile.tryAgain(); // a fresh show tries the file again
    m_designFile.list(true);
    reset();
    showFirstShip();
}

void TfrmEditShips::windowActivate()
{
    if (m_flavour.titleOnActivation)
        setWindowTitle(ui::editorTitle(m_context.state.ShipFileName, m_designFile.readOnly()));
    // The activation that follows Show finds the file open and listed, and so does the return from
    // another application.
    const bool returning = std::exchange(m_awayFromProgram, false);
    if ((std::exchange(m_shown, false) || returning) && m_designFile.file().isOpen())
        return;
    if (m_designFile.failed())
        return;
    // The design, the ship box's text and the current ship stay as they are.
    m_designFile.relistKeepingName(false);
}

void TfrmEditShips::windowDeactivate()
{
    // Another application taking the activation leaves no window of this program active. The editor is
    // still the program's window in front: it keeps its file until the user works elsewhere in the program.
    const bool toAnotherApplication
        = QApplication::activeWindow() == nullptr || QGuiApplication::applicationState() != Qt::ApplicationActive;
    if (toAnotherApplication) {
        m_awayFromProgram = true;
        return;
    }
    m_designFile.file().closeQuietly();
}

void TfrmEditShips::cboShipPick(int index)
{
    if (index < 0 || m_designFile.failed() || !settleBeforePick(index))
        return;
    const auto position = static_cast<std::uint32_t>(index) + 1;
    // Until the ship is read no position is current: after a failed read Save writes neither the ship
    // picked, whose design is not on screen, nor the one before it, whose name is no longer in the box.
    m_currentShip.reset();
    m_loaded.reset();
    ui::guarded(m_context.messages, this, [&] {
        m_record = m_designFile.file().read(position);
        m_currentShip = position;
        m_loaded = m_record;
        loadSheet(m_sheet, m_record, *m_flavour.rules, optionalRules());
        showAll();
    });
    if (m_currentShip == position)
        m_storedDesign->markStored();
}

void TfrmEditShips::pbAddClick()
{
    ui::takeFocus(m_form.pbAdd);
    // A new design in place of a class shown discards it, once the player has settled its changes. A design
    // worked on while no class was current (a new file, after a Delete) is nobody's but the new class's: it
    // is kept as the class's start, as Save could not store it before.
    bool reset = m_flavour.addResets;
    if (reset && m_currentShip && !settleUnsavedWork())
        return;
    if (reset && !m_currentShip && m_storedDesign->changed())
        reset = false;
    const bool keepsChanges = m_flavour.addResets && !reset;
    m_currentShip = m_designFile.file().count() + 1;
    m_loaded.reset();
    if (reset)
        this->reset();
    // The focus goes to the ship box before the button is disabled, so that it does not pass through the
    // boxes after the button on its way.
    m_form.cboShip->setFocus(Qt::OtherFocusReason);
    m_form.cboShip->lineEdit()->selectAll(); // the previous name, for the user to type over
    m_form.pbAdd->setEnabled(false);
    // The class begun, as it starts; a design kept stays a change to ask about before it is lost.
    if (!keepsChanges)
        m_storedDesign->markStored();
}

void TfrmEditShips::pbSaveClick()
{
    ui::takeFocus(m_form.pbSave);
    if (!m_designFile.writable())
        return;
    const auto shipCount = m_designFile.file().count();
    // A position beyond the one after the last ship would leave records unwritten before it.
    if (!m_currentShip || *m_currentShip > shipCount + 1) {
        m_currentShip.reset();
        m_context.messages.error(this, QStringLiteral("No ship selected."));
        return;
    }
    m_form.readDesign(m_sheet.Design); // as the controls stand: the figures shown are the ones checked and stored
    const OptionalRules options = optionalRules();
    if (const auto refusal = ValidateShip(m_sheet, *m_flavour.rules, options)) {
        m_context.messages.error(this, ui::qText(*refusal));
        return;
    }
    if (const auto refusal = unstorableValue(m_sheet.Design)) {
        m_context.messages.error(this, ui::qText(*refusal));
        return;
    }
    // Figures that wrapped are shown as computed, but stored they would pass for the design's own.
    if (const auto refusal = tooLargeToSave(m_sheet)) {
        m_context.messages.error(this, ui::qText(*refusal));
        return;
    }
    const std::uint32_t position = *m_currentShip;
    // The file counts its ships in 16 bits: one more would wrap the count and lose the whole list.
    if (position > shipCount && shipCount >= kMaxShips) {
        m_context.messages.error(this, QStringLiteral("The ship file is full."));
        return;
    }
    m_form.pbAdd->setEnabled(true);
    const QString name = m_form.cboShip->currentText();
    // A file another program changed is found again before the report: its box takes the activation, and
    // the design must be where the next Save looks for it.
    const bool saved = m_designFile.save(position, m_record,
        [&](ShipRecord& record) { storeSheet(record, name.toStdString(), m_sheet, *m_flavour.rules); });
    if (!saved)
        return;
    // A new class joins the list once it is in the file.
    if (position > shipCount) {
        const QSignalBlocker blocker(m_form.cboShip);
        m_form.cboShip->addItem(name);
        m_form.cboShip->setEditText(name);
    }
    m_storedDesign->markStored();
    m_context.messages.information(this, QStringLiteral("Record saved."));
}

void TfrmEditShips::pbDeleteClick()
{
    ui::takeFocus(m_form.pbDelete);
    if (!m_designFile.writable())
        return;
    const auto shipCount = m_designFile.file().count();
    // A class begun but not yet saved is not in the file: there is nothing to delete.
    if (!m_currentShip || *m_currentShip > shipCount || !m_loaded) {
        m_context.messages.error(this, QStringLiteral("No ship selected."));
        return;
    }
    // No class is current afterwards, nor after a rebuild that lost the file.
    if (!m_designFile.remove())
        return;
    if (!m_designFile.list(false))
        return;
    m_context.messages.information(this, QStringLiteral("Record deleted."));
    reset();
    clearShipBox(); // no class is current, and no name stands over the new design
    m_storedDesign->markStored(); // the new design as it starts, to tell whether the player works on it
    m_form.pbAdd->setEnabled(true); // a new class may be begun again
}

void TfrmEditShips::pbPrintClick()
{
    ui::takeFocus(m_form.pbPrint);
    // The window's image at its on-screen size, named after the class in the ship box.
    ui::ImagePage page(ui::imageForPrinting(this), m_form.cboShip->currentText(), QStringLiteral("Ship class"));
    m_context.printer.print(this, page);
}

void TfrmEditShips::pbDoneClick()
{
    ui::takeFocus(m_form.pbDone);
    if (!settleUnsavedWork())
        return;
    {
        const QSignalBlocker blocker(m_form.cboShip);
        m_form.cboShip->clear();
    }
    // Where closing the window leaves the file alone, Done closes it, and a failure to close it keeps the
    // window open.
    if (!m_flavour.closingClosesFile && m_designFile.file().isOpen()
        && !ui::guarded(m_context.messages, this, [this] { m_designFile.file().close(); }))
        return;
    close();
}

bool TfrmEditShips::settleUnsavedWork()
{
    // The question is about the design as leaving the box being typed in makes it, its figures shown.
    ui::leaveFocusedBox(this);
    // A design worked on while no class is current (a new file, after a Delete) is the player's work as
    // much as a changed class: Yes saves it as a new class at the end of the file.
    return m_storedDesign->settle(m_context.messages, this, [this] {
        if (!takeBackFile())
            return;
        if (!m_currentShip) {
            m_currentShip = m_designFile.file().count() + 1;
            m_loaded.reset();
        }
        pbSaveClick();
    });
}

bool TfrmEditShips::takeBackFile()
{
    if (m_designFile.file().isOpen() || m_designFile.failed())
        return m_designFile.file().isOpen();
    const QString text = m_form.cboShip->currentText();
    if (!m_designFile.list(true))
        return false;
    const QSignalBlocker blocker(m_form.cboShip);
    m_form.cboShip->setEditText(text);
    return true;
}

bool TfrmEditShips::settleBeforePick(int index)
{
    // The question's box takes the activation, and with it the file (see windowDeactivate): the ship picked
    // is read from the file taken back.
    const std::uint32_t position = m_currentShip.value_or(m_designFile.file().count() + 1);
    return m_storedDesign->settleBeforePick(position, index, [this] { return settleUnsavedWork() && takeBackFile(); });
}

} // namespace zenthar::ships
