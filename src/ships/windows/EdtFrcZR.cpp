#include "ships/windows/EdtFrcZR.h"

#include "records/DocumentFile.h"
#include "records/Error.h"
#include "records/Numbers.h"
#include "ships/windows/FleetSheet.h"
#include "ui/Controls.h"
#include "ui/Labels.h"
#include "ui/MessageSink.h"
#include "ui/PagePrinter.h"
#include "ui/ReadableColours.h"
#include "ui/Sizing.h"
#include "ui/Titles.h"
#include "ui/Typing.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenthar::ships {

namespace {

constexpr QSize kDesignedSize {454, 467};
constexpr int kListWidth = 201;
const QColor kMaroon {0x80, 0x00, 0x00};

// Amount boxes take the digits and Backspace; lists take no typing at all (a drop-down list would
// otherwise jump to the class whose name starts with the letter typed).
constexpr ui::TypingRule kDigitsAndBackspace {.accepts = &ui::isAsciiDigit, .takesBackspace = true};
constexpr ui::TypingRule kNoTyping {.accepts = nullptr, .takesBackspace = false};

// A figure: a label that keeps room for its widest usual text, and grows past it for a longer one, so a
// figure is never cut.
class Figure : public QLabel
{
public:
    Figure(const QString& widest, QWidget* parent)
        : QLabel(QStringLiteral("0"), parent)
        , m_widest(widest)
    { }
    // Both hints are widened, because a layout may shrink a label from its preferred size down to
    // its minimum one.
    QSize sizeHint() const override { return roomy(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return roomy(QLabel::minimumSizeHint()); }

private:
    // Raises the width to that of the widest usual text plus the label's margins; the height of 0
    // leaves the given height as it is.
    QSize roomy(QSize size) const
    {
        const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
        return size.expandedTo({fontMetrics().horizontalAdvance(m_widest) + margins, 0});
    }
    QString m_widest;
};

const QString kRosterFilter = QStringLiteral("Fleet rosters (*.ZRF *.zrf)");
const QString kShipFilter = QStringLiteral("Ship files (*.ZR2 *.ZR1 *.zr2 *.zr1)");

ui::DocumentKind rosterKind()
{
    return {.windowTitle = QStringLiteral("Edit Forces"),
        .name = QStringLiteral("Fleet Roster"),
        .textTitle = QStringLiteral("Save Roster as Text"),
        .filter = kRosterFilter,
        .extension = kFleetExtension,
        .dataFile = QStringLiteral("ship file"),
        .dataFilter = kShipFilter};
}

QLabel* figure(const QString& name, const ui::LabelStyle& style, const QString& widest, QWidget* parent)
{
    auto* label = new Figure(widest, parent);
    label->setObjectName(name);
    ui::applyLabelStyle(label, style);
    return label;
}

} // namespace

QGridLayout* TfrmEdtZR::rosterLines()
{
    auto* amounts = new ui::TypingFilter(kDigitsAndBackspace, this);
    auto* lists = new ui::TypingFilter(kNoTyping, this);
    const ui::LabelStyle right {.bold = true, .alignment = Qt::AlignRight | Qt::AlignVCenter};

    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(2);
    for (std::size_t i = 0; i < kRosterLines; ++i) {
        const QString number = QString::number(i + 1);
        const int row = static_cast<int>(i);
        Line& line = m_lines[i];

        line.cboShip = new QComboBox(this);
        line.cboShip->setObjectName(QStringLiteral("cboShip") + number);
        line.cboShip->setMinimumWidth(kListWidth);
        lists->watch(line.cboShip);
        lists->watch(line.cboShip->view());
        connect(line.cboShip, &QComboBox::activated, this, &TfrmEdtZR::cboShipClick);

        line.LCost = figure(QStringLiteral("LCost") + number, right, QStringLiteral("65535"), this);

        line.tbAmt = new QLineEdit(QStringLiteral("0"), this);
        line.tbAmt->setObjectName(QStringLiteral("tbAmt") + number);
        line.tbAmt->setFixedWidth(ui::widthToShow(line.tbAmt, QStringLiteral("00000"))); // more digits scroll
        line.tbAmt->installEventFilter(this);
        amounts->watch(line.tbAmt);
        line.tbAmt->setValidator(ui::digitsValidator(line.tbAmt));
        connect(line.tbAmt, &QLineEdit::textChanged, this, [this] { recompute(); });

        // Each line's controls have no caption: a screen reader names them by line.
        line.cboShip->setAccessibleName(QStringLiteral("Roster line ") + number + QStringLiteral(", class"));
        line.tbAmt->setAccessibleName(QStringLiteral("Roster line ") + number + QStringLiteral(", amount"));
        line.LTotal = figure(QStringLiteral("LTotal") + number, right, QStringLiteral("6553500"), this);

        rows->addWidget(line.cboShip, row, 0);
        rows->addWidget(line.LCost, row, 1);
        rows->addWidget(new QLabel(QStringLiteral("x"), this), row, 2);
        rows->addWidget(line.tbAmt, row, 3);
        rows->addWidget(new QLabel(QStringLiteral("="), this), row, 4);
        rows->addWidget(line.LTotal, row, 5);
    }
    for (std::size_t i = 1; i < kRosterLines; ++i)
        setTabOrder(m_lines[i - 1].tbAmt, m_lines[i].cboShip);
    for (const Line& line : m_lines)
        setTabOrder(line.cboShip, line.tbAmt);
    return rows;
}

TfrmEdtZR::TfrmEdtZR(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_messages(context.messages)
    , m_options(context.state.Options)
    , m_document(context, this, rosterKind(), m_shipFile)
{
    setObjectName(QStringLiteral("frmEdtZR"));
    // A roster is a document of its own, not yet kept in a file.
    setWindowTitle(ui::documentTitle(QStringLiteral("Edit Forces")));

    QGridLayout* rows = rosterLines();

    auto* total = new QGroupBox(QStringLiteral("Total"), this);
    m_LGrandTotal = figure(QStringLiteral("LGrandTotal"),
        {.colour = kMaroon, .bold = true, .alignment = Qt::AlignRight | Qt::AlignVCenter}, QStringLiteral("1179630000"),
        total);
    // What remains of the points limit, under the total it is worked out from.
    m_LRemaining = new QLabel(total);
    m_LRemaining->setObjectName(QStringLiteral("LRemaining"));
    m_LRemaining->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* totalLayout = new QVBoxLayout(total);
    totalLayout->addWidget(m_LGrandTotal);
    totalLayout->addWidget(m_LRemaining);
    m_pbDone = ui::pushButton(QStringLiteral("&Done"), "pbDone", this, this, &QWidget::close);

    auto* side = new QVBoxLayout;
    side->addWidget(total);
    side->addWidget(m_pbDone);
    side->addSpacing(12);
    m_side = side;
    buildDocumentControls();
    side->addStretch(1);

    m_LNotOffered = new QLabel(QStringLiteral("Only the first %1 classes are offered.").arg(kRosterClasses), this);
    m_LNotOffered->setObjectName(QStringLiteral("LNotOffered"));
    m_LNotOffered->hide();
    // What changed in the ship file since an opened roster was saved: one line, wrapped where it is long.
    m_LChanges = new QLabel(this);
    m_LChanges->setObjectName(QStringLiteral("LChanges"));
    m_LChanges->setWordWrap(true);
    m_LChanges->hide();

    auto* layout = new QGridLayout(this);
    layout->addLayout(rows, 0, 0);
    layout->addLayout(side, 0, 1, 3, 1);
    layout->addWidget(m_LNotOffered, 1, 0);
    layout->addWidget(m_LChanges, 2, 0);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(3, 1);

    if (shell::fileSelected(context.state.ShipFileName)) {
        m_shipFile = context.state.ShipFileName;
        load(context.state.ShipFileName, context.fileSystem);
    }
    keepDocument();
    ui::resizeToAtLeast(this, kDesignedSize);
}

void TfrmEdtZR::keepDocument()
{
    m_document.watch(m_documentControls, m_LChanges,
        {.link = &FleetDocument::ShipFile,
            .load = &loadFleetDocument,
            .save = &saveFleetDocument,
            .shown = [this] { return shownRoster(); },
            .kept = [this] { return roster(); },
            .open = [this](const std::string& path) { return openRoster(path); },
            .text = [this] { return text(); }});
    m_document.markStored(shownRoster());
    showFleet();
}

void TfrmEdtZR::buildDocumentControls()
{
    // The roster as a document: its title and points limit, where it is kept, and the commands that keep
    // it, under the Done button. They follow the rows and Done in the tab order.
    auto* limitTyping = new ui::TypingFilter(kDigitsAndBackspace, this);
    m_documentControls = ui::documentControls(this,
        {.limit = QStringLiteral("Points &limit:"),
            .limitTip = QStringLiteral("The most points the fleet may cost; 0 for no limit"),
            .saveAs = QStringLiteral("Save &As")},
        *limitTyping);
    const ui::DocumentControls& controls = m_documentControls;
    connect(controls.tbLimit, &QLineEdit::textChanged, this, [this] { recompute(); });
    auto* boxes = new QGridLayout;
    boxes->addWidget(controls.titleCaption, 0, 0);
    boxes->addWidget(controls.tbTitle, 0, 1);
    boxes->addWidget(controls.limitCaption, 1, 0);
    boxes->addWidget(controls.tbLimit, 1, 1, Qt::AlignLeft);
    m_side->addLayout(boxes);

    m_LFleet = new QLabel(this);
    m_LFleet->setObjectName(QStringLiteral("LFleet"));
    m_side->addWidget(m_LFleet);
    m_side->addWidget(controls.LFile);

    // The roster on paper for the table, with a damage track for every ship.
    auto* print = ui::pushButton(QStringLiteral("&Print"), "pbPrint", this, this, &TfrmEdtZR::pbPrintClick);
    m_side->addSpacing(6);
    m_side->addLayout(documentButtons(print));
    setTabOrder(controls.followInTabOrder(m_pbDone), print);
}

QVBoxLayout* TfrmEdtZR::documentButtons(QPushButton* print)
{
    // Full-width buttons, one under the other, as the Done button above them.
    const ui::DocumentControls& controls = m_documentControls;
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {controls.pbOpen, controls.pbSave, controls.pbSaveAs})
        buttons->addWidget(button);
    buttons->addSpacing(6);
    buttons->addWidget(controls.pbCopyText);
    buttons->addWidget(controls.pbSaveText);
    buttons->addSpacing(6);
    buttons->addWidget(print);
    return buttons;
}

void TfrmEdtZR::load(const std::string& fileName, records::FileSystem& fileSystem)
{
    ui::guarded(m_messages, this, [&] {
        m_offer = loadRoster(fileName, fileSystem);
        fillLists();
    });
}

void TfrmEdtZR::fillLists()
{
    m_LNotOffered->setVisible(m_offer.moreInFile);
    QStringList names {QStringLiteral("None")};
    for (const RosterClass& shipClass : m_offer.classes)
        names << ui::qText(shipClass.Name);
    // The lists are filled only once the whole file has been read.
    for (const Line& line : m_lines) {
        line.cboShip->clear();
        line.cboShip->addItems(names);
        line.cboShip->setCurrentIndex(0);
    }
}

void TfrmEdtZR::cboShipClick()
{
    for (Line& line : m_lines) {
        const int choice = line.cboShip->currentIndex();
        line.cost = choice < 0 ? 0 : costOfChoice(m_offer.classes, static_cast<std::size_t>(choice));
        line.LCost->setText(QString::number(line.cost));
    }
    recompute();
}

bool TfrmEdtZR::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Focus that leaves with the whole window (another window or a message box in front, a menu
        // opening) leaves no box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            tbAmtExit();
    }
    // The event is only observed, so the box still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

// Reports the first unreadable amount in line order, which may be in a different box from the one
// just left.
void TfrmEdtZR::tbAmtExit()
{
    // The message box of a bad amount moves the focus; that reports nothing a second time.
    if (m_recomputing)
        return;
    m_recomputing = true;
    if (const std::optional<ConversionError> error = recompute())
        m_messages.report(this, *error);
    m_recomputing = false;
}

std::optional<ConversionError> TfrmEdtZR::recompute()
{
    std::optional<ConversionError> firstError;
    FleetTally tally;
    for (const Line& line : m_lines) {
        std::int32_t amount = 0;
        try {
            amount = parseInteger(line.tbAmt->text().toStdString());
        } catch (const ConversionError& error) {
            if (!firstError)
                firstError = error;
        }
        line.LTotal->setText(QString::number(tally.addLine(line.cost, amount)));
    }
    m_LGrandTotal->setText(QString::number(tally.total()));
    showLimit(tally.total());
    return firstError;
}

namespace {

const QColor kErrorColour {0xCC, 0x00, 0x00};

std::string plainName(const std::string& path)
{
    return records::fileNameOf(path);
}

} // namespace

void TfrmEdtZR::showLimit(std::int64_t total)
{
    m_document.showModified();
    if (!m_LRemaining)
        return;
    const std::int64_t limit = ui::limitOf(m_documentControls.tbLimit);
    const std::optional<std::int64_t> remaining = limit ? std::optional(limit - total) : std::nullopt;
    m_LRemaining->setText(ui::qText(limitText(remaining)));
    if (remaining && *remaining < 0) {
        ui::applyLabelStyle(m_LRemaining, {.colour = kErrorColour, .alignment = Qt::AlignRight | Qt::AlignVCenter});
    } else {
        ui::clearDesignedTextColour(m_LRemaining);
    }
}

void TfrmEdtZR::showFleet()
{
    const QString fleet
        = QString::fromLatin1(factionName(m_faction).data(), factionName(m_faction).size()) + QStringLiteral(" fleet");
    m_LFleet->setText(m_shipFile.empty() ? fleet : fleet + QStringLiteral(" from ") + ui::shownName(m_shipFile));
    m_LFleet->setToolTip(QFile::decodeName(m_shipFile.c_str()));
}

void TfrmEdtZR::useFaction(shell::Faction faction)
{
    m_faction = faction == shell::Faction::Xantor ? RosterFaction::Xantor : RosterFaction::Human;
    // The roster begins under the faction of the menu item that opened it.
    m_document.stored().Faction = m_faction;
    showFleet();
    m_document.showWhere();
}

FleetDocument TfrmEdtZR::shownRoster() const
{
    FleetDocument shown;
    shown.Title = m_documentControls.tbTitle->text().toStdString();
    shown.Faction = m_faction;
    shown.Options = m_options;
    shown.ShipFile = m_document.shownLink();
    shown.Limit = ui::limitOf(m_documentControls.tbLimit);
    for (std::size_t i = 0; i < kRosterLines; ++i) {
        const Line& line = m_lines[i];
        RosterLine& kept = shown.Lines[i];
        const int choice = line.cboShip->currentIndex();
        if (choice > 0 && static_cast<std::size_t>(choice) <= m_offer.classes.size()) {
            kept.Position = static_cast<std::uint32_t>(choice);
            kept.Name = m_offer.classes[static_cast<std::size_t>(choice) - 1].Name;
            kept.Cost = line.cost;
        }
        try {
            kept.Count = parseInteger(line.tbAmt->text().toStdString());
        } catch (const ConversionError&) {
            kept.Count = -1; // no count a file holds
        }
    }
    return shown;
}

FleetDocument TfrmEdtZR::roster() const
{
    FleetDocument shown = shownRoster();
    for (std::size_t i = 0; i < kRosterLines; ++i)
        shown.Lines[i].Count = parseInteger(m_lines[i].tbAmt->text().toStdString());
    return shown;
}

bool TfrmEdtZR::settleUnsavedWork()
{
    return m_document.settle();
}

void TfrmEdtZR::closeEvent(QCloseEvent* event)
{
    // A player who cancels the question goes on with the roster.
    if (m_document.refusesClose(event))
        return;
    QWidget::closeEvent(event);
}

bool TfrmEdtZR::openDocument(const std::string& path)
{
    return openRoster(path);
}

bool TfrmEdtZR::openRoster(const std::string& path)
{
    records::FileSystem& files = m_context.fileSystem;
    // The ship file the roster draws from: where its path leads, else beside it, else where the player says.
    const std::optional<ui::OpenedDocument<FleetDocument>> opened = m_document.read(path);
    if (!opened)
        return false;
    const FleetDocument& saved = opened->saved;
    RosterOffer offer;
    if (!ui::guarded(m_messages, this, [&] { offer = loadRoster(opened->dataFile, files); }))
        return false;

    // Another ship file than the selected one becomes the selected one, as Select File would make it; the
    // data folder stays where it is.
    shell::AppState& state = m_context.state;
    const std::string shipFile = records::absolutePath(opened->dataFile);
    if (!shell::fileSelected(state.ShipFileName) || !files.sameFile(shipFile, state.ShipFileName)) {
        state.ShipFileName = shipFile;
        state.Faction = saved.Faction == RosterFaction::Xantor ? shell::Faction::Xantor : shell::Faction::Human;
    }
    m_offer = std::move(offer);
    m_shipFile = shipFile;
    m_document.adopt(path, opened->text);
    m_faction = saved.Faction;
    m_options = saved.Options;
    fillLists();

    const RosterMatch match = matchRoster(saved, m_offer.classes);
    m_documentControls.tbTitle->setText(ui::qText(match.Now.Title));
    m_documentControls.tbLimit->setText(QString::number(match.Now.Limit));
    for (std::size_t i = 0; i < kRosterLines; ++i) {
        m_lines[i].cboShip->setCurrentIndex(static_cast<int>(match.Now.Lines[i].Position));
        m_lines[i].tbAmt->setText(QString::number(match.Now.Lines[i].Count));
    }
    cboShipClick();
    showFleet();
    m_document.markStored(saved);
    m_document.showMatch(changeNotice(match, plainName(m_shipFile)), notFoundMessage(match, plainName(m_shipFile)));
    return true;
}

std::optional<std::string> TfrmEdtZR::text()
{
    std::optional<std::string> shown;
    ui::guarded(m_messages, this, [&] {
        const FleetDocument kept = roster();
        shown = fleetText(kept, fleetFigures(kept, m_offer));
    });
    return shown;
}

void TfrmEdtZR::pbPrintClick()
{
    std::unique_ptr<ui::SheetDocument> sheet;
    ui::guarded(m_messages, this, [&] {
        const FleetDocument kept = roster();
        sheet = fleetSheet(kept, fleetFigures(kept, m_offer), plainName(m_shipFile));
    });
    if (sheet)
        m_context.printer.print(this, *sheet);
}

} // namespace zenthar::ships
