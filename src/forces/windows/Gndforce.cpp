#include "forces/windows/Gndforce.h"

#include "records/Error.h"
#include "ui/Controls.h"
#include "ui/MessageSink.h"
#include "ui/Titles.h"

#include <cstdint>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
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

std::int32_t read(const QLineEdit* box)
{
    return parseInteger(box->text().toStdString());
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

} // namespace

TfrmGroundForces::TfrmGroundForces(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_messages(context.messages)
    , m_digitsOnly(new ui::TypingFilter(kDigitsAndBackspace, this))
{
    setObjectName(QStringLiteral("frmGroundForces"));
    // A ground force is a document of its own, not yet kept in a file.
    setWindowTitle(ui::documentTitle(QStringLiteral("Ground Forces")));

    m_nbGndForces = new Notebook(this);
    m_nbGndForces->setObjectName(QStringLiteral("nbGndForces"));
    m_nbGndForces->addTab(infantryPage(), QStringLiteral("&Infantry"));
    m_nbGndForces->addTab(ammunitionPage(), QStringLiteral("&Ammunition"));
    m_nbGndForces->addTab(leadersPage(), QStringLiteral("&Leaders"));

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
    auto* done = ui::pushButton(QStringLiteral("&Done"), "pbDone", this, this, &QWidget::close);
    totals->setColumnStretch(5, 1);
    totals->addWidget(done, 1, 6);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_nbGndForces, 1);
    layout->addLayout(totals);

    ui::resizeToAtLeast(this, {511, 371});
}

QLineEdit* TfrmGroundForces::numberBox(QWidget* page, const QString& name, Category category, bool digitsOnly)
{
    auto* box = new QLineEdit(QStringLiteral("0"), page);
    box->setObjectName(name);
    box->setFixedWidth(ui::widthToShow(box, QStringLiteral("000000")));
    box->installEventFilter(this);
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

QWidget* TfrmGroundForces::ammunitionPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageAmmunition"));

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
        if (category == Category::Infantry && event->type() == QEvent::FocusOut)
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
        switch (category) {
        case Category::Infantry: {
            InfantryCounts counts;
            for (std::size_t row = 0; row < kInfantryKinds; ++row)
                counts.militia[row] = read(m_tbMilitia[row]);
            for (std::size_t row = 0; row < kInfantryKinds; ++row)
                counts.line[row] = read(m_tbLine[row]);
            for (std::size_t row = 0; row < kInfantryKinds; ++row) {
                if (m_tbPower[row])
                    counts.power[row] = read(m_tbPower[row]);
            }
            m_sums.infantry = infantryPoints(counts);
            break;
        }
        case Category::Ammo: {
            AmmoCounts counts;
            auto battery = [&](std::size_t size, Shell shell) {
                const auto column = static_cast<std::size_t>(shell);
                Battery& entry = counts.artillery[size][column];
                entry.guns = read(m_tbGuns[size][column]);
                entry.rounds = read(m_tbRounds[size][column]);
            };
            for (std::size_t size = 0; size < kArtillerySizes; ++size)
                battery(size, Shell::SMK);
            for (std::size_t size = 0; size < kArtillerySizes; ++size) {
                battery(size, Shell::HEF);
                battery(size, Shell::MAK);
            }
            for (std::size_t item = 0; item < kSpecialMunitions; ++item)
                counts.missions[item] = read(m_tbMissions[item]);
            for (std::size_t item = 0; item < kInstallations; ++item)
                counts.installations[item] = read(m_tbInstallations[item]);
            m_sums.ammo = ammoPoints(counts);
            break;
        }
        case Category::Leaders: {
            LeaderCounts counts {};
            for (std::size_t quality = 0; quality < kLeaderQualities; ++quality) {
                for (std::size_t rating = 0; rating < kLeaderRatings; ++rating)
                    counts[quality][rating] = read(m_tbLeaderCounts[quality][rating]);
            }
            m_sums.leaders = leaderPoints(counts);
            break;
        }
        case Category::None:
            break;
        }
        showSums();
    });
    m_recomputing = false;
}

void TfrmGroundForces::showSums()
{
    m_tbVehicles->setText(QString::number(m_sums.vehicles));
    m_tbInfantry->setText(QString::number(m_sums.infantry));
    m_tbAmmunition->setText(QString::number(m_sums.ammo));
    m_tbLeaders->setText(QString::number(m_sums.leaders));
    const std::int64_t total = totalPoints(m_sums);
    m_tbTotal->setText(QString::number(total));
    m_tbMaximum->setText(QString::number(leaderAllowance(total)));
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
