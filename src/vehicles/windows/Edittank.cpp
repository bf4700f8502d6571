#include "vehicles/windows/Edittank.h"

#include "records/Error.h"
#include "records/OpenForEditing.h"
#include "ui/Accessibility.h"
#include "ui/BusyCursor.h"
#include "ui/Controls.h"
#include "ui/FileGuard.h"
#include "ui/Focus.h"
#include "ui/Labels.h"
#include "ui/Lists.h"
#include "ui/MessageSink.h"
#include "ui/ReadableColours.h"
#include "ui/Sizing.h"
#include "ui/Titles.h"
#include "ui/Typing.h"
#include "vehicles/VehicleRecordConversion.h"
#include "vehicles/windows/Tk2card.h"

#include <algorithm>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QValidator>
#include <QVBoxLayout>
#include <utility>

namespace zenthar::vehicles {

namespace {

constexpr int kNameWidth = static_cast<int>(kVehicleNameLength);

QStringList weaponEntries()
{
    QStringList entries;
    for (const WeaponSpec& weapon : kWeapons)
        entries << ui::qText(weapon.Name);
    return entries;
}

QStringList mobilityEntries()
{
    QStringList entries;
    for (const MobilitySpec& mobility : kMobility)
        entries << ui::qText(mobility.Name);
    return entries;
}

QStringList missileEntries()
{
    QStringList entries;
    for (const MissileSpec& missile : kMissiles)
        entries << ui::qText(missile.Name);
    return entries;
}

QStringList fireControlEntries()
{
    QStringList entries;
    for (const FireControlSpec& level : kFireControl)
        entries << ui::qText(level.Name);
    return entries;
}

void embolden(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

QLabel* rightLabel(const QString& caption, QWidget* parent, QWidget* control)
{
    QLabel* label = ui::boldLabel(caption, parent, Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(control);
    return label;
}

QLabel* columnHeading(const QString& caption, QWidget* parent)
{
    return ui::styledLabel(
        caption, {.bold = true, .underline = true, .alignment = Qt::AlignLeft | Qt::AlignBottom}, parent);
}

// A box with its title in bold, drawn in `title` (the style's text colour without one). The controls go
// into the returned box's `inside`, which keeps the window's plain font and text colour.
QGroupBox* titledBox(
    const char* name, const QString& caption, QWidget* parent, std::optional<QColor> title, QWidget*& inside)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    const QColor text = parent->palette().color(QPalette::WindowText);
    embolden(box);
    if (title)
        ui::setDesignedTextColour(box, QPalette::WindowText, *title);
    inside = new QWidget(box);
    QFont plain = inside->font();
    plain.setBold(false);
    inside->setFont(plain);
    QPalette palette = inside->palette();
    palette.setColor(QPalette::WindowText, text);
    inside->setPalette(palette);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inside);
    return box;
}

// Chooses the radio button `id` of `group`, or none for an id that names no button.
void choose(QButtonGroup* group, int id)
{
    if (QAbstractButton* button = group->button(id)) {
        button->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

// What a number box holds: digits, or the "-1" that the armour limit gives a boat of size 1. A box that
// shows it may be edited down to "-" on the way to a number, but no other sign or letter gets in.
class NumberTextValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        if (std::all_of(input.cbegin(), input.cend(), ui::isAsciiDigit) || input == QLatin1String("-1"))
            return Acceptable;
        return input == QLatin1String("-") ? Intermediate : Invalid;
    }
};

} // namespace

TfrmEditTank::TfrmEditTank(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_file(context.fileSystem)
    , m_digitsOnly(new ui::TypingFilter(ui::kNumberBoxTyping, this))
    , m_noTyping(new ui::TypingFilter(ui::kFixedListTyping, this))
{
    setObjectName(QStringLiteral("frmEditTank"));
    setWindowTitle(QStringLiteral("Edit Vehicles"));

    // Built in the order the Tab key visits them. The Information box is never reached by Tab.
    QGroupBox* hull = hullGroup();
    QGroupBox* directFire = directFireGroup();
    QGroupBox* indirectFire = indirectFireGroup();
    QGroupBox* missiles = missilesGroup();
    QGroupBox* defense = defenseGroup();
    QGroupBox* capabilities = capabilitiesGroup();
    QGroupBox* information = informationGroup();
    m_pbSave = ui::pushButton(QStringLiteral("&Save"), "pbSave", this, this, &TfrmEditTank::pbSaveClick);
    m_pbDelete = ui::pushButton(QStringLiteral("&Delete"), "pbDelete", this, this, &TfrmEditTank::pbDeleteClick);
    m_pbPrint = ui::pushButton(QStringLiteral("&Print"), "pbPrint", this, this, &TfrmEditTank::pbPrintClick);
    m_pbDone = ui::pushButton(QStringLiteral("Do&ne"), "pbDone", this, this, &TfrmEditTank::pbDoneClick);
    // Beside "&Print", last in the Tab order: every design's card, several to a page.
    m_pbPrintCards = ui::pushButton(
        QStringLiteral("Print &Cards..."), "pbPrintCards", this, this, &TfrmEditTank::pbPrintCardsClick);

    // Hull over Direct Fire over Indirect Fire on the left; Missiles over Defensive Systems in the middle;
    // Capabilities over Information on the right, and the buttons under them.
    auto* left = new QVBoxLayout;
    for (QGroupBox* box : {hull, directFire, indirectFire})
        left->addWidget(box);
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(missiles);
    middle->addWidget(defense);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(capabilities);
    right->addWidget(information);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {m_pbSave, m_pbDelete, m_pbPrint, m_pbPrintCards, m_pbDone}) {
        embolden(button);
        buttons->addWidget(button);
    }

    auto* grid = new QGridLayout(this);
    grid->addLayout(left, 0, 0, 2, 1);
    grid->addLayout(middle, 0, 1);
    grid->addLayout(right, 0, 2);
    grid->addLayout(buttons, 1, 1, 1, 2, Qt::AlignBottom);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(3, 1);

    for (QPushButton* button : {m_pbAdd, m_pbSave, m_pbDelete, m_pbPrint, m_pbDone, m_pbPrintCards})
        button->installEventFilter(this);

    reset();
    m_storedDesign = std::make_unique<ui::ShownDesign>(this, m_cboSystem);
    ui::resizeToAtLeast(this, {603, 480});
}

QGroupBox* TfrmEditTank::hullGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box = titledBox("gbHull", QStringLiteral("Hull Systems"), this, QColor(Qt::blue), inside);
    auto* grid = new QGridLayout(inside);

    // The name in the blue bold of the box's title. A vehicle file may list 65,535 designs.
    m_cboSystem = ui::nameBox(QStringLiteral("cboSystem"), inside, kNameWidth);
    embolden(m_cboSystem);
    ui::setDesignedTextColour(m_cboSystem, QPalette::Text, Qt::blue);
    connect(m_cboSystem, &QComboBox::activated, this, &TfrmEditTank::cboSystemPick);
    ui::nameForScreenReader(m_cboSystem, QStringLiteral("System"));
    grid->addWidget(rightLabel(QStringLiteral("System:  "), inside, m_cboSystem), 0, 0);
    grid->addWidget(m_cboSystem, 0, 1, 1, 3);

    QLineEdit* size = numberBox("tbSize", inside, &VehicleDesign::Size, kSizeDigits);
    evaluateOnLeave(size, VehicleEvent::SizeLeft);
    grid->addWidget(rightLabel(QStringLiteral("Size:  "), inside, size), 1, 0);
    grid->addWidget(size, 1, 1, Qt::AlignLeft);
    QLineEdit* armor = numberBox("tbArmor", inside, &VehicleDesign::Armor, kArmorDigits);
    evaluateOnLeave(armor, VehicleEvent::ArmourLeft);
    grid->addWidget(rightLabel(QStringLiteral("Armor:  "), inside, armor), 2, 0);
    grid->addWidget(armor, 2, 1, Qt::AlignLeft);

    QGroupBox* special = radioGroup("gbArmor", QStringLiteral("Special Armor"), inside,
        ui::entriesOf(kSpecialArmorNames), &VehicleDesign::SpecialArmor);
    connect(
        m_radios.back().group, &QButtonGroup::idClicked, this, [this] { evaluate(VehicleEvent::SpecialArmourChosen); });
    evaluateOnLeave(special, VehicleEvent::ArmourLeft);
    grid->addWidget(special, 1, 2, 2, 1);

    m_pbAdd = ui::pushButton(QStringLiteral("&Add"), "pbAdd", inside, this, &TfrmEditTank::pbAddClick);
    embolden(m_pbAdd);
    // A square button beside the special armour.
    const int side = m_pbAdd->sizeHint().width();
    m_pbAdd->setFixedSize(side, side);
    grid->addWidget(m_pbAdd, 1, 3, 2, 1, Qt::AlignCenter);

    QComboBox* plant = systemList("cboPlant", inside, ui::entriesOf(kPowerPlantNames), &VehicleDesign::PowerPlant);
    QComboBox* mobility = systemList("cboMobility", inside, mobilityEntries(), &VehicleDesign::Mobility);
    for (QComboBox* chosen : {plant, mobility})
        connect(chosen, &QComboBox::activated, this, [this] { evaluate(VehicleEvent::PowerPlantOrMobilityChosen); });
    skipRefusedEntries(
        mobility, VehicleEvent::PowerPlantOrMobilityChosen, [](VehicleDesign& d) -> int& { return d.Mobility; });
    grid->addWidget(rightLabel(QStringLiteral("Power Plant:  "), inside, plant), 3, 0, 1, 2);
    grid->addWidget(plant, 3, 2, 1, 2);
    grid->addWidget(rightLabel(QStringLiteral("Mobility Type:  "), inside, mobility), 4, 0, 1, 2);
    grid->addWidget(mobility, 4, 2, 1, 2);
    grid->setRowStretch(5, 1);
    return box;
}

QGroupBox* TfrmEditTank::directFireGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box = titledBox("gbDirectFire", QStringLiteral("Direct Fire Systems"), this, QColor(Qt::blue), inside);
    auto* grid = new QGridLayout(inside);
    grid->setVerticalSpacing(3);
    grid->addWidget(columnHeading(QStringLiteral("Weapon"), inside), 0, 0);
    grid->addWidget(columnHeading(QStringLiteral("Mount"), inside), 0, 1);
    const QStringList weapons = weaponEntries();
    const QStringList mounts = ui::entriesOf(kMountNames);
    for (std::size_t k = 0; k < kWeaponSlots; ++k) {
        const QString number = QString::number(k + 1);
        const int row = static_cast<int>(k) + 1;
        m_cboWeapons[k] = list(QStringLiteral("cboWeapons") + number, inside, weapons);
        m_cboMount[k] = list(QStringLiteral("cboMount") + number, inside, mounts);
        for (QComboBox* chosen : {m_cboWeapons[k], m_cboMount[k]})
            connect(chosen, &QComboBox::activated, this, [this] { evaluate(VehicleEvent::OtherInputChanged); });
        skipRefusedEntries(m_cboWeapons[k], VehicleEvent::OtherInputChanged,
            [k](VehicleDesign& d) -> int& { return d.Weapons[k].Weapon; });
        skipRefusedEntries(m_cboMount[k], VehicleEvent::OtherInputChanged,
            [k](VehicleDesign& d) -> int& { return d.Weapons[k].Mount; });
        m_cboWeapons[k]->setAccessibleName(QStringLiteral("Weapon line ") + number + QStringLiteral(", weapon"));
        m_cboMount[k]->setAccessibleName(QStringLiteral("Weapon line ") + number + QStringLiteral(", mount"));
        grid->addWidget(m_cboWeapons[k], row, 0);
        grid->addWidget(m_cboMount[k], row, 1);
    }

    QGroupBox* fireControl = radioGroup(
        "gbFireControl", QStringLiteral("Fire Control"), inside, fireControlEntries(), &VehicleDesign::FireControl);
    connect(
        m_radios.back().group, &QButtonGroup::idClicked, this, [this] { evaluate(VehicleEvent::OtherInputChanged); });
    grid->addWidget(fireControl, 0, 2, 4, 1, Qt::AlignTop);

    m_tbAPSW = numberBox("tbAPSW", inside, &VehicleDesign::APSW, kAPSWDigits);
    evaluateOnLeave(m_tbAPSW, VehicleEvent::OtherInputChanged);
    auto* apsw = new QHBoxLayout;
    apsw->addStretch(1);
    apsw->addWidget(rightLabel(QStringLiteral("APSWs:"), inside, m_tbAPSW));
    apsw->addWidget(m_tbAPSW);
    grid->addLayout(apsw, 5, 2);
    grid->setRowStretch(6, 1);
    return box;
}

QGroupBox* TfrmEditTank::indirectFireGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box
        = titledBox("gbIndirectFire", QStringLiteral("Indirect Fire Systems"), this, QColor(Qt::blue), inside);
    auto* grid = new QGridLayout(inside);
    QComboBox* artillery = systemList("cboArty", inside, ui::entriesOf(kArtilleryNames), &VehicleDesign::Artillery);
    QComboBox* radar = systemList("cboRadar", inside, ui::entriesOf(kSystemLevelNames), &VehicleDesign::Radar);
    QLineEdit* pods = numberBox("tbDFO", inside, &VehicleDesign::DFOPods, kDFOPodsDigits);
    evaluateOnLeave(pods, VehicleEvent::OtherInputChanged);
    const std::pair<QString, QWidget*> rows[] = {{QStringLiteral("Artillery Type:  "), artillery},
        {QStringLiteral("Counter-Battery Radar:  "), radar}, {QStringLiteral("Aircraft DFO Pods:  "), pods}};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(rightLabel(rows[row].first, inside, rows[row].second), row, 0);
        grid->addWidget(rows[row].second, row, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(2, 1);
    return box;
}

QGroupBox* TfrmEditTank::missilesGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box = titledBox("gbMissiles", QStringLiteral("Missile Systems"), this, QColor(Qt::blue), inside);
    auto* grid = new QGridLayout(inside);
    grid->addWidget(columnHeading(QStringLiteral("System"), inside), 0, 0);
    grid->addWidget(columnHeading(QStringLiteral("Guidance"), inside), 0, 1);
    const QStringList missiles = missileEntries();
    const QStringList guidance = ui::entriesOf(kGuidanceNames);
    for (std::size_t k = 0; k < kMissileSlots; ++k) {
        const QString number = QString::number(k + 1);
        const int row = static_cast<int>(k) + 1;
        m_cboMissile[k] = list(QStringLiteral("cboMissile") + number, inside, missiles);
        m_cboGuidance[k] = list(QStringLiteral("cboGuidance") + number, inside, guidance);
        for (QComboBox* chosen : {m_cboMissile[k], m_cboGuidance[k]})
            connect(chosen, &QComboBox::activated, this, [this] { evaluate(VehicleEvent::OtherInputChanged); });
        // Named after the column headings over them, which they have in place of a caption.
        m_cboMissile[k]->setAccessibleName(QStringLiteral("Missile line ") + number + QStringLiteral(", system"));
        m_cboGuidance[k]->setAccessibleName(QStringLiteral("Missile line ") + number + QStringLiteral(", guidance"));
        grid->addWidget(m_cboMissile[k], row, 0);
        grid->addWidget(m_cboGuidance[k], row, 1);
    }
    grid->setRowStretch(static_cast<int>(kMissileSlots) + 1, 1);
    return box;
}

QGroupBox* TfrmEditTank::defenseGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box = titledBox("gbDefense", QStringLiteral("Defensive Systems"), this, QColor(Qt::blue), inside);
    auto* grid = new QGridLayout(inside);
    const QStringList levels = ui::entriesOf(kSystemLevelNames);
    QComboBox* area = systemList("cboADS", inside, levels, &VehicleDesign::ADS);
    QComboBox* point = systemList("cboPDS", inside, levels, &VehicleDesign::PDS);
    QComboBox* ecm = systemList("cboECM", inside, levels, &VehicleDesign::ECM);
    QLineEdit* stealth = numberBox("tbStealth", inside, &VehicleDesign::Stealth, kStealthDigits);
    evaluateOnLeave(stealth, VehicleEvent::OtherInputChanged);
    const std::pair<QString, QWidget*> rows[]
        = {{QStringLiteral("Area Defense:  "), area}, {QStringLiteral("Point Defense:  "), point},
            {QStringLiteral("ECM:  "), ecm}, {QStringLiteral("Stealth:  "), stealth}};
    int row = 0;
    for (const auto& [caption, control] : rows) {
        grid->addWidget(rightLabel(caption, inside, control), row, 0);
        grid->addWidget(control, row++, 1, Qt::AlignLeft);
    }
    grid->addWidget(checkBox("cbAPFC", QStringLiteral(" APFC"), inside, &VehicleDesign::APFC), row++, 0, 1, 2);
    grid->addWidget(
        checkBox("cbLAD", QStringLiteral(" Local Air Defense"), inside, &VehicleDesign::LAD), row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    return box;
}

QGroupBox* TfrmEditTank::capabilitiesGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box = titledBox("gbCapabilities", QStringLiteral("Capabilities"), this, QColor(Qt::blue), inside);
    auto* column = new QVBoxLayout(inside);
    column->setSpacing(2);
    const struct
    {
        const char* name;
        const char* caption;
        bool VehicleDesign::*value;
    } ticks[] = {
        {"cbFO", "Artillery Observer", &VehicleDesign::ArtilleryObserver},
        {"cbGenEngr", "General Engineering", &VehicleDesign::GeneralEngineering},
        {"cbRepair", "Repair and Recovery", &VehicleDesign::RepairRecovery},
        {"cbSmCgo", "Cargo Load, Small", &VehicleDesign::CargoSmall},
        {"cbLgCgo", "Cargo Load, Large", &VehicleDesign::CargoLarge},
        {"cbCommand", "Command Capability", &VehicleDesign::Command},
        {"cbAmphibious", "Amphibious", &VehicleDesign::Amphibious},
        {"cbMedevac", "MedEvac", &VehicleDesign::MedEvac},
        {"cbMinelayer", "Minelayer", &VehicleDesign::Minelayer},
        {"cbBridge", "Bridge", &VehicleDesign::Bridge},
        {"cbBackups", "Backups", &VehicleDesign::Backups},
    };
    for (const auto& tick : ticks)
        column->addWidget(checkBox(tick.name, QString::fromLatin1(tick.caption), inside, tick.value));
    column->addStretch(1);
    return box;
}

QGroupBox* TfrmEditTank::informationGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box = titledBox("gbInfo", QStringLiteral("Information"), this, std::nullopt, inside);
    auto* grid = new QGridLayout(inside);
    grid->setVerticalSpacing(2);
    const std::pair<const char*, const char*> figures[]
        = {{"tbVSP", "Vehicle Size Points:  "}, {"tbBVP", "Basic Vehicle Points:  "},
            {"tbTVP", "Total Vehicle Points:  "}, {"tbSpeed", "Speed:  "}, {"tbCapacity", "Unused Capacity:  "},
            {"tbTgtSignature", "Target Signature:  "}, {"tbEffSignature", "Effective Signature:  "},
            {"tbAtkDie", "Attacking Die:  "}, {"tbDefDie", "Defending Die:  "}};
    // As wide as the widest figure a design of the sizes the rules serve gives, or a dice text.
    const QStringList widest {QStringLiteral("-999999"), QStringLiteral("D12")};
    std::array<QLineEdit*, 9> shown {};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i] = ui::figureBox(QString::fromLatin1(figures[i].first), inside, true);
        shown[i]->setText(QStringLiteral("0"));
        shown[i]->setFixedWidth(ui::widthToShow(shown[i], widest));
        const int row = static_cast<int>(i);
        grid->addWidget(rightLabel(QString::fromLatin1(figures[i].second), inside, shown[i]), row, 0);
        grid->addWidget(shown[i], row, 1);
    }
    m_tbVSP = shown[0];
    m_tbBVP = shown[1];
    m_tbTVP = shown[2];
    m_tbSpeed = shown[3];
    m_tbCapacity = shown[4];
    m_tbTgtSignature = shown[5];
    m_tbEffSignature = shown[6];
    m_tbAtkDie = shown[7];
    m_tbDefDie = shown[8];
    return box;
}

QLineEdit* TfrmEditTank::numberBox(
    const char* name, QWidget* parent, std::string VehicleDesign::*value, int digits)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(digits);
    box->setFixedWidth(ui::widthToShow(box, QStringLiteral("000"))); // a longer number scrolls in its box
    // A longer text loaded from the file is shown whole (showDesign makes room for it); as the player edits
    // it, the room shrinks back to the digits the box takes.
    // (A new limit resets the box's undo history: set it only when it changes.)
    connect(box, &QLineEdit::textEdited, box, [box, digits] {
        const int limit = std::max(digits, static_cast<int>(box->text().size()));
        if (box->maxLength() != limit)
            box->setMaxLength(limit);
    });
    // Typed keys are filtered one by one; the validator also turns away text pasted or dropped in.
    m_digitsOnly->watch(box);
    box->setValidator(new NumberTextValidator(box));
    m_texts.push_back({box, value, digits});
    return box;
}

QComboBox* TfrmEditTank::list(const QString& name, QWidget* parent, const QStringList& entries)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(entries);
    m_noTyping->watchList(box);
    return box;
}

void TfrmEditTank::skipRefusedEntries(
    QComboBox* list, VehicleEvent event, std::function<int&(VehicleDesign&)> field)
{
    // An entry is refused when the limits that choosing it applies would reset it at once.
    ui::stepOverRefused(list, [this, event, field = std::move(field)](int entry) {
        VehicleDesign trial = readDesign();
        field(trial) = entry;
        try {
            ApplyLimitsFor(event, trial);
        } catch (const Error&) {
            return true; // a number that cannot be read: the choice itself reports it
        }
        return field(trial) == entry;
    });
}

QComboBox* TfrmEditTank::systemList(
    const char* name, QWidget* parent, const QStringList& entries, int VehicleDesign::*value)
{
    QComboBox* box = list(QString::fromLatin1(name), parent, entries);
    m_lists.push_back({box, value});
    // The power plant and the mobility have limits of their own.
    if (value != &VehicleDesign::PowerPlant && value != &VehicleDesign::Mobility)
        connect(box, &QComboBox::activated, this, [this] { evaluate(VehicleEvent::OtherInputChanged); });
    return box;
}

QGroupBox* TfrmEditTank::radioGroup(
    const char* name, const QString& caption, QWidget* parent, const QStringList& entries, int VehicleDesign::*value)
{
    // Title and buttons in black bold.
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    embolden(box);
    auto* buttons = new QButtonGroup(box);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(0);
    for (int id = 0; id < entries.size(); ++id) {
        auto* button = new QRadioButton(entries[id], box);
        buttons->addButton(button, id);
        column->addWidget(button);
    }
    m_radios.push_back({buttons, value});
    return box;
}

QCheckBox* TfrmEditTank::checkBox(const char* name, const QString& caption, QWidget* parent, bool VehicleDesign::*value)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    embolden(box);
    m_ticks.push_back({box, value});
    connect(box, &QCheckBox::clicked, this, [this] { evaluate(VehicleEvent::OtherInputChanged); });
    return box;
}

QString TfrmEditTank::vehicleName() const
{
    return m_cboSystem->currentText();
}

VehicleDesign TfrmEditTank::shownDesign() const
{
    return readDesign();
}

VehicleDesign TfrmEditTank::readDesign() const
{
    VehicleDesign d;
    for (const TextField& field : m_texts)
        d.*field.value = field.box->text().toStdString();
    for (const ListField& field : m_lists)
        d.*field.value = field.list->currentIndex();
    for (const RadioField& field : m_radios)
        d.*field.value = field.group->checkedId();
    for (const TickField& field : m_ticks)
        d.*field.value = field.box->isChecked();
    for (std::size_t k = 0; k < kWeaponSlots; ++k)
        d.Weapons[k] = {m_cboWeapons[k]->currentIndex(), m_cboMount[k]->currentIndex()};
    for (std::size_t k = 0; k < kMissileSlots; ++k)
        d.Missiles[k] = {m_cboMissile[k]->currentIndex(), m_cboGuidance[k]->currentIndex()};
    return d;
}

void TfrmEditTank::showDesign(const VehicleDesign& d, const VehicleDesign* before)
{
    const QScopedValueRollback showing(m_showing, true);
    // Only the values a limit changed are written, so that a box keeps its text and cursor otherwise.
    auto changed = [before, &d](auto member) { return !before || member(*before) != member(d); };
    for (const TextField& field : m_texts) {
        if (changed([&](const VehicleDesign& x) { return x.*field.value; })) {
            const QString text = QString::fromStdString(d.*field.value);
            field.box->setMaxLength(std::max(field.digits, static_cast<int>(text.size())));
            field.box->setText(text);
        }
    }
    for (const ListField& field : m_lists) {
        if (changed([&](const VehicleDesign& x) { return x.*field.value; }))
            field.list->setCurrentIndex(d.*field.value);
    }
    for (const RadioField& field : m_radios) {
        if (changed([&](const VehicleDesign& x) { return x.*field.value; }))
            choose(field.group, d.*field.value);
    }
    for (const TickField& field : m_ticks) {
        if (changed([&](const VehicleDesign& x) { return x.*field.value; }))
            field.box->setChecked(d.*field.value);
    }
    for (std::size_t k = 0; k < kWeaponSlots; ++k) {
        if (changed([k](const VehicleDesign& x) { return x.Weapons[k].Weapon; }))
            m_cboWeapons[k]->setCurrentIndex(d.Weapons[k].Weapon);
        if (changed([k](const VehicleDesign& x) { return x.Weapons[k].Mount; }))
            m_cboMount[k]->setCurrentIndex(d.Weapons[k].Mount);
    }
    for (std::size_t k = 0; k < kMissileSlots; ++k) {
        if (changed([k](const VehicleDesign& x) { return x.Missiles[k].Missile; }))
            m_cboMissile[k]->setCurrentIndex(d.Missiles[k].Missile);
        if (changed([k](const VehicleDesign& x) { return x.Missiles[k].Guidance; }))
            m_cboGuidance[k]->setCurrentIndex(d.Missiles[k].Guidance);
    }
}

void TfrmEditTank::showFigures(const FiguresWritten& written)
{
    const TVehicleStats& s = m_stats;
    const std::pair<QLineEdit*, QString> figures[] = {
        {m_tbVSP, QString::number(s.SizePoints)},
        {m_tbBVP, QString::number(s.BasicPoints.whole())},
        {m_tbTVP, QString::number(s.TotalPoints.whole())},
        {m_tbSpeed, ui::qText(s.Speed)},
        {m_tbCapacity, QString::number(s.UnusedCapacity)},
        {m_tbTgtSignature, QString::number(s.TargetSignature)},
        {m_tbEffSignature, QString::number(s.EffectiveSignature)},
        {m_tbAtkDie, ui::qText(s.AttackingDie)},
        {m_tbDefDie, ui::qText(s.DefendingDie)},
    };
    static_assert(std::size(figures) == kStatsFigures);
    for (std::size_t i = 0; i < kStatsFigures; ++i) {
        if (written[i])
            figures[i].first->setText(figures[i].second);
    }
}

bool TfrmEditTank::evaluate(std::optional<VehicleEvent> event)
{
    // Values the window writes itself start no evaluation, and neither does a focus change while the report
    // of a failed one is up.
    if (m_showing || m_evaluating)
        return true;
    const QScopedValueRollback evaluating(m_evaluating, true);
    VehicleDesign design = readDesign();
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
    showFigures(written);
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

bool TfrmEditTank::listVehicles(bool reopen, bool quietly)
{
    std::vector<std::string> names;
    try {
        if (reopen)
            openFile();
        names = m_file.listNames();
    } catch (const Error& error) {
        // Reported once: until the window is shown again, Save and Delete repeat this report.
        m_file.closeQuietly();
        m_fileFailure = QString::fromStdString(error.message()) + QLatin1Char('.');
        ui::fillNames(m_cboSystem, {});
        if (!quietly)
            m_context.messages.report(this, error);
        return false;
    }
    ui::fillNames(m_cboSystem, names);
    return true;
}

void TfrmEditTank::openFile()
{
    m_readOnly = records::openForEditing(m_file, m_context.state.VehicleFileName) == records::Access::ReadOnly;
    setWindowTitle(ui::editorTitle(m_context.state.VehicleFileName, m_readOnly));
}

bool TfrmEditTank::fileStillAtItsName()
{
    return ui::fileStillAtItsName(
        m_file, m_context.messages, this, [this] { return followChangedFile(); }, m_fileLostUnderWrite);
}

bool TfrmEditTank::reopenKeepingName()
{
    return ui::relistKeepingText(m_cboSystem, [this] { return listVehicles(true, true); });
}

bool TfrmEditTank::followChangedFile()
{
    return ui::followChangedFile(m_file, {m_cboSystem, m_current, m_loaded, *m_storedDesign}, m_context.messages, this,
        [this] { return reopenKeepingName(); });
}

void TfrmEditTank::showName(bool first)
{
    const QSignalBlocker blocker(m_cboSystem);
    if (first && m_cboSystem->count() > 0) {
        m_cboSystem->setCurrentIndex(0);
    } else {
        m_cboSystem->setCurrentIndex(-1);
        m_cboSystem->setEditText(QString());
    }
}

bool TfrmEditTank::fileUsable()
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

bool TfrmEditTank::fileWritable()
{
    if (!fileUsable())
        return false;
    if (m_readOnly) {
        m_context.messages.report(this, records::FileError(records::FileErrorCause::AccessDenied));
        return false;
    }
    return true;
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
    if (m_file.isOpen())
        ui::guarded(m_context.messages, this, [this] { m_file.close(); });
    QWidget::closeEvent(event);
}

void TfrmEditTank::windowShow()
{
    setWindowTitle(ui::editorTitle(m_context.state.VehicleFileName, false));
    m_storedDesign->forget();
    m_fileFailure.reset(); // a fresh show tries the file again
    m_fileLostUnderWrite = false;
    m_current.reset();
    m_loaded.reset();
    if (!listVehicles(true))
        return;
    // The name box never shows a stored name over figures that are not that design's: the first design
    // is loaded, and without one (or when it cannot be read) the box stays empty over the defaults.
    if (m_cboSystem->count() > 0) {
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
    const QSignalBlocker blocker(m_cboSystem);
    const auto index = static_cast<int>(position - 1);
    if (position > count)
        m_cboSystem->addItem(stored);
    else
        m_cboSystem->setItemText(index, stored);
    m_cboSystem->setCurrentIndex(index);
    m_cboSystem->setEditText(stored);
}

bool TfrmEditTank::loadDesign(int index)
{
    const auto position = static_cast<std::uint32_t>(index) + 1;
    // The design becomes current only once it is read, so a failed read leaves Save writing where it did.
    const bool read = ui::guarded(m_context.messages, this, [&] {
        m_record = m_file.read(position);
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
    if (index < 0 || m_fileFailure || !settleBeforePick(index))
        return;
    loadDesign(index);
}

void TfrmEditTank::pbAddClick()
{
    if (!moveOn(m_pbAdd))
        return;
    m_current = m_file.count() + 1;
    m_loaded.reset();
    showName(false);
    // The focus goes to the name box before the button is disabled, so that it does not pass through the
    // controls after the button on its way.
    m_cboSystem->setFocus(Qt::OtherFocusReason);
    m_pbAdd->setEnabled(false);
    m_storedDesign->markStored(); // the design begun, as it starts
}

void TfrmEditTank::pbSaveClick()
{
    if (!moveOn(m_pbSave) || !fileWritable() || !fileStillAtItsName())
        return;
    const std::uint32_t count = m_file.count();
    // Nothing chosen or begun, or a position that would leave records unwritten before it.
    if (!m_current || *m_current > count + std::uint64_t {1}) {
        m_current.reset();
        m_context.messages.error(this, QStringLiteral("No vehicle selected."));
        return;
    }
    VehicleDesign design = readDesign();
    const VehicleDesign before = design;
    SaveCheck check = SaveCheck::MayBeSaved;
    // An APSW count below 1 becomes "1", and the design stored is then evaluated again: the capacity
    // checked and the figures shown are its own.
    const bool checked = ui::guarded(m_context.messages, this, [&] { check = CheckVehicleToStore(design, m_stats); });
    showDesign(design, &before);
    showFigures(FiguresWritten().set());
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
    m_pbAdd->setEnabled(true);
    const std::uint32_t position = *m_current;
    const QString name = m_cboSystem->currentText();
    const bool saved = ui::guarded(m_context.messages, this, [&] {
        storeDesign(m_record, name.toStdString(), design);
        try {
            const ui::BusyCursor busy; // the folder's lock may be held by another program a while
            m_loaded = m_file.save(position, m_record, m_loaded);
        } catch (const records::FileChanged&) {
            // Found again before the report, so that the next Save writes where the design now is.
            followChangedFile();
            throw;
        }
    });
    ui::noticeUnlockedWrite(m_file, m_context.messages, this);
    if (!saved)
        return;
    showStoredName(position, count);
    m_storedDesign->markStored();
    m_context.messages.information(this, QStringLiteral("Record saved."));
}

void TfrmEditTank::pbDeleteClick()
{
    if (!moveOn(m_pbDelete) || !fileWritable() || !fileStillAtItsName())
        return;
    // A design begun but not yet saved is not in the file: there is nothing to delete.
    if (!m_current || *m_current > m_file.count() || !m_loaded) {
        m_context.messages.error(this, QStringLiteral("No vehicle selected."));
        return;
    }
    const std::uint32_t position = *m_current;
    const bool deleted = ui::guarded(m_context.messages, this, [&] {
        try {
            const ui::BusyCursor busy;
            m_file.remove(position, *m_loaded);
        } catch (const records::FileChanged&) {
            followChangedFile(); // what the file holds now is shown before the report
            throw;
        }
    });
    ui::noticeUnlockedWrite(m_file, m_context.messages, this);
    if (!deleted) {
        // A file that could not be reopened after its rebuild has lost the design all the same.
        if (!m_file.isOpen()) {
            m_current.reset();
            m_loaded.reset();
        }
        return;
    }
    // The design stays on the screen, but its position now belongs to the next design or to none.
    m_current.reset();
    m_loaded.reset();
    if (!listVehicles(false))
        return;
    showName(false);
    // As it stands, with no name over it: a change from here is the player's work on a new design.
    m_storedDesign->markStored();
    m_context.messages.information(this, QStringLiteral("Record deleted."));
}

void TfrmEditTank::pbPrintClick()
{
    if (moveOn(m_pbPrint))
        printCard();
}

void TfrmEditTank::printCard()
{
    printVehicleCard(m_context, this, vehicleName().toStdString(), shownDesign(), m_stats);
}

void TfrmEditTank::pbPrintCardsClick()
{
    // The cards window replaces this one as its menu command does, asking first about a changed design.
    if (moveOn(m_pbPrintCards) && m_context.openTool)
        m_context.openTool(shell::Tool::PrintCards, shell::Needs::VehicleFile);
}

void TfrmEditTank::pbDoneClick()
{
    if (!moveOn(m_pbDone) || !settleUnsavedWork())
        return;
    ui::fillNames(m_cboSystem, {});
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
            m_current = m_file.count() + 1;
            m_loaded.reset();
        }
        pbSaveClick();
    });
}

bool TfrmEditTank::settleBeforePick(int index)
{
    const std::uint32_t position = m_current.value_or(m_file.count() + 1);
    return m_storedDesign->settleBeforePick(position, index, [this] { return settleUnsavedWork(); });
}

} // namespace zenthar::vehicles
