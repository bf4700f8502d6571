#include "ships/windows/EdtFrcZR.h"

#include "records/DocumentFile.h"
#include "records/Error.h"
#include "records/FileNames.h"
#include "records/Numbers.h"
#include "ships/windows/FleetSheet.h"
#include "ui/Controls.h"
#include "ui/FileDialogs.h"
#include "ui/Labels.h"
#include "ui/MessageSink.h"
#include "ui/PagePrinter.h"
#include "ui/Sizing.h"
#include "ui/Titles.h"
#include "ui/Typing.h"

#include <filesystem>
#include <QAbstractItemView>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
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
    QSize sizeHint() const override { return roomy(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return roomy(QLabel::minimumSizeHint()); }

private:
    QSize roomy(QSize size) const
    {
        const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
        return size.expandedTo({fontMetrics().horizontalAdvance(m_widest) + margins, 0});
    }
    QString m_widest;
};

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
    m_stored = shownRoster();
    showWhere();
    ui::resizeToAtLeast(this, kDesignedSize);
}

void TfrmEdtZR::buildDocumentControls()
{
    // The roster as a document: its title and points limit, where it is kept, and the commands that keep
    // it, under the Done button. They follow the rows and Done in the tab order.
    auto* boxes = new QGridLayout;
    auto* titleCaption = new QLabel(QStringLiteral("&Title:"), this);
    m_tbTitle = new QLineEdit(this);
    m_tbTitle->setObjectName(QStringLiteral("tbTitle"));
    m_tbTitle->setMaxLength(static_cast<int>(kTitleLength));
    connect(m_tbTitle, &QLineEdit::textChanged, this, [this] { showModified(); });
    titleCaption->setBuddy(m_tbTitle);
    auto* limitCaption = new QLabel(QStringLiteral("Points &limit:"), this);
    m_tbLimit = new QLineEdit(QStringLiteral("0"), this);
    m_tbLimit->setObjectName(QStringLiteral("tbLimit"));
    m_tbLimit->setMaxLength(9); // up to kLargestLimit
    m_tbLimit->setValidator(ui::digitsValidator(m_tbLimit));
    m_tbLimit->setFixedWidth(ui::widthToShow(m_tbLimit, QStringLiteral("999999999")));
    m_tbLimit->setToolTip(QStringLiteral("The most points the fleet may cost; 0 for no limit"));
    limitCaption->setBuddy(m_tbLimit);
    auto* limitTyping = new ui::TypingFilter(kDigitsAndBackspace, this);
    limitTyping->watch(m_tbLimit);
    connect(m_tbLimit, &QLineEdit::textChanged, this, [this] { recompute(); });
    boxes->addWidget(titleCaption, 0, 0);
    boxes->addWidget(m_tbTitle, 0, 1);
    boxes->addWidget(limitCaption, 1, 0);
    boxes->addWidget(m_tbLimit, 1, 1, Qt::AlignLeft);
    m_side->addLayout(boxes);

    m_LFleet = new QLabel(this);
    m_LFleet->setObjectName(QStringLiteral("LFleet"));
    m_LFile = new QLabel(this);
    m_LFile->setObjectName(QStringLiteral("LFile"));
    m_side->addWidget(m_LFleet);
    m_side->addWidget(m_LFile);

    // Full-width buttons, one under the other, as the Done button above them.
    auto* buttons = new QVBoxLayout;
    auto* open = ui::pushButton(QStringLiteral("&Open"), "pbOpen", this, this, &TfrmEdtZR::pbOpenClick);
    auto* save = ui::pushButton(QStringLiteral("&Save"), "pbSave", this, this, [this] { pbSaveClick(); });
    auto* saveAs = ui::pushButton(QStringLiteral("Save &As"), "pbSaveAs", this, this, [this] { pbSaveAsClick(); });
    auto* copyText
        = ui::pushButton(QStringLiteral("&Copy as text"), "pbCopyText", this, this, &TfrmEdtZR::pbCopyTextClick);
    auto* saveText
        = ui::pushButton(QStringLiteral("Save as te&xt"), "pbSaveText", this, this, &TfrmEdtZR::pbSaveTextClick);
    // The roster on paper for the table, with a damage track for every ship.
    auto* print = ui::pushButton(QStringLiteral("&Print"), "pbPrint", this, this, &TfrmEdtZR::pbPrintClick);
    for (QPushButton* button : {open, save, saveAs})
        buttons->addWidget(button);
    buttons->addSpacing(6);
    buttons->addWidget(copyText);
    buttons->addWidget(saveText);
    buttons->addSpacing(6);
    buttons->addWidget(print);
    m_side->addSpacing(6);
    m_side->addLayout(buttons);
    // The desktop's keys for the file commands, besides the access keys of the buttons.
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, &TfrmEdtZR::pbOpenClick);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] { pbSaveClick(); });
    connect(new QShortcut(QKeySequence::SaveAs, this), &QShortcut::activated, this, [this] { pbSaveAsClick(); });

    setTabOrder(m_pbDone, m_tbTitle);
    setTabOrder(m_tbTitle, m_tbLimit);
    setTabOrder(m_tbLimit, open);
    setTabOrder(open, save);
    setTabOrder(save, saveAs);
    setTabOrder(saveAs, copyText);
    setTabOrder(copyText, saveText);
    setTabOrder(saveText, print);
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
    return QWidget::eventFilter(watched, event);
}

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

// A limit box emptied with Backspace is no limit.
std::int64_t limitOf(const QLineEdit* box)
{
    return box->text().isEmpty() ? 0 : box->text().toLongLong();
}

const QColor kErrorColour {0xCC, 0x00, 0x00};

std::string plainName(const std::string& path)
{
    return records::fileNameOf(path);
}

QString shownName(const std::string& path)
{
    return QFile::decodeName(plainName(path).c_str());
}

std::string absolutePath(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

std::string folderOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

} // namespace

void TfrmEdtZR::showLimit(std::int64_t total)
{
    showModified();
    if (!m_LRemaining)
        return;
    const std::int64_t limit = limitOf(m_tbLimit);
    const std::optional<std::int64_t> remaining = limit ? std::optional(limit - total) : std::nullopt;
    m_LRemaining->setText(ui::qText(limitText(remaining)));
    if (remaining && *remaining < 0) {
        ui::applyLabelStyle(m_LRemaining, {.colour = kErrorColour, .alignment = Qt::AlignRight | Qt::AlignVCenter});
    } else {
        m_LRemaining->setPalette(QPalette());
    }
}

void TfrmEdtZR::showWhere()
{
    const QString fleet
        = QString::fromLatin1(factionName(m_faction).data(), factionName(m_faction).size()) + QStringLiteral(" fleet");
    m_LFleet->setText(m_shipFile.empty() ? fleet : fleet + QStringLiteral(" from ") + shownName(m_shipFile));
    m_LFleet->setToolTip(QFile::decodeName(m_shipFile.c_str()));
    m_LFile->setText(
        m_fileName.empty() ? QStringLiteral("Not saved yet") : QStringLiteral("Kept in ") + shownName(m_fileName));
    m_LFile->setToolTip(QFile::decodeName(m_fileName.c_str()));
    setWindowTitle(ui::documentTitle(QStringLiteral("Edit Forces"), m_fileName.empty() ? QString() : shownName(m_fileName)));
    showModified();
}

void TfrmEdtZR::showModified()
{
    setWindowModified(changed());
}

void TfrmEdtZR::useFaction(shell::Faction faction)
{
    m_faction = faction == shell::Faction::Xantor ? RosterFaction::Xantor : RosterFaction::Human;
    // The roster begins under the faction of the menu item that opened it.
    m_stored.Faction = m_faction;
    showWhere();
}

FleetDocument TfrmEdtZR::shownRoster() const
{
    FleetDocument shown;
    shown.Title = m_tbTitle->text().toStdString();
    shown.Faction = m_faction;
    shown.Options = m_options;
    const std::string shipName = plainName(m_shipFile);
    shown.ShipFile = m_fileName.empty() || m_shipFile.empty() ? records::LinkedFile {shipName, shipName}
                                                              : records::linkFrom(m_fileName, m_shipFile);
    shown.Limit = limitOf(m_tbLimit);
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

bool TfrmEdtZR::changed() const
{
    // Where the ship file is kept from the roster's file is no change of the roster's: the next save
    // writes it as it stands.
    FleetDocument shown = shownRoster();
    shown.ShipFile = m_stored.ShipFile;
    return shown != m_stored;
}

bool TfrmEdtZR::settleUnsavedWork()
{
    if (!changed())
        return true;
    const QString title = m_tbTitle->text().isEmpty() ? QStringLiteral("Untitled") : m_tbTitle->text();
    switch (m_messages.ask(this, QStringLiteral("Save changes to %1?").arg(title))) {
    case ui::Answer::Yes:
        return pbSaveClick();
    case ui::Answer::No:
        m_stored = shownRoster();
        return true;
    case ui::Answer::Cancel:
        break;
    }
    return false;
}

void TfrmEdtZR::closeEvent(QCloseEvent* event)
{
    // A player who cancels the question goes on with the roster.
    if (!settleUnsavedWork()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

namespace {

const QString kRosterFilter = QStringLiteral("Fleet rosters (*.ZRF *.zrf)");
const QString kShipFilter = QStringLiteral("Ship files (*.ZR2 *.ZR1 *.zr2 *.zr1)");
const QString kTextFilter = QStringLiteral("Text files (*.txt *.TXT)");

// Where a dialog starts: beside the roster, else in the data folder, else in the current directory.
std::string startFolder(const std::string& fileName, const std::string& dataDirectory)
{
    if (!fileName.empty())
        return folderOf(absolutePath(fileName));
    return dataDirectory.empty() ? absolutePath(".") : dataDirectory;
}

// A title as a file name: characters no file name takes become "_".
std::string nameFromTitle(const QString& title)
{
    QString name = title.trimmed().isEmpty() ? QStringLiteral("Untitled") : title.trimmed();
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char('*'), QLatin1Char('?'),
             QLatin1Char('"'), QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('|')})
        name.replace(c, QLatin1Char('_'));
    return QFile::encodeName(name).toStdString();
}

} // namespace

void TfrmEdtZR::pbOpenClick()
{
    if (!settleUnsavedWork())
        return;
    const std::optional<std::string> path = m_context.fileDialogs.openFile(this, QStringLiteral("Open Fleet Roster"),
        startFolder(m_fileName, m_context.state.DataDirectory), kRosterFilter);
    if (path)
        openRoster(*path);
}

bool TfrmEdtZR::openDocument(const std::string& path)
{
    return openRoster(path);
}

bool TfrmEdtZR::openRoster(const std::string& path)
{
    records::FileSystem& files = m_context.fileSystem;
    FleetDocument saved;
    if (!ui::guarded(m_messages, this, [&] { saved = loadFleetDocument(path, files); }))
        return false;
    // The ship file the roster draws from: where its path leads, else beside it, else where the player says.
    std::optional<std::string> ships = records::findLinkedFile(files, path, saved.ShipFile);
    if (!ships) {
        ships = m_context.fileDialogs.openFile(this,
            QStringLiteral("Find the ship file %1").arg(QFile::decodeName(saved.ShipFile.Name.c_str())),
            folderOf(absolutePath(path)), kShipFilter);
    }
    if (!ships) {
        m_messages.error(this,
            QStringLiteral("%1 was not opened: its ship file %2 was not found.")
                .arg(shownName(path), QFile::decodeName(saved.ShipFile.Name.c_str())));
        return false;
    }
    RosterOffer offer;
    if (!ui::guarded(m_messages, this, [&] { offer = loadRoster(*ships, files); }))
        return false;

    // Another ship file than the selected one becomes the selected one, as Select File would make it; the
    // data folder stays where it is.
    shell::AppState& state = m_context.state;
    const std::string shipFile = absolutePath(*ships);
    if (!shell::fileSelected(state.ShipFileName) || !files.sameFile(shipFile, state.ShipFileName)) {
        state.ShipFileName = shipFile;
        state.Faction = saved.Faction == RosterFaction::Xantor ? shell::Faction::Xantor : shell::Faction::Human;
    }
    m_offer = std::move(offer);
    m_shipFile = shipFile;
    m_fileName = absolutePath(path);
    m_faction = saved.Faction;
    m_options = saved.Options;
    fillLists();

    const RosterMatch match = matchRoster(saved, m_offer.classes);
    m_tbTitle->setText(ui::qText(match.Now.Title));
    m_tbLimit->setText(QString::number(match.Now.Limit));
    for (std::size_t i = 0; i < kRosterLines; ++i) {
        m_lines[i].cboShip->setCurrentIndex(static_cast<int>(match.Now.Lines[i].Position));
        m_lines[i].tbAmt->setText(QString::number(match.Now.Lines[i].Count));
    }
    cboShipClick();
    m_stored = saved;
    showWhere();
    const std::optional<std::string> notice = changeNotice(match, plainName(m_shipFile));
    m_LChanges->setText(notice ? ui::qText(*notice) : QString());
    m_LChanges->setVisible(notice.has_value());
    if (const std::optional<std::string> missing = notFoundMessage(match, plainName(m_shipFile)))
        m_messages.information(this, ui::qText(*missing));
    return true;
}

bool TfrmEdtZR::pbSaveClick()
{
    if (m_fileName.empty())
        return pbSaveAsClick();
    return saveTo(m_fileName);
}

std::optional<std::string> TfrmEdtZR::askSaveName(
    const QString& title, const std::string& suggested, const QString& filter, const std::string& extension)
{
    std::optional<std::string> path = m_context.fileDialogs.saveFile(this, title, suggested, filter);
    if (!path)
        return std::nullopt;
    if (!records::endsWithIgnoringCase(*path, extension))
        *path += extension;
    // The roster's own file is its own to write; another file is replaced only when the player says so.
    records::FileSystem& files = m_context.fileSystem;
    const bool ownFile = !m_fileName.empty() && files.sameFile(*path, m_fileName) && extension == kFleetExtension;
    if (records::fileExists(files, *path) && !ownFile
        && m_messages.ask(this, QStringLiteral("%1 already exists. Replace it?").arg(shownName(*path)))
            != ui::Answer::Yes)
        return std::nullopt;
    return path;
}

bool TfrmEdtZR::pbSaveAsClick()
{
    const std::string suggested = m_fileName.empty()
        ? (std::filesystem::path(startFolder({}, m_context.state.DataDirectory))
            / (nameFromTitle(m_tbTitle->text()) + kFleetExtension))
              .string()
        : m_fileName;
    const std::optional<std::string> path
        = askSaveName(QStringLiteral("Save Fleet Roster As"), suggested, kRosterFilter, kFleetExtension);
    return path && saveTo(*path);
}

bool TfrmEdtZR::saveTo(const std::string& path)
{
    FleetDocument kept;
    const bool saved = ui::guarded(m_messages, this, [&] {
        kept = roster();
        const std::string absolute = absolutePath(path);
        kept.ShipFile = records::linkFrom(absolute, m_shipFile);
        saveFleetDocument(absolute, kept, m_context.fileSystem);
        m_fileName = absolute;
    });
    if (!saved)
        return false;
    m_stored = kept;
    m_LChanges->clear();
    m_LChanges->hide();
    showWhere();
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

void TfrmEdtZR::pbCopyTextClick()
{
    if (const std::optional<std::string> shown = text())
        QGuiApplication::clipboard()->setText(ui::qText(*shown));
}

void TfrmEdtZR::pbSaveTextClick()
{
    const std::optional<std::string> shown = text();
    if (!shown)
        return;
    const std::string suggested = m_fileName.empty()
        ? (std::filesystem::path(startFolder({}, m_context.state.DataDirectory))
            / (nameFromTitle(m_tbTitle->text()) + ".txt"))
              .string()
        : std::filesystem::path(m_fileName).replace_extension(".txt").string();
    const std::optional<std::string> path
        = askSaveName(QStringLiteral("Save Roster as Text"), suggested, kTextFilter, ".txt");
    if (path)
        ui::guarded(m_messages, this, [&] { records::replaceDocumentFile(m_context.fileSystem, *path, *shown); });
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
