#include "ships/windows/Editship.h"

#include "records/Error.h"
#include "records/Numbers.h"
#include "records/OpenForEditing.h"
#include "ships/ShipRecordConversion.h"
#include "ui/Accessibility.h"
#include "ui/BusyCursor.h"
#include "ui/Controls.h"
#include "ui/FileGuard.h"
#include "ui/Focus.h"
#include "ui/Labels.h"
#include "ui/Lists.h"
#include "ui/MessageSink.h"
#include "ui/PagePrinter.h"
#include "ui/Sizing.h"
#include "ui/Titles.h"
#include "ui/Typing.h"

#include <algorithm>
#include <limits>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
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

namespace {

// A ship name holds up to 20 characters; the box shows that many whole.
constexpr int kShipNameWidth = static_cast<int>(kNameLength);
// The digits of the largest count a record byte holds, 255.
constexpr int kCountDigits = 3;

using ui::entriesOf;

QStringList weaponNames(const FactionRules& rules)
{
    QStringList names;
    for (const WeaponSpec& weapon : rules.Weapons)
        names << ui::qText(weapon.Name);
    return names;
}

// A number box counts as 0 when its text is no whole number (an empty box, a stray sign). Digits beyond
// what 32 bits hold are a count too large, not none: they count as the largest count of their sign, so
// that the evaluation still runs and saving refuses them.
int countIn(const QLineEdit* box)
{
    const QString text = box->text();
    try {
        return parseInteger(text.toStdString());
    } catch (const ConversionError&) {
        const bool negative = text.startsWith(QLatin1Char('-'));
        const QStringView digits = QStringView(text).mid(negative || text.startsWith(QLatin1Char('+')) ? 1 : 0);
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), ui::isAsciiDigit))
            return 0;
        return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
}

QLabel* columnHeading(const QString& text, QWidget* parent)
{
    return ui::styledLabel(
        text, {.colour = QColor(Qt::blue), .bold = true, .alignment = Qt::AlignHCenter | Qt::AlignBottom}, parent);
}

QGroupBox* group(const char* name, const QString& caption, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TfrmEditShips::TfrmEditShips(ui::ToolContext& context, QWidget* parent)
    : TfrmEditShips(context, kHumanEditor, parent)
{ }

TfrmEditShips::TfrmEditShips(ui::ToolContext& context, const ShipEditorFlavour& flavour, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_flavour(flavour)
    , m_file(context.fileSystem)
    , m_digitsOnly(new ui::TypingFilter(ui::kNumberBoxTyping, this))
    , m_noTyping(new ui::TypingFilter(ui::kFixedListTyping, this))
{
    setObjectName(QString::fromLatin1(m_flavour.objectName));
    setWindowTitle(QString::fromLatin1(m_flavour.designedTitle));

    // Built in the order the Tab key visits them: the ship row, General, Weapons, Special, Fighters,
    // Anti-Fighter, Defenses, the buttons. The Information box is never reached by Tab.
    QWidget* ship = topRow();
    QGroupBox* general = generalGroup();
    QGroupBox* weapons = weaponsGroup();
    QGroupBox* special = specialGroup();
    QGroupBox* fighters = fightersGroup();
    QGroupBox* antiFighter = antiFighterGroup();
    QGroupBox* defenses = defensesGroup();
    m_pbPrint = ui::pushButton(QStringLiteral("&Print"), "pbPrint", this, this, &TfrmEditShips::pbPrintClick);
    m_pbSave = ui::pushButton(QStringLiteral("&Save"), "pbSave", this, this, &TfrmEditShips::pbSaveClick);
    m_pbDelete = ui::pushButton(QStringLiteral("&Delete"), "pbDelete", this, this, &TfrmEditShips::pbDeleteClick);
    m_pbDone = ui::pushButton(QStringLiteral("D&one"), "pbDone", this, this, &TfrmEditShips::pbDoneClick);
    QGroupBox* information = informationGroup();

    // General over Information on the left; Weapons over Special in the middle; on the right Fighters, and
    // under it Anti-Fighter over Defenses with the four buttons beside them.
    auto* left = new QVBoxLayout;
    left->addWidget(general);
    left->addWidget(information);
    left->addStretch(1);

    auto* specialRow = new QHBoxLayout;
    specialRow->addWidget(special);
    if (m_flavour.defensesBesideSpecial)
        specialRow->addWidget(defenses);
    specialRow->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(weapons);
    middle->addLayout(specialRow);
    middle->addStretch(1);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_pbPrint, m_pbSave, m_pbDelete, m_pbDone})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(antiFighter);
    if (!m_flavour.defensesBesideSpecial)
        boxes->addWidget(defenses);
    boxes->addStretch(1);
    auto* lower = new QHBoxLayout;
    lower->addLayout(boxes);
    lower->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(fighters);
    right->addLayout(lower);
    right->addStretch(1);

    auto* grid = new QGridLayout(this);
    grid->addWidget(ship, 0, 0, 1, 2);
    grid->addLayout(left, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addLayout(right, 0, 2, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Back from another application to another window of this program: the editor is no longer the
    // window in front, and its file closes as on any deactivation.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        const QWidget* active = QApplication::activeWindow();
        if (m_awayFromProgram && active && active != this) {
            m_awayFromProgram = false;
            m_file.closeQuietly();
        }
    });

    m_storedDesign = std::make_unique<ui::ShownDesign>(this, m_cboShip);
    resetSheet(m_sheet);
    showAll();
    ui::resizeToAtLeast(this, {m_flavour.designedWidth, m_flavour.designedHeight});
}

QWidget* TfrmEditShips::topRow()
{
    auto* row = new QWidget(this);
    auto* label = new QLabel(QStringLiteral("Ship:  "), row);
    // A name typed is kept only by saving. A ship file may list 65,535 classes.
    m_cboShip = ui::nameBox(QStringLiteral("cboShip"), row, kShipNameWidth);
    label->setBuddy(m_cboShip);
    ui::nameForScreenReader(m_cboShip, QStringLiteral("Ship"));
    connect(m_cboShip, &QComboBox::activated, this, &TfrmEditShips::cboShipPick);

    m_pbAdd = ui::pushButton(QStringLiteral("&Add New Ship Class"), "pbAdd", row, this, &TfrmEditShips::pbAddClick);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(m_cboShip);
    layout->addWidget(m_pbAdd);
    layout->addStretch(1);
    return row;
}

QGroupBox* TfrmEditShips::generalGroup()
{
    QGroupBox* box = group("gbGeneral", QStringLiteral("General"), this);
    auto* grid = new QGridLayout(box);
    int row = 0;
    auto add = [&](const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, box);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        // The lists share the width of the widest; the number boxes keep their own.
        if (qobject_cast<QComboBox*>(control))
            grid->addWidget(control, row, 1);
        else
            grid->addWidget(control, row, 1, Qt::AlignLeft);
        ++row;
    };
    auto pick = [this] { evaluate([this] { calculateMass(); }); };

    m_cboType = list(QStringLiteral("cboType"), box, entriesOf(kShipTypeNames));
    m_lists.push_back({m_cboType, &ShipDesign::ShipType});
    connect(m_cboType, &QComboBox::activated, this, pick);
    onLeave(m_cboType, [this] {
        evaluate([this] {
            ApplyTypeLimits(m_sheet, *m_flavour.rules);
            calculateMass();
        });
    });
    add(QStringLiteral("Type:  "), m_cboType);

    m_cboECM = list(QStringLiteral("cboECM"), box, entriesOf(kECMNames));
    m_lists.push_back({m_cboECM, &ShipDesign::ECM});
    connect(m_cboECM, &QComboBox::activated, this, pick);
    add(QStringLiteral("ECM:  "), m_cboECM);

    m_cboSensors = list(QStringLiteral("cboSensors"), box, entriesOf(kSensorNames));
    m_lists.push_back({m_cboSensors, &ShipDesign::Sensors});
    connect(m_cboSensors, &QComboBox::activated, this, pick);
    add(QStringLiteral("Sensors:  "), m_cboSensors);

    m_cboStreamlining = list(QStringLiteral("cboStreamlining"), box, entriesOf(kStreamliningNames));
    m_lists.push_back({m_cboStreamlining, &ShipDesign::Streamlining});
    connect(m_cboStreamlining, &QComboBox::activated, this, pick);
    add(QStringLiteral("Streamlining:  "), m_cboStreamlining);

    m_tbDamageControl = numberBox(QStringLiteral("tbDamageControl"), box, &ShipDesign::DamageControl);
    add(QStringLiteral("Damage Control:  "), m_tbDamageControl);
    m_tbWeaselRating = numberBox(QStringLiteral("tbWeaselRating"), box, &ShipDesign::WeaselRating);
    add(QStringLiteral("Weasel Rating:  "), m_tbWeaselRating);
    m_tbFireControl = numberBox(QStringLiteral("tbFireControl"), box, &ShipDesign::FireControl);
    add(QStringLiteral("Fire Control:  "), m_tbFireControl);
    m_tbThrust = numberBox(QStringLiteral("tbThrust"), box, &ShipDesign::Thrust);
    add(QStringLiteral("Thrust:  "), m_tbThrust);
    for (QLineEdit* number : {m_tbDamageControl, m_tbWeaselRating, m_tbFireControl, m_tbThrust})
        onLeave(number, [this] { evaluate([this] { calculateMass(); }); });

    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
    return box;
}

QGroupBox* TfrmEditShips::informationGroup()
{
    QGroupBox* box = group("gbInformation", QStringLiteral("Information"), this);
    auto* grid = new QGridLayout(box);
    // Mass is 16-bit and Cost 32-bit; every figure box is as wide as the widest figure or class.
    const QStringList widest {QStringLiteral("Capital Ship"), QStringLiteral("Supership"),
        QString::number(std::numeric_limits<std::int16_t>::min()),
        QString::number(std::numeric_limits<std::int32_t>::min())};
    const std::pair<const char*, const char*> figures[] = {{"tbClass", "Class:  "}, {"tbMass", "Mass:  "},
        {"tbCapacity", "Capacity:  "}, {"tbDamage", "Damage:  "}, {"tbBoarders", "Boarders:  "}, {"tbCost", "Cost:  "}};
    std::array<QLineEdit*, 6> shown {};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i] = ui::figureBox(QString::fromLatin1(figures[i].first), box, true);
        shown[i]->setFixedWidth(ui::widthToShow(shown[i], widest));
        const int row = static_cast<int>(i);
        auto* label = new QLabel(QString::fromLatin1(figures[i].second), box);
        label->setBuddy(shown[i]);
        grid->addWidget(label, row, 0);
        grid->addWidget(shown[i], row, 1, Qt::AlignLeft);
    }
    m_tbClass = shown[0];
    m_tbMass = shown[1];
    m_tbCapacity = shown[2];
    m_tbDamage = shown[3];
    m_tbBoarders = shown[4];
    m_tbCost = shown[5];
    grid->setColumnStretch(2, 1);
    return box;
}

QGroupBox* TfrmEditShips::weaponsGroup()
{
    QGroupBox* box = group("gbWeapons", QStringLiteral("Weapons"), this);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    grid->addWidget(columnHeading(QStringLiteral("Weapon"), box), 0, 0);
    grid->addWidget(columnHeading(QStringLiteral("Arc"), box), 0, 1);
    grid->addWidget(columnHeading(QStringLiteral("Amt"), box), 0, 2);
    const QStringList weapons = weaponNames(*m_flavour.rules);
    for (std::size_t k = 0; k < kWeaponLines; ++k) {
        const QString number = QString::number(k + 1);
        const int row = static_cast<int>(k) + 1;
        m_tbWeapon[k] = list(QStringLiteral("tbWeapon") + number, box, weapons);
        m_tbArc[k] = numberBox(QStringLiteral("tbArc") + number, box, nullptr);
        m_tbAmt[k] = numberBox(QStringLiteral("tbAmt") + number, box, nullptr);
        auto clampArcs
            = [this, k] { evaluate([this, k] { ClampArcs(m_sheet, k, *m_flavour.rules, optionalRules()); }); };
        connect(m_tbWeapon[k], &QComboBox::activated, this, clampArcs);
        onLeave(m_tbArc[k], clampArcs);
        onLeave(m_tbAmt[k], [this] { evaluate([this] { calculateMass(); }); });
        // Named for a screen reader after the column heading over them, which they have in place of a caption.
        const QString line = QStringLiteral("Weapon line ") + number;
        m_tbWeapon[k]->setAccessibleName(line + QStringLiteral(", weapon"));
        m_tbArc[k]->setAccessibleName(line + QStringLiteral(", arcs"));
        m_tbAmt[k]->setAccessibleName(line + QStringLiteral(", amount"));
        grid->addWidget(m_tbWeapon[k], row, 0);
        grid->addWidget(m_tbArc[k], row, 1);
        grid->addWidget(m_tbAmt[k], row, 2);
    }
    grid->setRowStretch(static_cast<int>(kWeaponLines) + 1, 1);
    return box;
}

QGroupBox* TfrmEditShips::specialGroup()
{
    QGroupBox* box = group("gbSpecial", QStringLiteral("Special"), this);
    auto* grid = new QGridLayout(box);
    m_tbMinelayers = numberBox(QStringLiteral("tbMinelayers"), box, &ShipDesign::Minelayers);
    onLeave(m_tbMinelayers, [this] { evaluate([this] { calculateMass(); }); });
    auto* label = new QLabel(QStringLiteral("Minelayers:  "), box);
    label->setBuddy(m_tbMinelayers);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_tbMinelayers, 0, 1, Qt::AlignLeft);
    m_cbMinesweeper
        = checkBox(QStringLiteral("cbMinesweeper"), QStringLiteral(" Minesweeper"), box, &ShipDesign::Minesweeper);
    m_cbFTL = checkBox(QStringLiteral("cbFTL"), QStringLiteral(" FTL Drive"), box, &ShipDesign::FTL);
    grid->addWidget(m_cbMinesweeper, 1, 0, 1, 2);
    grid->addWidget(m_cbFTL, 2, 0, 1, 2);
    return box;
}

QGroupBox* TfrmEditShips::fightersGroup()
{
    QGroupBox* box = group("gbFighters", QStringLiteral("Fighters"), this);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    grid->addWidget(columnHeading(QStringLiteral("Type"), box), 0, 0);
    grid->addWidget(columnHeading(QStringLiteral("Hvy"), box), 0, 1);
    grid->addWidget(columnHeading(QStringLiteral("Fast"), box), 0, 2);
    grid->addWidget(columnHeading(QStringLiteral("L/R"), box), 0, 3);
    const QStringList types = entriesOf(kFighterTypeNames);
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        const QString number = QString::number(k + 1);
        const int row = static_cast<int>(k) + 1;
        m_cboFighter[k] = list(QStringLiteral("cboFighter") + number, box, types);
        connect(m_cboFighter[k], &QComboBox::activated, this, [this] { evaluate([this] { calculateMass(); }); });
        m_cbHeavy[k] = checkBox(QStringLiteral("cbHeavy") + number, QString(), box, nullptr);
        m_cbFast[k] = checkBox(QStringLiteral("cbFast") + number, QString(), box, nullptr);
        m_cbLR[k] = checkBox(QStringLiteral("cbLR") + number, QString(), box, nullptr);
        if (!m_flavour.heavyInTabOrder)
            m_cbHeavy[k]->setFocusPolicy(Qt::ClickFocus);
        // The boxes have no caption of their own, only the column headings over them.
        const QString group = QStringLiteral("Fighter group ") + number;
        m_cboFighter[k]->setAccessibleName(group + QStringLiteral(", type"));
        m_cbHeavy[k]->setAccessibleName(group + QStringLiteral(", heavy"));
        m_cbFast[k]->setAccessibleName(group + QStringLiteral(", fast"));
        m_cbLR[k]->setAccessibleName(group + QStringLiteral(", long range"));
        grid->addWidget(m_cboFighter[k], row, 0);
        grid->addWidget(m_cbHeavy[k], row, 1, Qt::AlignHCenter);
        grid->addWidget(m_cbFast[k], row, 2, Qt::AlignHCenter);
        grid->addWidget(m_cbLR[k], row, 3, Qt::AlignHCenter);
    }
    grid->setRowStretch(static_cast<int>(kFighterGroups) + 1, 1);
    return box;
}

QGroupBox* TfrmEditShips::antiFighterGroup()
{
    QGroupBox* box = group("gbAFAM", QStringLiteral("Anti-Fighter"), this);
    auto* grid = new QGridLayout(box);
    m_tbPDAF = numberBox(QStringLiteral("tbPDAF"), box, &ShipDesign::PDAF);
    onLeave(m_tbPDAF, [this] { evaluate([this] { calculateMass(); }); });
    m_tbADAF = numberBox(QStringLiteral("tbADAF"), box, &ShipDesign::ADAF, m_flavour.antiFighterHandlers);
    if (m_flavour.antiFighterHandlers)
        onLeave(m_tbADAF, [this] { evaluate([this] { calculateMass(); }); });
    const std::pair<QString, QLineEdit*> rows[]
        = {{QStringLiteral("PDAFs:  "), m_tbPDAF}, {QStringLiteral("ADAFs:  "), m_tbADAF}};
    for (int row = 0; row < 2; ++row) {
        auto* label = new QLabel(rows[row].first, box);
        label->setBuddy(rows[row].second);
        grid->addWidget(label, row, 0);
        grid->addWidget(rows[row].second, row, 1, Qt::AlignLeft);
    }
    return box;
}

QGroupBox* TfrmEditShips::defensesGroup()
{
    QGroupBox* box = group("gbDefenses", QStringLiteral("Defenses"), this);
    auto* grid = new QGridLayout(box);
    int row = 0;
    auto addNumber = [&](const QString& caption, QLineEdit* number) {
        auto* label = new QLabel(caption, box);
        label->setBuddy(number);
        grid->addWidget(label, row, 0);
        grid->addWidget(number, row, 1, Qt::AlignLeft);
        ++row;
    };
    auto clampScreens = [this] { evaluate([this] { ClampScreens(m_sheet, *m_flavour.rules, optionalRules()); }); };
    m_tbScreens = numberBox(QStringLiteral("tbScreens"), box, &ShipDesign::Screens);
    onLeave(m_tbScreens, clampScreens);
    addNumber(QString::fromLatin1(m_flavour.screensCaption), m_tbScreens);
    if (m_flavour.rules->ExtraArmor) {
        m_tbArmor = numberBox(QStringLiteral("tbArmor"), box, &ShipDesign::Armor);
        // Leaving the armour box limits the screens, as leaving the screens box does.
        onLeave(m_tbArmor, clampScreens);
        addNumber(QStringLiteral("Extra Armor:"), m_tbArmor);
    }
    m_cbReflex = checkBox(QStringLiteral("cbReflex"), QStringLiteral(" Reflex Field"), box, &ShipDesign::ReflexField,
        m_flavour.antiFighterHandlers);
    m_cbCloak = checkBox(QStringLiteral("cbCloak"), QStringLiteral(" Cloak"), box, &ShipDesign::Cloak);
    grid->addWidget(m_cbReflex, row++, 0, 1, 2);
    grid->addWidget(m_cbCloak, row++, 0, 1, 2);
    return box;
}

QLineEdit* TfrmEditShips::numberBox(const QString& name, QWidget* parent, int ShipDesign::*value, bool filtered)
{
    auto* box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(name);
    box->setFixedWidth(ui::widthToShow(box, QStringLiteral("0000")));
    // Every count of a ship record is one byte: three digits hold any of them, and more, typed or pasted,
    // are not taken.
    box->setMaxLength(kCountDigits);
    if (filtered) {
        // Typed keys are filtered one by one; the validator also turns away text pasted or dropped in.
        m_digitsOnly->watch(box);
        box->setValidator(ui::digitsValidator(box));
    }
    if (value)
        m_numbers.push_back({box, value});
    return box;
}

QComboBox* TfrmEditShips::list(const QString& name, QWidget* parent, const QStringList& entries)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(entries);
    if (m_flavour.listsDiscardTyping) {
        // Typed characters neither search the closed list nor its open popup; the arrow keys still pick.
        m_noTyping->watchList(box);
    }
    return box;
}

QCheckBox* TfrmEditShips::checkBox(
    const QString& name, const QString& caption, QWidget* parent, int ShipDesign::*value, bool evaluates)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    if (value)
        m_checks.push_back({box, value});
    if (evaluates)
        connect(box, &QCheckBox::clicked, this, [this] { evaluate([this] { calculateMass(); }); });
    return box;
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

void TfrmEditShips::readDesign()
{
    ShipDesign& d = m_sheet.Design;
    for (const NumberField& field : m_numbers)
        d.*field.value = countIn(field.box);
    for (const ListField& field : m_lists)
        d.*field.value = field.list->currentIndex();
    for (const CheckField& field : m_checks)
        d.*field.value = field.box->isChecked() ? 1 : 0;
    for (std::size_t k = 0; k < kWeaponLines; ++k)
        d.Weapons[k] = {m_tbWeapon[k]->currentIndex(), countIn(m_tbArc[k]), countIn(m_tbAmt[k])};
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        d.Fighters[k] = {m_cboFighter[k]->currentIndex(), m_cbHeavy[k]->isChecked() ? 1 : 0,
            m_cbFast[k]->isChecked() ? 1 : 0, m_cbLR[k]->isChecked() ? 1 : 0};
    }
}

void TfrmEditShips::showDesign(const ShipDesign* before)
{
    const QScopedValueRollback showing(m_showing, true);
    const ShipDesign& d = m_sheet.Design;
    // Every evaluation writes the fire control and the damage control back, and, without the optional
    // rule, the zero armour; other values show only where a rule changed them, so a box left empty stays
    // empty. Without a design to compare with, every control is written.
    auto changed = [before, &d](auto member) { return !before || member(*before) != member(d); };
    const bool armorZeroed = m_flavour.rules->ExtraArmor && !optionalRules().OptExtraArmor;
    for (const NumberField& field : m_numbers) {
        const bool always
            = field.box == m_tbFireControl || field.box == m_tbDamageControl || (field.box == m_tbArmor && armorZeroed);
        if (always || changed([&](const ShipDesign& x) { return x.*field.value; }))
            field.box->setText(QString::number(d.*field.value));
    }
    for (const ListField& field : m_lists) {
        if (changed([&](const ShipDesign& x) { return x.*field.value; }))
            field.list->setCurrentIndex(d.*field.value);
    }
    for (const CheckField& field : m_checks) {
        if (changed([&](const ShipDesign& x) { return x.*field.value; }))
            field.box->setChecked(d.*field.value != 0);
    }
    for (std::size_t k = 0; k < kWeaponLines; ++k) {
        const DesignWeapon& line = d.Weapons[k];
        if (changed([k](const ShipDesign& x) { return x.Weapons[k].Weapon; }))
            m_tbWeapon[k]->setCurrentIndex(line.Weapon);
        if (changed([k](const ShipDesign& x) { return x.Weapons[k].Arcs; }))
            m_tbArc[k]->setText(QString::number(line.Arcs));
        if (changed([k](const ShipDesign& x) { return x.Weapons[k].Amount; }))
            m_tbAmt[k]->setText(QString::number(line.Amount));
    }
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        const DesignFighter& group = d.Fighters[k];
        if (changed([k](const ShipDesign& x) { return x.Fighters[k].FighterType; }))
            m_cboFighter[k]->setCurrentIndex(group.FighterType);
        if (changed([k](const ShipDesign& x) { return x.Fighters[k].Heavy; }))
            m_cbHeavy[k]->setChecked(group.Heavy != 0);
        if (changed([k](const ShipDesign& x) { return x.Fighters[k].Fast; }))
            m_cbFast[k]->setChecked(group.Fast != 0);
        if (changed([k](const ShipDesign& x) { return x.Fighters[k].LongRange; }))
            m_cbLR[k]->setChecked(group.LongRange != 0);
    }
    showFigures();
    showEnables();
}

void TfrmEditShips::showFigures()
{
    const ShipFigures& f = m_sheet.Figures;
    m_tbClass->setText(ui::qText(f.Class));
    m_tbMass->setText(QString::number(f.Mass));
    m_tbCapacity->setText(QString::number(f.Capacity));
    m_tbDamage->setText(QString::number(f.Damage));
    m_tbBoarders->setText(QString::number(f.Boarders));
    m_tbCost->setText(QString::number(f.Cost));
}

void TfrmEditShips::showEnables()
{
    const QScopedValueRollback showing(m_showing, true);
    const ShipEnables& e = m_sheet.Enables;
    m_tbMinelayers->setEnabled(e.Minelayers);
    m_cbMinesweeper->setEnabled(e.Minesweeper);
    m_cbReflex->setEnabled(e.ReflexField);
    m_cbCloak->setEnabled(e.Cloak);
    m_tbScreens->setEnabled(e.Screens);
    m_tbPDAF->setEnabled(e.PDAF);
    m_tbADAF->setEnabled(e.ADAF);
    m_cboECM->setEnabled(e.ECM);
    m_cboSensors->setEnabled(e.Sensors);
    m_tbFireControl->setEnabled(e.FireControl);
    m_tbWeaselRating->setEnabled(e.WeaselRating);
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        m_cboFighter[k]->setEnabled(e.FighterTypes);
        m_cbHeavy[k]->setEnabled(e.Heavy);
        m_cbFast[k]->setEnabled(e.FastAndLongRange);
        m_cbLR[k]->setEnabled(e.FastAndLongRange);
    }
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
    readDesign();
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

bool TfrmEditShips::listShips(bool reopen, bool quietly)
{
    std::vector<std::string> names;
    try {
        if (reopen)
            openFile();
        names = m_file.listNames();
    } catch (const Error& error) {
        // Reported once: until the window is shown again, Save and Delete repeat this report and no
        // activation tries the file again.
        m_file.closeQuietly();
        m_fileFailure = QString::fromStdString(error.message()) + QLatin1Char('.');
        ui::fillNames(m_cboShip, {});
        if (!quietly)
            m_context.messages.report(this, error);
        return false;
    }
    ui::fillNames(m_cboShip, names);
    return true;
}

void TfrmEditShips::openFile()
{
    m_readOnly = records::openForEditing(m_file, m_context.state.ShipFileName) == records::Access::ReadOnly;
    // Once the file's name is the title (on show, or for some editors on activation), it says whether the
    // file is read-only.
    if (windowTitle() != QString::fromLatin1(m_flavour.designedTitle))
        setWindowTitle(ui::editorTitle(m_context.state.ShipFileName, m_readOnly));
}

bool TfrmEditShips::fileStillAtItsName()
{
    return ui::fileStillAtItsName(
        m_file, m_context.messages, this, [this] { return followChangedFile(); }, m_fileLostUnderWrite);
}

bool TfrmEditShips::reopenKeepingName()
{
    return ui::relistKeepingText(m_cboShip, [this] { return listShips(true, true); });
}

bool TfrmEditShips::followChangedFile()
{
    return ui::followChangedFile(m_file, {m_cboShip, m_currentShip, m_loaded, *m_storedDesign}, m_context.messages,
        this, [this] { return reopenKeepingName(); });
}

void TfrmEditShips::showFirstShip()
{
    // The first class is loaded as picking it loads it, so that the name shown is the design's own.
    if (m_cboShip->count() > 0) {
        {
            const QSignalBlocker blocker(m_cboShip);
            m_cboShip->setCurrentIndex(0);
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
    const QSignalBlocker blocker(m_cboShip);
    m_cboShip->setCurrentIndex(-1);
    m_cboShip->setEditText(QString());
}

bool TfrmEditShips::fileUsable()
{
    if (!m_fileFailure)
        return true;
    if (m_fileLostUnderWrite && followChangedFile()) {
        m_fileFailure.reset();
        m_fileLostUnderWrite = false;
        return true;
    }
    m_context.messages.error(this, *m_fileFailure);
    return false;
}

bool TfrmEditShips::fileWritable()
{
    if (!fileUsable())
        return false;
    if (m_readOnly) {
        m_context.messages.report(this, records::FileError(records::FileErrorCause::AccessDenied));
        return false;
    }
    return true;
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
        m_file.closeQuietly();
}

void TfrmEditShips::closeEvent(QCloseEvent* event)
{
    if (!settleUnsavedWork()) {
        event->ignore();
        return;
    }
    if (m_flavour.closingClosesFile && m_file.isOpen())
        ui::guarded(m_context.messages, this, [this] { m_file.close(); });
    QWidget::closeEvent(event);
}

void TfrmEditShips::windowShow()
{
    m_storedDesign->forget();
    if (!m_flavour.titleOnActivation)
        setWindowTitle(ui::editorTitle(m_context.state.ShipFileName, false));
    m_shown = true;
    m_awayFromProgram = false;
    m_fileFailure.reset(); // a fresh show tries the file again
    m_fileLostUnderWrite = false;
    listShips(true);
    reset();
    showFirstShip();
}

void TfrmEditShips::windowActivate()
{
    if (m_flavour.titleOnActivation)
        setWindowTitle(ui::editorTitle(m_context.state.ShipFileName, m_readOnly));
    // The activation that follows Show finds the file open and listed, and so does the return from
    // another application.
    const bool returning = std::exchange(m_awayFromProgram, false);
    if ((std::exchange(m_shown, false) || returning) && m_file.isOpen())
        return;
    if (m_fileFailure)
        return;
    // The design, the ship box's text and the current ship stay as they are.
    const QString text = m_cboShip->currentText();
    listShips(true);
    const QSignalBlocker blocker(m_cboShip);
    m_cboShip->setEditText(text);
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
    m_file.closeQuietly();
}

void TfrmEditShips::cboShipPick(int index)
{
    if (index < 0 || m_fileFailure || !settleBeforePick(index))
        return;
    const auto position = static_cast<std::uint32_t>(index) + 1;
    // Until the ship is read no position is current: after a failed read Save writes neither the ship
    // picked, whose design is not on screen, nor the one before it, whose name is no longer in the box.
    m_currentShip.reset();
    m_loaded.reset();
    ui::guarded(m_context.messages, this, [&] {
        m_record = m_file.read(position);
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
    ui::takeFocus(m_pbAdd);
    // A new design in place of a class shown discards it, once the player has settled its changes. A design
    // worked on while no class was current (a new file, after a Delete) is nobody's but the new class's: it
    // is kept as the class's start, as Save could not store it before.
    bool reset = m_flavour.addResets;
    if (reset && m_currentShip && !settleUnsavedWork())
        return;
    if (reset && !m_currentShip && m_storedDesign->changed())
        reset = false;
    const bool keepsChanges = m_flavour.addResets && !reset;
    m_currentShip = m_file.count() + 1;
    m_loaded.reset();
    if (reset)
        this->reset();
    // The focus goes to the ship box before the button is disabled, so that it does not pass through the
    // boxes after the button on its way.
    m_cboShip->setFocus(Qt::OtherFocusReason);
    m_cboShip->lineEdit()->selectAll(); // the previous name, for the user to type over
    m_pbAdd->setEnabled(false);
    // The class begun, as it starts; a design kept stays a change to ask about before it is lost.
    if (!keepsChanges)
        m_storedDesign->markStored();
}

void TfrmEditShips::pbSaveClick()
{
    ui::takeFocus(m_pbSave);
    if (!fileWritable() || !fileStillAtItsName())
        return;
    const auto shipCount = m_file.count();
    // A position beyond the one after the last ship would leave records unwritten before it.
    if (!m_currentShip || *m_currentShip > shipCount + 1) {
        m_currentShip.reset();
        m_context.messages.error(this, QStringLiteral("No ship selected."));
        return;
    }
    readDesign(); // as the controls stand: the figures shown are the ones checked and stored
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
    m_pbAdd->setEnabled(true);
    const QString name = m_cboShip->currentText();
    const bool saved = ui::guarded(m_context.messages, this, [&] {
        storeSheet(m_record, name.toStdString(), m_sheet, *m_flavour.rules);
        try {
            const ui::BusyCursor busy; // the folder's lock may be held by another program a while
            m_loaded = m_file.save(position, m_record, m_loaded);
        } catch (const records::FileChanged&) {
            // Found again before the report: its box takes the activation, and the design must be where
            // the next Save looks for it.
            followChangedFile();
            throw;
        }
    });
    ui::noticeUnlockedWrite(m_file, m_context.messages, this);
    if (!saved)
        return;
    // A new class joins the list once it is in the file.
    if (position > shipCount) {
        const QSignalBlocker blocker(m_cboShip);
        m_cboShip->addItem(name);
        m_cboShip->setEditText(name);
    }
    m_storedDesign->markStored();
    m_context.messages.information(this, QStringLiteral("Record saved."));
}

void TfrmEditShips::pbDeleteClick()
{
    ui::takeFocus(m_pbDelete);
    if (!fileWritable() || !fileStillAtItsName())
        return;
    const auto shipCount = m_file.count();
    // A class begun but not yet saved is not in the file: there is nothing to delete.
    if (!m_currentShip || *m_currentShip > shipCount || !m_loaded) {
        m_context.messages.error(this, QStringLiteral("No ship selected."));
        return;
    }
    const bool deleted = ui::guarded(m_context.messages, this, [this] {
        try {
            const ui::BusyCursor busy;
            m_file.remove(*m_currentShip, *m_loaded);
        } catch (const records::FileChanged&) {
            followChangedFile(); // what the file holds now is shown before the report
            throw;
        }
    });
    ui::noticeUnlockedWrite(m_file, m_context.messages, this);
    if (!deleted) {
        // A file that could not be reopened after its rebuild has lost the ship all the same.
        if (!m_file.isOpen()) {
            m_currentShip.reset();
            m_loaded.reset();
        }
        return;
    }
    m_currentShip.reset();
    m_loaded.reset();
    if (!listShips(false))
        return;
    m_context.messages.information(this, QStringLiteral("Record deleted."));
    reset();
    clearShipBox(); // no class is current, and no name stands over the new design
    m_storedDesign->markStored(); // the new design as it starts, to tell whether the player works on it
    m_pbAdd->setEnabled(true); // a new class may be begun again
}

void TfrmEditShips::pbPrintClick()
{
    ui::takeFocus(m_pbPrint);
    // The window's image at its on-screen size, named after the class in the ship box.
    ui::ImagePage page(ui::imageForPrinting(this), m_cboShip->currentText(), QStringLiteral("Ship class"));
    m_context.printer.print(this, page);
}

void TfrmEditShips::pbDoneClick()
{
    ui::takeFocus(m_pbDone);
    if (!settleUnsavedWork())
        return;
    {
        const QSignalBlocker blocker(m_cboShip);
        m_cboShip->clear();
    }
    // Where closing the window leaves the file alone, Done closes it, and a failure to close it keeps the
    // window open.
    if (!m_flavour.closingClosesFile && m_file.isOpen()
        && !ui::guarded(m_context.messages, this, [this] { m_file.close(); }))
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
            m_currentShip = m_file.count() + 1;
            m_loaded.reset();
        }
        pbSaveClick();
    });
}

bool TfrmEditShips::takeBackFile()
{
    if (m_file.isOpen() || m_fileFailure)
        return m_file.isOpen();
    const QString text = m_cboShip->currentText();
    if (!listShips(true))
        return false;
    const QSignalBlocker blocker(m_cboShip);
    m_cboShip->setEditText(text);
    return true;
}

bool TfrmEditShips::settleBeforePick(int index)
{
    // The question's box takes the activation, and with it the file (see windowDeactivate): the ship picked
    // is read from the file taken back.
    const std::uint32_t position = m_currentShip.value_or(m_file.count() + 1);
    return m_storedDesign->settleBeforePick(position, index, [this] { return settleUnsavedWork() && takeBackFile(); });
}

} // namespace zenthar::ships
