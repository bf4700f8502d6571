#include "vehicles/windows/EdittankForm.h"

#include "ui/Accessibility.h"
#include "ui/Controls.h"
#include "ui/Labels.h"
#include "ui/Lists.h"
#include "ui/ReadableColours.h"
#include "ui/Sizing.h"
#include "ui/Typing.h"

#include <algorithm>
#include <optional>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

// A push button named `name`, connected to nothing: the window wires its click.
} // namespace

EdittankForm::EdittankForm(QWidget* window)
    : m_window(window)
    , m_digitsOnly(new ui::TypingFilter(ui::kNumberBoxTyping, window))
    , m_noTyping(new ui::TypingFilter(ui::kFixedListTyping, window))
{
    // Built in the order the Tab key visits them. The Information box is never reached by Tab.
    QGroupBox* hull = hullGroup();
    QGroupBox* directFire = directFireGroup();
    QGroupBox* indirectFire = indirectFireGroup();
    QGroupBox* missiles = missilesGroup();
    QGroupBox* defense = defenseGroup();
    QGroupBox* capabilities = capabilitiesGroup();
    QGroupBox* information = informationGroup();
    pbSave = ui::pushButton(QStringLiteral("&Save"), "pbSave", window);
    pbDelete = ui::pushButton(QStringLiteral("&Delete"), "pbDelete", window);
    pbPrint = ui::pushButton(QStringLiteral("&Print"), "pbPrint", window);
    pbDone = ui::pushButton(QStringLiteral("Do&ne"), "pbDone", window);
    // Beside "&Print", last in the Tab order: every design's card, several to a page.
    pbPrintCards = ui::pushButton(QStringLiteral("Print &Cards..."), "pbPrintCards", window);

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
    for (QPushButton* button : {pbSave, pbDelete, pbPrint, pbPrintCards, pbDone}) {
        embolden(button);
        buttons->addWidget(button);
    }

    auto* grid = new QGridLayout(m_window);
    grid->addLayout(left, 0, 0, 2, 1);
    grid->addLayout(middle, 0, 1);
    grid->addLayout(right, 0, 2);
    grid->addLayout(buttons, 1, 1, 1, 2, Qt::AlignBottom);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(3, 1);
}

QGroupBox* EdittankForm::hullGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box = titledBox("gbHull", QStringLiteral("Hull Systems"), m_window, QColor(Qt::blue), inside);
    auto* grid = new QGridLayout(inside);

    // The name in the blue bold of the box's title. A vehicle file may list 65,535 designs.
    cboSystem = ui::nameBox(QStringLiteral("cboSystem"), inside, kNameWidth);
    embolden(cboSystem);
    ui::setDesignedTextColour(cboSystem, QPalette::Text, Qt::blue);
    ui::nameForScreenReader(cboSystem, QStringLiteral("System"));
    grid->addWidget(rightLabel(QStringLiteral("System:  "), inside, cboSystem), 0, 0);
    grid->addWidget(cboSystem, 0, 1, 1, 3);

    tbSize = numberBox("tbSize", inside, &VehicleDesign::Size, kSizeDigits);
    grid->addWidget(rightLabel(QStringLiteral("Size:  "), inside, tbSize), 1, 0);
    grid->addWidget(tbSize, 1, 1, Qt::AlignLeft);
    tbArmor = numberBox("tbArmor", inside, &VehicleDesign::Armor, kArmorDigits);
    grid->addWidget(rightLabel(QStringLiteral("Armor:  "), inside, tbArmor), 2, 0);
    grid->addWidget(tbArmor, 2, 1, Qt::AlignLeft);

    gbArmor = radioGroup("gbArmor", QStringLiteral("Special Armor"), inside, ui::entriesOf(kSpecialArmorNames),
        &VehicleDesign::SpecialArmor);
    specialArmor = m_radios.back().group;
    grid->addWidget(gbArmor, 1, 2, 2, 1);

    pbAdd = ui::pushButton(QStringLiteral("&Add"), "pbAdd", inside);
    embolden(pbAdd);
    // A square button beside the special armour.
    const int side = pbAdd->sizeHint().width();
    pbAdd->setFixedSize(side, side);
    grid->addWidget(pbAdd, 1, 3, 2, 1, Qt::AlignCenter);

    cboPlant = systemList("cboPlant", inside, ui::entriesOf(kPowerPlantNames), &VehicleDesign::PowerPlant);
    cboMobility = systemList("cboMobility", inside, mobilityEntries(), &VehicleDesign::Mobility);
    grid->addWidget(rightLabel(QStringLiteral("Power Plant:  "), inside, cboPlant), 3, 0, 1, 2);
    grid->addWidget(cboPlant, 3, 2, 1, 2);
    grid->addWidget(rightLabel(QStringLiteral("Mobility Type:  "), inside, cboMobility), 4, 0, 1, 2);
    grid->addWidget(cboMobility, 4, 2, 1, 2);
    grid->setRowStretch(5, 1);
    return box;
}

QGroupBox* EdittankForm::directFireGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box
        = titledBox("gbDirectFire", QStringLiteral("Direct Fire Systems"), m_window, QColor(Qt::blue), inside);
    auto* grid = new QGridLayout(inside);
    grid->setVerticalSpacing(3);
    grid->addWidget(columnHeading(QStringLiteral("Weapon"), inside), 0, 0);
    grid->addWidget(columnHeading(QStringLiteral("Mount"), inside), 0, 1);
    const QStringList weapons = weaponEntries();
    const QStringList mounts = ui::entriesOf(kMountNames);
    for (std::size_t k = 0; k < kWeaponSlots; ++k) {
        const QString number = QString::number(k + 1);
        const int row = static_cast<int>(k) + 1;
        cboWeapons[k] = list(QStringLiteral("cboWeapons") + number, inside, weapons);
        cboMount[k] = list(QStringLiteral("cboMount") + number, inside, mounts);
        cboWeapons[k]->setAccessibleName(QStringLiteral("Weapon line ") + number + QStringLiteral(", weapon"));
        cboMount[k]->setAccessibleName(QStringLiteral("Weapon line ") + number + QStringLiteral(", mount"));
        grid->addWidget(cboWeapons[k], row, 0);
        grid->addWidget(cboMount[k], row, 1);
    }

    QGroupBox* fireControlBox = radioGroup(
        "gbFireControl", QStringLiteral("Fire Control"), inside, fireControlEntries(), &VehicleDesign::FireControl);
    fireControl = m_radios.back().group;
    grid->addWidget(fireControlBox, 0, 2, 4, 1, Qt::AlignTop);

    tbAPSW = numberBox("tbAPSW", inside, &VehicleDesign::APSW, kAPSWDigits);
    auto* apsw = new QHBoxLayout;
    apsw->addStretch(1);
    apsw->addWidget(rightLabel(QStringLiteral("APSWs:"), inside, tbAPSW));
    apsw->addWidget(tbAPSW);
    grid->addLayout(apsw, 5, 2);
    grid->setRowStretch(6, 1);
    return box;
}

QGroupBox* EdittankForm::indirectFireGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box
        = titledBox("gbIndirectFire", QStringLiteral("Indirect Fire Systems"), m_window, QColor(Qt::blue), inside);
    auto* grid = new QGridLayout(inside);
    cboArty = systemList("cboArty", inside, ui::entriesOf(kArtilleryNames), &VehicleDesign::Artillery);
    cboRadar = systemList("cboRadar", inside, ui::entriesOf(kSystemLevelNames), &VehicleDesign::Radar);
    tbDFO = numberBox("tbDFO", inside, &VehicleDesign::DFOPods, kDFOPodsDigits);
    const std::pair<QString, QWidget*> rows[] = {{QStringLiteral("Artillery Type:  "), cboArty},
        {QStringLiteral("Counter-Battery Radar:  "), cboRadar}, {QStringLiteral("Aircraft DFO Pods:  "), tbDFO}};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(rightLabel(rows[row].first, inside, rows[row].second), row, 0);
        grid->addWidget(rows[row].second, row, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(2, 1);
    return box;
}

QGroupBox* EdittankForm::missilesGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box = titledBox("gbMissiles", QStringLiteral("Missile Systems"), m_window, QColor(Qt::blue), inside);
    auto* grid = new QGridLayout(inside);
    grid->addWidget(columnHeading(QStringLiteral("System"), inside), 0, 0);
    grid->addWidget(columnHeading(QStringLiteral("Guidance"), inside), 0, 1);
    const QStringList missiles = missileEntries();
    const QStringList guidance = ui::entriesOf(kGuidanceNames);
    for (std::size_t k = 0; k < kMissileSlots; ++k) {
        const QString number = QString::number(k + 1);
        const int row = static_cast<int>(k) + 1;
        cboMissile[k] = list(QStringLiteral("cboMissile") + number, inside, missiles);
        cboGuidance[k] = list(QStringLiteral("cboGuidance") + number, inside, guidance);
        // Named after the column headings over them, which they have in place of a caption.
        cboMissile[k]->setAccessibleName(QStringLiteral("Missile line ") + number + QStringLiteral(", system"));
        cboGuidance[k]->setAccessibleName(QStringLiteral("Missile line ") + number + QStringLiteral(", guidance"));
        grid->addWidget(cboMissile[k], row, 0);
        grid->addWidget(cboGuidance[k], row, 1);
    }
    grid->setRowStretch(static_cast<int>(kMissileSlots) + 1, 1);
    return box;
}

QGroupBox* EdittankForm::defenseGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box = titledBox("gbDefense", QStringLiteral("Defensive Systems"), m_window, QColor(Qt::blue), inside);
    auto* grid = new QGridLayout(inside);
    const QStringList levels = ui::entriesOf(kSystemLevelNames);
    cboADS = systemList("cboADS", inside, levels, &VehicleDesign::ADS);
    cboPDS = systemList("cboPDS", inside, levels, &VehicleDesign::PDS);
    cboECM = systemList("cboECM", inside, levels, &VehicleDesign::ECM);
    tbStealth = numberBox("tbStealth", inside, &VehicleDesign::Stealth, kStealthDigits);
    const std::pair<QString, QWidget*> rows[]
        = {{QStringLiteral("Area Defense:  "), cboADS}, {QStringLiteral("Point Defense:  "), cboPDS},
            {QStringLiteral("ECM:  "), cboECM}, {QStringLiteral("Stealth:  "), tbStealth}};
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

QGroupBox* EdittankForm::capabilitiesGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box = titledBox("gbCapabilities", QStringLiteral("Capabilities"), m_window, QColor(Qt::blue), inside);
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

QGroupBox* EdittankForm::informationGroup()
{
    QWidget* inside = nullptr;
    QGroupBox* box = titledBox("gbInfo", QStringLiteral("Information"), m_window, std::nullopt, inside);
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
    tbVSP = shown[0];
    tbBVP = shown[1];
    tbTVP = shown[2];
    tbSpeed = shown[3];
    tbCapacity = shown[4];
    tbTgtSignature = shown[5];
    tbEffSignature = shown[6];
    tbAtkDie = shown[7];
    tbDefDie = shown[8];
    return box;
}

QLineEdit* EdittankForm::numberBox(const char* name, QWidget* parent, std::string VehicleDesign::*value, int digits)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(digits);
    box->setFixedWidth(ui::widthToShow(box, QStringLiteral("000"))); // a longer number scrolls in its box
    // A longer text loaded from the file is shown whole (showDesign makes room for it); as the player edits
    // it, the room shrinks back to the digits the box takes.
    // (A new limit resets the box's undo history: set it only when it changes.)
    QObject::connect(box, &QLineEdit::textEdited, box, [box, digits] {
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

QComboBox* EdittankForm::list(const QString& name, QWidget* parent, const QStringList& entries)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(entries);
    m_noTyping->watchList(box);
    return box;
}

QComboBox* EdittankForm::systemList(
    const char* name, QWidget* parent, const QStringList& entries, int VehicleDesign::*value)
{
    QComboBox* box = list(QString::fromLatin1(name), parent, entries);
    m_lists.push_back({box, value});
    return box;
}

QGroupBox* EdittankForm::radioGroup(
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

QCheckBox* EdittankForm::checkBox(const char* name, const QString& caption, QWidget* parent, bool VehicleDesign::*value)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    embolden(box);
    m_ticks.push_back({box, value});
    return box;
}

VehicleDesign EdittankForm::readDesign() const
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
        d.Weapons[k] = {cboWeapons[k]->currentIndex(), cboMount[k]->currentIndex()};
    for (std::size_t k = 0; k < kMissileSlots; ++k)
        d.Missiles[k] = {cboMissile[k]->currentIndex(), cboGuidance[k]->currentIndex()};
    return d;
}

void EdittankForm::showDesign(const VehicleDesign& d, const VehicleDesign* before)
{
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
            cboWeapons[k]->setCurrentIndex(d.Weapons[k].Weapon);
        if (changed([k](const VehicleDesign& x) { return x.Weapons[k].Mount; }))
            cboMount[k]->setCurrentIndex(d.Weapons[k].Mount);
    }
    for (std::size_t k = 0; k < kMissileSlots; ++k) {
        if (changed([k](const VehicleDesign& x) { return x.Missiles[k].Missile; }))
            cboMissile[k]->setCurrentIndex(d.Missiles[k].Missile);
        if (changed([k](const VehicleDesign& x) { return x.Missiles[k].Guidance; }))
            cboGuidance[k]->setCurrentIndex(d.Missiles[k].Guidance);
    }
}

void EdittankForm::showFigures(const FiguresWritten& written, const TVehicleStats& s)
{
    const std::pair<QLineEdit*, QString> figures[] = {
        {tbVSP, QString::number(s.SizePoints)},
        {tbBVP, QString::number(s.BasicPoints.whole())},
        {tbTVP, QString::number(s.TotalPoints.whole())},
        {tbSpeed, ui::qText(s.Speed)},
        {tbCapacity, QString::number(s.UnusedCapacity)},
        {tbTgtSignature, QString::number(s.TargetSignature)},
        {tbEffSignature, QString::number(s.EffectiveSignature)},
        {tbAtkDie, ui::qText(s.AttackingDie)},
        {tbDefDie, ui::qText(s.DefendingDie)},
    };
    static_assert(std::size(figures) == kStatsFigures);
    for (std::size_t i = 0; i < kStatsFigures; ++i) {
        if (written[i])
            figures[i].first->setText(figures[i].second);
    }
}

std::vector<QCheckBox*> EdittankForm::tickBoxes() const
{
    std::vector<QCheckBox*> boxes;
    for (const TickField& field : m_ticks)
        boxes.push_back(field.box);
    return boxes;
}

} // namespace zenthar::vehicles
