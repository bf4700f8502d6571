#include "forces/windows/Gndforce.h"

#include "forces/windows/ForceSheet.h"
#include "records/DocumentFile.h"
#include "records/Error.h"
#include "records/GameData.h"
#include "records/Numbers.h"
#include "shell/ForceVehicles.h"
#include "ui/Controls.h"
#include "ui/Labels.h"
#include "ui/MessageSink.h"
#include "ui/PagePrinter.h"
#include "ui/ReadableColours.h"
#include "ui/Sizing.h"
#include "ui/Titles.h"
#include "ui/Typing.h"
#include "vehicles/GroundWeapons.h"
#include "vehicles/VehicleCard.h"

#include <cstdint>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringListModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace zenthar::forces {

namespace {

// Box names by artillery size and column: tb + L/M/H + "A" + H/M/S + G (guns) or R (rounds per gun).
constexpr std::array<char, kArtillerySizes> kSizeLetters {'L', 'M', 'H'};
constexpr std::array<char, kShells> kShellLetters {'H', 'M', 'S'};
constexpr std::array<const char*, kSpecialMunitions> kMissionBoxes {"tbDM", "tbBM", "tbNM"};
constexpr std::array<const char*, kInstallations> kInstallationBoxes {"tbMCA", "tbMJA", "tbASA", "tbAMA", "tbCPA"};

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return label;
}

// The count the totals row is sized for: 9,999 units, guns, rounds per gun, missions, installations or leaders
// of each kind, more than any force at the table needs. The count boxes take any number of digits; a total
// longer than these scrolls in its box.
constexpr std::int32_t kLargestCount = 9999;

// The figure the totals row is sized for: the total of a force with that count in every box.
std::int64_t largestTotal()
{
    return totalPoints(sumsWithEveryCountAt(kLargestCount));
}

// The number boxes take the digits and Backspace; keys that type no character edit and move as usual.
constexpr ui::TypingRule kDigitsAndBackspace {.accepts = &ui::isAsciiDigit, .takesBackspace = true};

// The grid of a group on the Ammunition page. Its rows sit closer than the style's default: the three
// artillery groups stand one above the other, and at the default spacing they alone made the window a
// good deal taller than the other pages need.
QGridLayout* groupGrid(QGroupBox* group)
{
    auto* grid = new QGridLayout(group);
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(margins.left(), 3, margins.right(), 6);
    grid->setVerticalSpacing(3);
    return grid;
}

// The notebook of the pages. A page change by any means (a click on a tab, its mnemonic, Ctrl+Tab) first
// moves the focus from a box of the page being left to the tabs, as a click on a tab does: the box is left
// as always, and no box of the new page is entered. Left to itself, the notebook would hand the focus to
// the first box of the new page.
class Notebook : public QTabWidget
{
public:
    explicit Notebook(QWidget* parent)
        : QTabWidget(parent)
    {
        auto* tabs = new QTabBar(this);
        tabs->setFocusPolicy(Qt::StrongFocus);
        // Connected before setTabBar() connects the notebook's own page switch, so it runs first, while the
        // page being left is still the current one.
        connect(tabs, &QTabBar::currentChanged, this, [this, tabs] {
            const QWidget* leaving = currentWidget();
            const QWidget* focus = window()->focusWidget();
            if (leaving && focus && leaving->isAncestorOf(focus))
                tabs->setFocus(Qt::OtherFocusReason);
        });
        setTabBar(tabs);
    }
};

ui::DocumentKind forceKind()
{
    return {.windowTitle = QStringLiteral("Ground Forces"),
        .name = QStringLiteral("Ground Force"),
        .textTitle = QStringLiteral("Save Ground Force as Text"),
        .filter = QStringLiteral("Ground forces (*.TKF *.tkf)"),
        .extension = kForceExtension,
        .dataFile = QStringLiteral("vehicle file"),
        .dataFilter = QStringLiteral("Vehicle files (*.TK2 *.tk2)"),
        .needsDataFile = true};
}

} // namespace

TfrmGroundForces::TfrmGroundForces(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_messages(context.messages)
    , m_digitsOnly(new ui::TypingFilter(kDigitsAndBackspace, this))
    , m_document(context, this, forceKind(), m_vehicleFile)
{
    setObjectName(QStringLiteral("frmGroundForces"));
    // A ground force is a document of its own, not yet kept in a file.
    setWindowTitle(ui::documentTitle(QStringLiteral("Ground Forces")));

    m_nbGndForces = new Notebook(this);
    m_nbGndForces->setObjectName(QStringLiteral("nbGndForces"));
    m_nbGndForces->addTab(infantryPage(), QStringLiteral("&Infantry"));
    m_nbGndForces->addTab(ammunitionPage(), QStringLiteral("&Ammunition"));
    m_nbGndForces->addTab(leadersPage(), QStringLiteral("&Leaders"));
    m_nbGndForces->addTab(vehiclesPage(), QStringLiteral("&Vehicles"));

    // The totals row, under the pages: each figure under its caption, then the button.
    auto* totals = new QGridLayout;
    const std::pair<const char*, const char*> figures[] = {{"tbVehicles", "Vehicles"}, {"tbInfantry", "Infantry"},
        {"tbAmmunition", "Ammo"}, {"tbLeaders", "Leaders"}, {"tbTotal", "Total"}};
    std::array<QLineEdit*, 5> shown {};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i] = figure(this, QString::fromLatin1(figures[i].first), QString::number(largestTotal()));
        QLabel* caption = heading(QString::fromLatin1(figures[i].second), this);
        caption->setBuddy(shown[i]); // the figure is named by its caption
        totals->addWidget(caption, 0, static_cast<int>(i));
        totals->addWidget(shown[i], 1, static_cast<int>(i));
    }
    m_tbVehicles = shown[0];
    m_tbInfantry = shown[1];
    m_tbAmmunition = shown[2];
    m_tbLeaders = shown[3];
    m_tbTotal = shown[4];
    m_pbDone = ui::pushButton(QStringLiteral("&Done"), "pbDone", this, this, &QWidget::close);
    totals->setColumnStretch(5, 1);
    totals->addWidget(m_pbDone, 1, 6);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_nbGndForces, 1);
    layout->addLayout(totals);
    buildDocumentControls(totals);

    for (std::size_t i = 0; i < kForceBoxCount; ++i) {
        m_countBoxes[i] = findChild<QLineEdit*>(
            QString::fromLatin1(kForceBoxes[i].Name.data(), static_cast<qsizetype>(kForceBoxes[i].Name.size())));
        Q_ASSERT(m_countBoxes[i]);
    }
    loadDesigns();
    keepDocument();
    ui::resizeToAtLeast(this, {511, 371});
}

void TfrmGroundForces::keepDocument()
{
    m_document.watch(m_documentControls, m_LChanges,
        {.link = &GroundForce::VehicleFile,
            .load = &loadGroundForce,
            .save = &saveGroundForce,
            .shown = [this] { return shownForce(); },
            .kept = [this] { return force(); },
            .open = [this](const std::string& path) { return openForce(path); },
            .text = [this] { return text(); },
            // The file's totals are every category counted from its boxes: the window shows them so before it
            // writes them. A force that cannot be counted is not kept at all (force() refuses it), so nothing
            // is left to report once it is saved.
            .countBeforeSave =
                [this] {
                    recomputeAll();
                    return std::optional<ConversionError>();
                }});
    m_document.markStored(shownForce());
}

namespace {

const QColor kErrorColour {0xCC, 0x00, 0x00};

// The count a vehicle line's box holds; none while it is empty or too large to convert (it takes digits
// alone).
std::optional<std::int32_t> shownCount(const QLineEdit* box)
{
    try {
        return parseInteger(box->text().toStdString());
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

constexpr int kDesignListWidth = 170;

} // namespace

QGridLayout* TfrmGroundForces::vehicleLineControls(QWidget* page)
{
    auto* lists = new ui::TypingFilter(ui::kFixedListTyping, this);
    const ui::LabelStyle figureStyle {.bold = true, .alignment = Qt::AlignRight | Qt::AlignVCenter};

    // Eighteen lines in two columns of nine, each a design, its points, a count and the line's points.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    constexpr std::size_t kRows = kVehicleLines / 2;
    for (std::size_t half = 0; half < 2; ++half) {
        const int column = static_cast<int>(half) * 7;
        grid->addWidget(heading(QStringLiteral("Design"), page), 0, column);
        grid->addWidget(heading(QStringLiteral("Points"), page), 0, column + 1);
        grid->addWidget(heading(QStringLiteral("Count"), page), 0, column + 3);
        grid->addWidget(heading(QStringLiteral("Line"), page), 0, column + 5);
    }
    for (std::size_t i = 0; i < kVehicleLines; ++i) {
        const QString number = QString::number(i + 1);
        const int row = static_cast<int>(i % kRows) + 1;
        const int column = static_cast<int>(i / kRows) * 7;
        VehicleRow& line = m_vehicleRows[i];
        line.cboVehicle = new QComboBox(page);
        line.cboVehicle->setObjectName(QStringLiteral("cboVehicle") + number);
        line.cboVehicle->setModel(m_designNames);
        line.cboVehicle->setMinimumWidth(kDesignListWidth);
        line.cboVehicle->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        line.cboVehicle->setMinimumContentsLength(12);
        lists->watch(line.cboVehicle);
        lists->watch(line.cboVehicle->view());
        connect(line.cboVehicle, &QComboBox::activated, this, &TfrmGroundForces::vehicleChosen);
        line.LVehPoints = ui::styledLabel(QStringLiteral("0"), figureStyle, page);
        line.LVehPoints->setObjectName(QStringLiteral("LVehPoints") + number);
        line.LVehPoints->setMinimumWidth(line.LVehPoints->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
        line.tbVehAmt = numberBox(page, QStringLiteral("tbVehAmt") + number, Category::Vehicles);
        connect(line.tbVehAmt, &QLineEdit::textChanged, this, [this] { recompute(Category::Vehicles); });
        line.LVehTotal = ui::styledLabel(QStringLiteral("0"), figureStyle, page);
        line.LVehTotal->setObjectName(QStringLiteral("LVehTotal") + number);
        line.LVehTotal->setMinimumWidth(line.LVehTotal->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
        // Each line's controls have no caption: a screen reader names them by line.
        line.cboVehicle->setAccessibleName(QStringLiteral("Vehicle line ") + number + QStringLiteral(", design"));
        line.tbVehAmt->setAccessibleName(QStringLiteral("Vehicle line ") + number + QStringLiteral(", count"));
        grid->addWidget(line.cboVehicle, row, column);
        grid->addWidget(line.LVehPoints, row, column + 1);
        grid->addWidget(new QLabel(QStringLiteral("x"), page), row, column + 2);
        grid->addWidget(line.tbVehAmt, row, column + 3);
        grid->addWidget(new QLabel(QStringLiteral("="), page), row, column + 4);
        grid->addWidget(line.LVehTotal, row, column + 5);
    }
    grid->setColumnMinimumWidth(6, 16);
    for (std::size_t i = 1; i < kVehicleLines; ++i)
        setTabOrder(m_vehicleRows[i - 1].tbVehAmt, m_vehicleRows[i].cboVehicle);
    for (const VehicleRow& line : m_vehicleRows)
        setTabOrder(line.cboVehicle, line.tbVehAmt);
    return grid;
}

QWidget* TfrmGroundForces::vehiclesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageVehicles"));
    m_designNames = new QStringListModel(QStringList {QStringLiteral("None")}, this);
    QGridLayout* grid = vehicleLineControls(page);

    m_LVehicleFile = new QLabel(page);
    m_LVehicleFile->setObjectName(QStringLiteral("LVehicleFile"));
    m_LChanges = new QLabel(page);
    m_LChanges->setObjectName(QStringLiteral("LChanges"));
    m_LChanges->setWordWrap(true);
    m_LChanges->hide();

    auto* layout = new QVBoxLayout(page);
    auto* gridRow = new QHBoxLayout;
    gridRow->addLayout(grid);
    gridRow->addStretch(1);
    layout->addLayout(gridRow);
    layout->addWidget(m_LVehicleFile);
    layout->addWidget(m_LChanges);
    layout->addStretch(1);
    return page;
}

void TfrmGroundForces::buildDocumentControls(QGridLayout* totals)
{
    // What remains of the points limit, under the total it is worked out from.
    m_LRemaining = new QLabel(this);
    m_LRemaining->setObjectName(QStringLiteral("LRemaining"));
    totals->addWidget(m_LRemaining, 2, 4, 1, 3);

    // The force as a document, under the totals: its title and limit, where it is kept, and the commands
    // that keep it. They follow Done in the tab order.
    m_documentControls = ui::documentControls(this,
        {.limit = QStringLiteral("Points li&mit:"),
            .limitTip = QStringLiteral("The most points the force may cost; 0 for no limit"),
            .saveAs = QStringLiteral("Sav&e As")},
        *m_digitsOnly);
    const ui::DocumentControls& controls = m_documentControls;
    connect(controls.tbLimit, &QLineEdit::textChanged, this,
        [this] { ui::guarded(m_messages, this, [this] { showSums(); }); });
    auto* document = new QHBoxLayout;
    document->addWidget(controls.titleCaption);
    document->addWidget(controls.tbTitle, 1);
    document->addSpacing(8);
    document->addWidget(controls.limitCaption);
    document->addWidget(controls.tbLimit);
    document->addSpacing(8);
    document->addWidget(controls.LFile);

    // The force on paper for the table, and after it, where the player asks for them, its vehicles' cards.
    auto* print = ui::pushButton(QStringLiteral("&Print"), "pbPrint", this, this, &TfrmGroundForces::pbPrintClick);
    m_cbCards = new QCheckBox(QStringLiteral("&with vehicle cards"), this);
    m_cbCards->setObjectName(QStringLiteral("cbCards"));
    m_cbCards->setToolTip(QStringLiteral("Print the data cards of the force's vehicles after it, four to a page"));
    // Only a program that knows the cards' painter prints them.
    m_cbCards->setEnabled(static_cast<bool>(m_context.cardSheet));

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addSpacing(6);
    layout->addLayout(document);
    layout->addLayout(documentButtons(print));

    setTabOrder(controls.followInTabOrder(m_pbDone), print);
    setTabOrder(print, m_cbCards);
}

QHBoxLayout* TfrmGroundForces::documentButtons(QPushButton* print)
{
    const ui::DocumentControls& controls = m_documentControls;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button :
        {controls.pbOpen, controls.pbSave, controls.pbSaveAs, controls.pbCopyText, controls.pbSaveText})
        buttons->addWidget(button);
    buttons->addSpacing(8);
    buttons->addWidget(print);
    buttons->addWidget(m_cbCards);
    return buttons;
}

void TfrmGroundForces::loadDesigns()
{
    m_designs.clear();
    m_designRecords.clear();
    const std::string& selected = m_context.state.VehicleFileName;
    if (!shell::fileSelected(selected)) {
        m_vehicleFile.clear();
        m_LVehicleFile->setText(QStringLiteral("No vehicle file is selected, so no vehicles are offered."));
    } else {
        m_vehicleFile = selected;
        try {
            shell::ListedDesigns listed = shell::listDesigns(selected, m_context.fileSystem);
            m_designs = std::move(listed.Offered);
            m_designRecords = std::move(listed.Records);
            m_LVehicleFile->setText(QStringLiteral("Vehicles from %1").arg(ui::shownName(selected)));
        } catch (const records::FileError& error) {
            // The page says why it offers nothing; the rest of the calculator works as ever.
            m_LVehicleFile->setText(QStringLiteral("%1 cannot be read (%2.), so no vehicles are offered.")
                                        .arg(ui::shownName(selected), ui::qText(error.message())));
        }
    }
    m_LVehicleFile->setToolTip(QFile::decodeName(m_vehicleFile.c_str()));
    fillDesignLists();
}

void TfrmGroundForces::fillDesignLists()
{
    QStringList names {QStringLiteral("None")};
    for (const OfferedDesign& design : m_designs)
        names << ui::qText(design.Name);
    m_designNames->setStringList(names);
    for (const VehicleRow& line : m_vehicleRows)
        line.cboVehicle->setCurrentIndex(0);
    vehicleChosen();
}

QLineEdit* TfrmGroundForces::numberBox(QWidget* page, const QString& name, Category category, bool digitsOnly)
{
    auto* box = new QLineEdit(QStringLiteral("0"), page);
    box->setObjectName(name);
    box->setFixedWidth(ui::widthToShow(box, QStringLiteral("000000")));
    box->installEventFilter(this);
    // The force keeps the box's text as it stands, so the unsaved mark follows the text as it is typed,
    // whether or not leaving the box counts anything.
    connect(box, &QLineEdit::textChanged, this, [this] { m_document.showModified(); });
    if (digitsOnly) {
        // Typed keys are filtered one by one; the validator also turns away text pasted or dropped in.
        m_digitsOnly->watch(box);
        box->setValidator(ui::digitsValidator(box));
    }
    m_boxes.insert(box, category);
    return box;
}

QLineEdit* TfrmGroundForces::figure(QWidget* parent, const QString& name, const QString& widest)
{
    QLineEdit* box = ui::figureBox(name, parent, true);
    box->setText(QStringLiteral("0"));
    box->setFixedWidth(ui::widthToShow(box, widest));
    return box;
}

QWidget* TfrmGroundForces::infantryPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageInfantry"));
    auto* grid = new QGridLayout(page);
    grid->addWidget(heading(QStringLiteral("Militia"), page), 0, 1);
    grid->addWidget(heading(QStringLiteral("Line"), page), 0, 2);
    grid->addWidget(heading(QStringLiteral("Power"), page), 0, 3);
    int powerNumber = 0;
    for (std::size_t row = 0; row < kInfantryKinds; ++row) {
        const int line = static_cast<int>(row) + 1;
        const QString number = QString::number(line);
        grid->addWidget(new QLabel(QString::fromLatin1(kInfantryRates[row].kind), page), line, 0);
        // The militia rifle box has no event of its own: leaving it recomputes nothing, and it takes every
        // character.
        const bool rifles = row == 1;
        m_tbMilitia[row]
            = numberBox(page, QStringLiteral("tbMA") + number, rifles ? Category::None : Category::Infantry, !rifles);
        grid->addWidget(m_tbMilitia[row], line, 1);
        m_tbLine[row] = numberBox(page, QStringLiteral("tbLA") + number, Category::Infantry);
        grid->addWidget(m_tbLine[row], line, 2);
        // A box is named for a screen reader by its row and its column, the captions it stands between.
        const QString kind = QString::fromLatin1(kInfantryRates[row].kind);
        m_tbMilitia[row]->setAccessibleName(kind + QStringLiteral(", militia"));
        m_tbLine[row]->setAccessibleName(kind + QStringLiteral(", line"));
        if (kInfantryRates[row].power) {
            m_tbPower[row] = numberBox(page, QStringLiteral("tbPA%1").arg(++powerNumber), Category::Infantry);
            m_tbPower[row]->setAccessibleName(kind + QStringLiteral(", power"));
            grid->addWidget(m_tbPower[row], line, 3);
        }
    }
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(static_cast<int>(kInfantryKinds) + 1, 1);
    return page;
}

QVBoxLayout* TfrmGroundForces::artilleryAmmunition(QWidget* page)
{
    auto* artillery = new QVBoxLayout;
    for (std::size_t size = 0; size < kArtillerySizes; ++size) {
        auto* group = new QGroupBox(QString::fromLatin1(kArtilleryRates[size].size), page);
        auto* grid = groupGrid(group);
        grid->addWidget(new QLabel(QStringLiteral("Guns:"), group), 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("Rounds per Gun:"), group), 2, 0);
        for (std::size_t shell = 0; shell < kShells; ++shell) {
            const int column = static_cast<int>(shell) + 1;
            grid->addWidget(heading(QString::fromLatin1(kShellNames[shell]), group), 0, column);
            const QString stem = QStringLiteral("tb%1A%2").arg(kSizeLetters[size]).arg(kShellLetters[shell]);
            // The smoke boxes take every character.
            const bool digitsOnly = shell != static_cast<std::size_t>(Shell::SMK);
            m_tbGuns[size][shell] = numberBox(group, stem + QLatin1Char('G'), Category::Ammo, digitsOnly);
            m_tbRounds[size][shell] = numberBox(group, stem + QLatin1Char('R'), Category::Ammo, digitsOnly);
            const QString gun = QString::fromLatin1(kArtilleryRates[size].size) + QStringLiteral(", ")
                + QString::fromLatin1(kShellNames[shell]);
            m_tbGuns[size][shell]->setAccessibleName(gun + QStringLiteral(", guns"));
            m_tbRounds[size][shell]->setAccessibleName(gun + QStringLiteral(", rounds per gun"));
            grid->addWidget(m_tbGuns[size][shell], 1, column);
            grid->addWidget(m_tbRounds[size][shell], 2, column);
        }
        grid->setColumnStretch(0, 1);
        artillery->addWidget(group);
    }
    artillery->addStretch(1);
    return artillery;
}

QWidget* TfrmGroundForces::ammunitionPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageAmmunition"));

    QVBoxLayout* artillery = artilleryAmmunition(page);

    auto* special = new QGroupBox(QStringLiteral("Special Ammunition"), page);
    auto* specialGrid = groupGrid(special);
    specialGrid->addWidget(new QLabel(QStringLiteral("Missions:"), special), 1, 0);
    for (std::size_t item = 0; item < kSpecialMunitions; ++item) {
        const int column = static_cast<int>(item) + 1;
        specialGrid->addWidget(heading(QString::fromLatin1(kSpecialMunitionRates[item].name), special), 0, column);
        m_tbMissions[item] = numberBox(special, QString::fromLatin1(kMissionBoxes[item]), Category::Ammo);
        m_tbMissions[item]->setAccessibleName(
            QString::fromLatin1(kSpecialMunitionRates[item].name) + QStringLiteral(", missions"));
        specialGrid->addWidget(m_tbMissions[item], 1, column);
    }
    specialGrid->setColumnStretch(0, 1);

    auto* installations = new QGroupBox(QStringLiteral("Installations"), page);
    auto* installationGrid = groupGrid(installations);
    installationGrid->addWidget(heading(QStringLiteral("Amt"), installations), 0, 1);
    for (std::size_t item = 0; item < kInstallations; ++item) {
        const int row = static_cast<int>(item) + 1;
        installationGrid->addWidget(
            new QLabel(QString::fromLatin1(kInstallationRates[item].name), installations), row, 0);
        m_tbInstallations[item]
            = numberBox(installations, QString::fromLatin1(kInstallationBoxes[item]), Category::Ammo);
        m_tbInstallations[item]->setAccessibleName(
            QString::fromLatin1(kInstallationRates[item].name) + QStringLiteral(", amount"));
        installationGrid->addWidget(m_tbInstallations[item], row, 1);
    }
    installationGrid->setColumnStretch(0, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(special);
    right->addWidget(installations);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(artillery);
    layout->addLayout(right);
    return page;
}

QWidget* TfrmGroundForces::leadersPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageLeaders"));
    auto* grid = new QGridLayout;
    for (std::size_t rating = 0; rating < kLeaderRatings; ++rating)
        grid->addWidget(heading(QString::number(rating + 1), page), 0, static_cast<int>(rating) + 1);
    for (std::size_t quality = 0; quality < kLeaderQualities; ++quality) {
        const int row = static_cast<int>(quality) + 1;
        const QString name = QString::fromLatin1(kLeaderRates[quality].quality);
        grid->addWidget(new QLabel(name, page), row, 0);
        for (std::size_t rating = 0; rating < kLeaderRatings; ++rating) {
            m_tbLeaderCounts[quality][rating]
                = numberBox(page, QStringLiteral("tb") + name + QString::number(rating + 1), Category::Leaders);
            m_tbLeaderCounts[quality][rating]->setAccessibleName(
                name + QStringLiteral(" leaders, rating ") + QString::number(rating + 1));
            grid->addWidget(m_tbLeaderCounts[quality][rating], row, static_cast<int>(rating) + 1);
        }
    }

    auto* maximum = new QHBoxLayout;
    auto* maximumCaption = new QLabel(QStringLiteral("Maximum Points"), page);
    maximum->addWidget(maximumCaption);
    // The widest allowance is that of the largest total.
    m_tbMaximum = figure(page, QStringLiteral("tbMaximum"), QString::number(leaderAllowance(largestTotal())));
    maximumCaption->setBuddy(m_tbMaximum);
    maximum->addWidget(m_tbMaximum);
    maximum->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    auto* gridRow = new QHBoxLayout;
    gridRow->addLayout(grid);
    gridRow->addStretch(1);
    layout->addLayout(gridRow);
    layout->addSpacing(12);
    layout->addLayout(maximum);
    layout->addStretch(1);
    return page;
}

bool TfrmGroundForces::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = m_boxes.constFind(watched);
    if (found == m_boxes.cend())
        return QWidget::eventFilter(watched, event);
    const Category category = found.value();
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Focus that leaves or comes back with the whole window (another window or a message box in front,
        // a menu opening) neither enters nor leaves a box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (category == Category::Vehicles && event->type() == QEvent::FocusOut)
            vehicleAmountLeft();
        else if (category == Category::Infantry && event->type() == QEvent::FocusOut)
            tbInfantryExit();
        else if (category == Category::Ammo && event->type() == QEvent::FocusOut)
            tbAmmoExit();
        else if (category == Category::Leaders)
            tbLeaderEnterExit();
        break;
    }
    default:
        break;
    }
    return false;
}

void TfrmGroundForces::tbInfantryExit()
{
    recompute(Category::Infantry);
}

void TfrmGroundForces::tbAmmoExit()
{
    recompute(Category::Ammo);
}

void TfrmGroundForces::tbLeaderEnterExit()
{
    recompute(Category::Leaders);
}

void TfrmGroundForces::recompute(Category category)
{
    // A message box opened here moves the focus; nothing it moves starts a second recomputation.
    if (m_recomputing)
        return;
    m_recomputing = true;
    ui::guarded(m_messages, this, [&] {
        // Boxes are read in the order of the game's worksheet, so the first bad box is the one reported.
        BoxTexts texts;
        for (std::size_t i = 0; i < kForceBoxCount; ++i)
            texts[i] = m_countBoxes[i]->text().toStdString();
        switch (category) {
        case Category::Infantry:
            m_sums.infantry = infantryPoints(infantryCounts(texts));
            break;
        case Category::Ammo:
            m_sums.ammo = ammoPoints(ammoCounts(texts));
            break;
        case Category::Leaders:
            m_sums.leaders = leaderPoints(leaderCounts(texts));
            break;
        case Category::Vehicles:
            // A count that is no number counts nothing until it is one; leaving it says so.
            m_sums.vehicles = vehiclePoints(vehicleLines(false), m_designs);
            break;
        case Category::None:
            break;
        }
        showSums();
    });
    m_recomputing = false;
}

std::optional<Error> TfrmGroundForces::recomputeAll()
{
    std::optional<Error> first;
    BoxTexts texts;
    for (std::size_t i = 0; i < kForceBoxCount; ++i)
        texts[i] = m_countBoxes[i]->text().toStdString();
    // A category whose boxes do not convert, or whose counts are too large to add up, keeps its sum, as when
    // one of its boxes is left.
    const auto count = [&](std::int64_t& sum, auto&& points) {
        try {
            sum = points();
        } catch (const Error& error) {
            if (!first)
                first = error;
        }
    };
    count(m_sums.infantry, [&] { return infantryPoints(infantryCounts(texts)); });
    count(m_sums.ammo, [&] { return ammoPoints(ammoCounts(texts)); });
    count(m_sums.leaders, [&] { return leaderPoints(leaderCounts(texts)); });
    count(m_sums.vehicles, [&] { return vehiclePoints(vehicleLines(false), m_designs); });
    try {
        showSums();
    } catch (const Error& error) {
        if (!first)
            first = error;
    }
    return first;
}

std::array<VehicleLine, kVehicleLines> TfrmGroundForces::vehicleLines(bool strict) const
{
    std::array<VehicleLine, kVehicleLines> lines {};
    for (std::size_t i = 0; i < kVehicleLines; ++i) {
        const VehicleRow& row = m_vehicleRows[i];
        VehicleLine& line = lines[i];
        const int choice = row.cboVehicle->currentIndex();
        if (choice > 0 && static_cast<std::size_t>(choice) <= m_designs.size()) {
            const OfferedDesign& design = m_designs[static_cast<std::size_t>(choice) - 1];
            line.Position = static_cast<std::uint32_t>(choice);
            line.Name = design.Name;
            line.Points = design.counted();
        }
        if (strict)
            line.Count = parseInteger(row.tbVehAmt->text().toStdString());
        else
            line.Count = shownCount(row.tbVehAmt).value_or(0);
    }
    return lines;
}

void TfrmGroundForces::vehicleChosen()
{
    for (const VehicleRow& row : m_vehicleRows) {
        const int choice = row.cboVehicle->currentIndex();
        const bool design = choice > 0 && static_cast<std::size_t>(choice) <= m_designs.size();
        const OfferedDesign* offered = design ? &m_designs[static_cast<std::size_t>(choice) - 1] : nullptr;
        row.LVehPoints->setText(QString::number(offered ? offered->counted() / 100 : 0));
        // A design whose numbers cannot be converted counts no points; the figure says why.
        row.LVehPoints->setToolTip(offered && !offered->Points
                ? QStringLiteral("This design's numbers cannot be converted: it counts no points.")
                : QString());
    }
    recompute(Category::Vehicles);
}

void TfrmGroundForces::vehicleAmountLeft()
{
    if (m_recomputing)
        return;
    m_recomputing = true;
    ui::guarded(m_messages, this, [&] { vehicleLines(true); });
    m_recomputing = false;
}

void TfrmGroundForces::showSums()
{
    m_document.showModified();
    // Sums that each fit may still add up to more than can be counted: then nothing shown changes.
    const std::int64_t hundredths = totalHundredths(m_sums);
    const std::int64_t total = hundredths / 100;
    m_tbVehicles->setText(QString::number(m_sums.vehicles / 100));
    m_tbInfantry->setText(QString::number(m_sums.infantry));
    m_tbAmmunition->setText(QString::number(m_sums.ammo));
    m_tbLeaders->setText(QString::number(m_sums.leaders));
    m_tbTotal->setText(QString::number(total));
    m_tbMaximum->setText(QString::number(leaderAllowance(total)));
    // Each line's points as the vehicle editor shows points: truncated.
    for (std::size_t i = 0; i < kVehicleLines; ++i) {
        const VehicleRow& row = m_vehicleRows[i];
        const int choice = row.cboVehicle->currentIndex();
        std::int64_t line = 0;
        if (choice > 0 && static_cast<std::size_t>(choice) <= m_designs.size())
            line = m_designs[static_cast<std::size_t>(choice) - 1].counted() * shownCount(row.tbVehAmt).value_or(0);
        row.LVehTotal->setText(QString::number(line / 100));
    }
    if (!m_LRemaining)
        return;
    const std::int64_t limit = ui::limitOf(m_documentControls.tbLimit);
    const std::optional<std::int64_t> remaining = limit ? std::optional(limit * 100 - hundredths) : std::nullopt;
    m_LRemaining->setText(ui::qText(limitText(remaining)));
    if (remaining && *remaining < 0)
        ui::applyLabelStyle(m_LRemaining, {.colour = kErrorColour});
    else
        ui::clearDesignedTextColour(m_LRemaining);
}

GroundForce TfrmGroundForces::shownForce() const
{
    GroundForce shown;
    shown.Title = m_documentControls.tbTitle->text().toStdString();
    shown.VehicleFile = m_document.shownLink();
    for (std::size_t i = 0; i < kForceBoxCount; ++i)
        shown.Boxes[i] = m_countBoxes[i]->text().toStdString();
    shown.Vehicles = vehicleLines(false);
    for (std::size_t i = 0; i < kVehicleLines; ++i) {
        if (!shownCount(m_vehicleRows[i].tbVehAmt))
            shown.Vehicles[i].Count = -1; // no count a file holds
    }
    shown.Limit = ui::limitOf(m_documentControls.tbLimit);
    return shown;
}

GroundForce TfrmGroundForces::force() const
{
    GroundForce kept = shownForce();
    kept.Vehicles = vehicleLines(true);
    // A force is kept only as one that can be counted again from its file, as opening it and zrtool count it.
    forceFigures(kept, m_designs);
    return kept;
}

bool TfrmGroundForces::settleUnsavedWork()
{
    return m_document.settle();
}

void TfrmGroundForces::closeEvent(QCloseEvent* event)
{
    if (m_document.refusesClose(event))
        return;
    QWidget::closeEvent(event);
}

bool TfrmGroundForces::openDocument(const std::string& path)
{
    return openForce(path);
}

void TfrmGroundForces::showForce(const GroundForce& force)
{
    m_documentControls.tbTitle->setText(ui::qText(force.Title));
    m_documentControls.tbLimit->setText(QString::number(force.Limit));
    // The boxes take their texts as the file keeps them; nothing is counted box by box.
    m_recomputing = true;
    for (std::size_t i = 0; i < kForceBoxCount; ++i)
        m_countBoxes[i]->setText(ui::qText(force.Boxes[i]));
    QStringList names {QStringLiteral("None")};
    for (const OfferedDesign& design : m_designs)
        names << ui::qText(design.Name);
    m_designNames->setStringList(names);
    for (std::size_t i = 0; i < kVehicleLines; ++i) {
        m_vehicleRows[i].cboVehicle->setCurrentIndex(static_cast<int>(force.Vehicles[i].Position));
        m_vehicleRows[i].tbVehAmt->setText(QString::number(force.Vehicles[i].Count));
    }
    m_recomputing = false;
}

bool TfrmGroundForces::openForce(const std::string& path)
{
    records::FileSystem& files = m_context.fileSystem;
    // The vehicle file the force draws from: where its path leads, else beside it, else where the player says.
    const std::optional<ui::OpenedDocument<GroundForce>> opened = m_document.read(path);
    if (!opened)
        return false;
    shell::ListedDesigns designs;
    if (!ui::guarded(m_messages, this, [&] { designs = shell::listDesigns(opened->dataFile, files); }))
        return false;

    // Another vehicle file than the selected one becomes the selected one, as Select File would make it;
    // the data folder stays where it is.
    shell::AppState& state = m_context.state;
    const std::string vehicleFile = records::absolutePath(opened->dataFile);
    if (!shell::fileSelected(state.VehicleFileName) || !files.sameFile(vehicleFile, state.VehicleFileName))
        state.VehicleFileName = vehicleFile;
    m_designs = std::move(designs.Offered);
    m_designRecords = std::move(designs.Records);
    m_vehicleFile = vehicleFile;
    m_document.adopt(path, opened->text);
    m_LVehicleFile->setText(QStringLiteral("Vehicles from %1").arg(ui::shownName(m_vehicleFile)));
    m_LVehicleFile->setToolTip(QFile::decodeName(m_vehicleFile.c_str()));

    const ForceMatch match = matchForce(opened->saved, m_designs);
    showForce(match.Now);
    // Every category as the file's totals are; one whose boxes do not convert counts nothing, and says so.
    m_sums = CategorySums {};
    vehicleChosen();
    const std::optional<Error> uncounted = recomputeAll();
    m_document.markStored(opened->saved);
    const std::string vehicleName = records::fileNameOf(m_vehicleFile);
    m_document.showMatch(changeNotice(match, vehicleName), notFoundMessage(match, vehicleName));
    if (uncounted)
        m_messages.report(this, *uncounted);
    return true;
}

std::optional<std::string> TfrmGroundForces::text()
{
    if (const std::optional<Error> error = recomputeAll()) {
        m_messages.report(this, *error);
        return std::nullopt;
    }
    std::optional<std::string> shown;
    ui::guarded(m_messages, this, [&] {
        const GroundForce kept = force();
        shown = forceText(kept, forceFigures(kept, m_designs));
    });
    return shown;
}

void TfrmGroundForces::pbPrintClick()
{
    // The sheet counts every category from its boxes, as the text does.
    if (const std::optional<Error> error = recomputeAll()) {
        m_messages.report(this, *error);
        return;
    }
    std::unique_ptr<ui::PrintDocument> printout;
    ui::guarded(m_messages, this, [&] {
        const GroundForce kept = force();
        std::unique_ptr<ui::SheetDocument> sheet
            = forceSheet(kept, forceFigures(kept, m_designs), records::fileNameOf(m_vehicleFile));
        const std::vector<vehicles::ListedDesign> designs = shell::fieldedDesigns(kept, m_designRecords);
        if (!m_cbCards->isChecked() || !m_context.cardSheet || designs.empty()) {
            printout = std::move(sheet);
            return;
        }
        // The cards of the designs the force counted, if the vehicle file still holds each of them, every
        // field as it was, where it was listed: else the cards would disagree with the sheet.
        const std::string weapons = records::findGameDataFile(
            vehicles::kGroundWeaponsFileName, m_context.state.ProgramDataFolder, m_context.fileSystem);
        std::vector<vehicles::VehicleCard> cards;
        try {
            cards = vehicles::loadVehicleCards(m_vehicleFile, designs, weapons, m_context.fileSystem);
        } catch (const records::FileChanged& changed) {
            throw Error(changed.message() + ". " + records::fileNameOf(m_vehicleFile)
                + " no longer holds its designs as this force counts them: save the force and open it again "
                  "to count them as they are now");
        }
        auto both = std::make_unique<ui::PrintSequence>(sheet->title(), sheet->fallbackTitle());
        both->append(std::move(sheet));
        both->append(m_context.cardSheet(std::move(cards), m_context.state.PrintColor));
        printout = std::move(both);
    });
    if (printout)
        m_context.printer.print(this, *printout);
}

void TfrmGroundForces::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the window starts every category from nothing. The figures follow the sums, so the total
    // always adds up the category figures shown. (Activation, and a restore from the task bar, leave the
    // sums alone.)
    if (!event->spontaneous()) {
        m_sums = CategorySums {};
        showSums();
    }
}

} // namespace zenthar::forces
