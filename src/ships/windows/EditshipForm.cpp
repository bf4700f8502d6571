#include "ships/windows/EditshipForm.h"

#include "records/Error.h"
#include "records/Numbers.h"
#include "ui/Accessibility.h"
#include "ui/Controls.h"
#include "ui/Labels.h"
#include "ui/Lists.h"
#include "ui/Sizing.h"
#include "ui/Typing.h"

#include <algorithm>
#include <limits>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace zenthar::ships {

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

// A push button named `name`, connected to nothing: the window wires its click.
} // namespace

EditshipForm::EditshipForm(QWidget* window, const ShipEditorFlavour& flavour)
    : m_window(window)
    , m_flavour(flavour)
    , m_digitsOnly(new ui::TypingFilter(ui::kNumberBoxTyping, window))
    , m_noTyping(new ui::TypingFilter(ui::kFixedListTyping, window))
{
    QWidget* ship = topRow();
    QGroupBox* general = generalGroup();
    QGroupBox* weapons = weaponsGroup();
    QGroupBox* special = specialGroup();
    QGroupBox* fighters = fightersGroup();
    QGroupBox* antiFighter = antiFighterGroup();
    QGroupBox* defenses = defensesGroup();
    pbPrint = ui::pushButton(QStringLiteral("&Print"), "pbPrint", window);
    pbSave = ui::pushButton(QStringLiteral("&Save"), "pbSave", window);
    pbDelete = ui::pushButton(QStringLiteral("&Delete"), "pbDelete", window);
    pbDone = ui::pushButton(QStringLiteral("D&one"), "pbDone", window);
    QGroupBox* information = informationGroup();
    layOut(ship, general, weapons, special, fighters, antiFighter, defenses, information);
}

void EditshipForm::layOut(QWidget* ship, QGroupBox* general, QGroupBox* weapons, QGroupBox* special,
    QGroupBox* fighters, QGroupBox* antiFighter, QGroupBox* defenses, QGroupBox* information)
{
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
    for (QPushButton* button : {pbPrint, pbSave, pbDelete, pbDone})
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

    auto* grid = new QGridLayout(m_window);
    grid->addWidget(ship, 0, 0, 1, 2);
    grid->addLayout(left, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addLayout(right, 0, 2, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

QWidget* EditshipForm::topRow()
{
    auto* row = new QWidget(m_window);
    auto* label = new QLabel(QStringLiteral("Ship:  "), row);
    // A name typed is kept only by saving. A ship file may list 65,535 classes.
    cboShip = ui::nameBox(QStringLiteral("cboShip"), row, kShipNameWidth);
    label->setBuddy(cboShip);
    ui::nameForScreenReader(cboShip, QStringLiteral("Ship"));

    pbAdd = ui::pushButton(QStringLiteral("&Add New Ship Class"), "pbAdd", row);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(cboShip);
    layout->addWidget(pbAdd);
    layout->addStretch(1);
    return row;
}

QGroupBox* EditshipForm::generalGroup()
{
    QGroupBox* box = group("gbGeneral", QStringLiteral("General"), m_window);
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

    cboType = list(QStringLiteral("cboType"), box, entriesOf(kShipTypeNames));
    m_lists.push_back({cboType, &ShipDesign::ShipType});
    add(QStringLiteral("Type:  "), cboType);

    cboECM = list(QStringLiteral("cboECM"), box, entriesOf(kECMNames));
    m_lists.push_back({cboECM, &ShipDesign::ECM});
    add(QStringLiteral("ECM:  "), cboECM);

    cboSensors = list(QStringLiteral("cboSensors"), box, entriesOf(kSensorNames));
    m_lists.push_back({cboSensors, &ShipDesign::Sensors});
    add(QStringLiteral("Sensors:  "), cboSensors);

    cboStreamlining = list(QStringLiteral("cboStreamlining"), box, entriesOf(kStreamliningNames));
    m_lists.push_back({cboStreamlining, &ShipDesign::Streamlining});
    add(QStringLiteral("Streamlining:  "), cboStreamlining);

    tbDamageControl = numberBox(QStringLiteral("tbDamageControl"), box, &ShipDesign::DamageControl);
    add(QStringLiteral("Damage Control:  "), tbDamageControl);
    tbWeaselRating = numberBox(QStringLiteral("tbWeaselRating"), box, &ShipDesign::WeaselRating);
    add(QStringLiteral("Weasel Rating:  "), tbWeaselRating);
    tbFireControl = numberBox(QStringLiteral("tbFireControl"), box, &ShipDesign::FireControl);
    add(QStringLiteral("Fire Control:  "), tbFireControl);
    tbThrust = numberBox(QStringLiteral("tbThrust"), box, &ShipDesign::Thrust);
    add(QStringLiteral("Thrust:  "), tbThrust);

    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
    return box;
}

QGroupBox* EditshipForm::informationGroup()
{
    QGroupBox* box = group("gbInformation", QStringLiteral("Information"), m_window);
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
    tbClass = shown[0];
    tbMass = shown[1];
    tbCapacity = shown[2];
    tbDamage = shown[3];
    tbBoarders = shown[4];
    tbCost = shown[5];
    grid->setColumnStretch(2, 1);
    return box;
}

QGroupBox* EditshipForm::weaponsGroup()
{
    QGroupBox* box = group("gbWeapons", QStringLiteral("Weapons"), m_window);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    grid->addWidget(columnHeading(QStringLiteral("Weapon"), box), 0, 0);
    grid->addWidget(columnHeading(QStringLiteral("Arc"), box), 0, 1);
    grid->addWidget(columnHeading(QStringLiteral("Amt"), box), 0, 2);
    const QStringList weapons = weaponNames(*m_flavour.rules);
    for (std::size_t k = 0; k < kWeaponLines; ++k) {
        const QString number = QString::number(k + 1);
        const int row = static_cast<int>(k) + 1;
        tbWeapon[k] = list(QStringLiteral("tbWeapon") + number, box, weapons);
        tbArc[k] = numberBox(QStringLiteral("tbArc") + number, box, nullptr);
        tbAmt[k] = numberBox(QStringLiteral("tbAmt") + number, box, nullptr);
        // Named for a screen reader after the column heading over them, which they have in place of a caption.
        const QString line = QStringLiteral("Weapon line ") + number;
        tbWeapon[k]->setAccessibleName(line + QStringLiteral(", weapon"));
        tbArc[k]->setAccessibleName(line + QStringLiteral(", arcs"));
        tbAmt[k]->setAccessibleName(line + QStringLiteral(", amount"));
        grid->addWidget(tbWeapon[k], row, 0);
        grid->addWidget(tbArc[k], row, 1);
        grid->addWidget(tbAmt[k], row, 2);
    }
    grid->setRowStretch(static_cast<int>(kWeaponLines) + 1, 1);
    return box;
}

QGroupBox* EditshipForm::specialGroup()
{
    QGroupBox* box = group("gbSpecial", QStringLiteral("Special"), m_window);
    auto* grid = new QGridLayout(box);
    tbMinelayers = numberBox(QStringLiteral("tbMinelayers"), box, &ShipDesign::Minelayers);
    auto* label = new QLabel(QStringLiteral("Minelayers:  "), box);
    label->setBuddy(tbMinelayers);
    grid->addWidget(label, 0, 0);
    grid->addWidget(tbMinelayers, 0, 1, Qt::AlignLeft);
    cbMinesweeper
        = checkBox(QStringLiteral("cbMinesweeper"), QStringLiteral(" Minesweeper"), box, &ShipDesign::Minesweeper);
    cbFTL = checkBox(QStringLiteral("cbFTL"), QStringLiteral(" FTL Drive"), box, &ShipDesign::FTL);
    grid->addWidget(cbMinesweeper, 1, 0, 1, 2);
    grid->addWidget(cbFTL, 2, 0, 1, 2);
    return box;
}

QGroupBox* EditshipForm::fightersGroup()
{
    QGroupBox* box = group("gbFighters", QStringLiteral("Fighters"), m_window);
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
        cboFighter[k] = list(QStringLiteral("cboFighter") + number, box, types);
        cbHeavy[k] = checkBox(QStringLiteral("cbHeavy") + number, QString(), box, nullptr);
        cbFast[k] = checkBox(QStringLiteral("cbFast") + number, QString(), box, nullptr);
        cbLR[k] = checkBox(QStringLiteral("cbLR") + number, QString(), box, nullptr);
        if (!m_flavour.heavyInTabOrder)
            cbHeavy[k]->setFocusPolicy(Qt::ClickFocus);
        // The boxes have no caption of their own, only the column headings over them.
        const QString group = QStringLiteral("Fighter group ") + number;
        cboFighter[k]->setAccessibleName(group + QStringLiteral(", type"));
        cbHeavy[k]->setAccessibleName(group + QStringLiteral(", heavy"));
        cbFast[k]->setAccessibleName(group + QStringLiteral(", fast"));
        cbLR[k]->setAccessibleName(group + QStringLiteral(", long range"));
        grid->addWidget(cboFighter[k], row, 0);
        grid->addWidget(cbHeavy[k], row, 1, Qt::AlignHCenter);
        grid->addWidget(cbFast[k], row, 2, Qt::AlignHCenter);
        grid->addWidget(cbLR[k], row, 3, Qt::AlignHCenter);
    }
    grid->setRowStretch(static_cast<int>(kFighterGroups) + 1, 1);
    return box;
}

QGroupBox* EditshipForm::antiFighterGroup()
{
    QGroupBox* box = group("gbAFAM", QStringLiteral("Anti-Fighter"), m_window);
    auto* grid = new QGridLayout(box);
    tbPDAF = numberBox(QStringLiteral("tbPDAF"), box, &ShipDesign::PDAF);
    tbADAF = numberBox(QStringLiteral("tbADAF"), box, &ShipDesign::ADAF, m_flavour.antiFighterHandlers);
    const std::pair<QString, QLineEdit*> rows[]
        = {{QStringLiteral("PDAFs:  "), tbPDAF}, {QStringLiteral("ADAFs:  "), tbADAF}};
    for (int row = 0; row < 2; ++row) {
        auto* label = new QLabel(rows[row].first, box);
        label->setBuddy(rows[row].second);
        grid->addWidget(label, row, 0);
        grid->addWidget(rows[row].second, row, 1, Qt::AlignLeft);
    }
    return box;
}

QGroupBox* EditshipForm::defensesGroup()
{
    QGroupBox* box = group("gbDefenses", QStringLiteral("Defenses"), m_window);
    auto* grid = new QGridLayout(box);
    int row = 0;
    auto addNumber = [&](const QString& caption, QLineEdit* number) {
        auto* label = new QLabel(caption, box);
        label->setBuddy(number);
        grid->addWidget(label, row, 0);
        grid->addWidget(number, row, 1, Qt::AlignLeft);
        ++row;
    };
    tbScreens = numberBox(QStringLiteral("tbScreens"), box, &ShipDesign::Screens);
    addNumber(QString::fromLatin1(m_flavour.screensCaption), tbScreens);
    if (m_flavour.rules->ExtraArmor) {
        tbArmor = numberBox(QStringLiteral("tbArmor"), box, &ShipDesign::Armor);
        addNumber(QStringLiteral("Extra Armor:"), tbArmor);
    }
    cbReflex = checkBox(QStringLiteral("cbReflex"), QStringLiteral(" Reflex Field"), box, &ShipDesign::ReflexField);
    cbCloak = checkBox(QStringLiteral("cbCloak"), QStringLiteral(" Cloak"), box, &ShipDesign::Cloak);
    grid->addWidget(cbReflex, row++, 0, 1, 2);
    grid->addWidget(cbCloak, row++, 0, 1, 2);
    return box;
}

QLineEdit* EditshipForm::numberBox(const QString& name, QWidget* parent, int ShipDesign::*value, bool filtered)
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

QComboBox* EditshipForm::list(const QString& name, QWidget* parent, const QStringList& entries)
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

QCheckBox* EditshipForm::checkBox(const QString& name, const QString& caption, QWidget* parent, int ShipDesign::*value)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    if (value)
        m_checks.push_back({box, value});
    return box;
}

void EditshipForm::readDesign(ShipDesign& d) const
{
    for (const NumberField& field : m_numbers)
        d.*field.value = countIn(field.box);
    for (const ListField& field : m_lists)
        d.*field.value = field.list->currentIndex();
    for (const CheckField& field : m_checks)
        d.*field.value = field.box->isChecked() ? 1 : 0;
    for (std::size_t k = 0; k < kWeaponLines; ++k)
        d.Weapons[k] = {tbWeapon[k]->currentIndex(), countIn(tbArc[k]), countIn(tbAmt[k])};
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        d.Fighters[k] = {cboFighter[k]->currentIndex(), cbHeavy[k]->isChecked() ? 1 : 0, cbFast[k]->isChecked() ? 1 : 0,
            cbLR[k]->isChecked() ? 1 : 0};
    }
}

void EditshipForm::showDesign(const ShipDesign& d, const ShipDesign* before, bool armorZeroed)
{
    // Every evaluation writes the fire control and the damage control back, and, without the optional
    // rule, the zero armour; other values show only where a rule changed them, so a box left empty stays
    // empty. Without a design to compare with, every control is written.
    auto changed = [before, &d](auto member) { return !before || member(*before) != member(d); };
    for (const NumberField& field : m_numbers) {
        const bool always
            = field.box == tbFireControl || field.box == tbDamageControl || (field.box == tbArmor && armorZeroed);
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
            tbWeapon[k]->setCurrentIndex(line.Weapon);
        if (changed([k](const ShipDesign& x) { return x.Weapons[k].Arcs; }))
            tbArc[k]->setText(QString::number(line.Arcs));
        if (changed([k](const ShipDesign& x) { return x.Weapons[k].Amount; }))
            tbAmt[k]->setText(QString::number(line.Amount));
    }
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        const DesignFighter& group = d.Fighters[k];
        if (changed([k](const ShipDesign& x) { return x.Fighters[k].FighterType; }))
            cboFighter[k]->setCurrentIndex(group.FighterType);
        if (changed([k](const ShipDesign& x) { return x.Fighters[k].Heavy; }))
            cbHeavy[k]->setChecked(group.Heavy != 0);
        if (changed([k](const ShipDesign& x) { return x.Fighters[k].Fast; }))
            cbFast[k]->setChecked(group.Fast != 0);
        if (changed([k](const ShipDesign& x) { return x.Fighters[k].LongRange; }))
            cbLR[k]->setChecked(group.LongRange != 0);
    }
}

void EditshipForm::showFigures(const ShipFigures& f)
{
    tbClass->setText(ui::qText(f.Class));
    tbMass->setText(QString::number(f.Mass));
    tbCapacity->setText(QString::number(f.Capacity));
    tbDamage->setText(QString::number(f.Damage));
    tbBoarders->setText(QString::number(f.Boarders));
    tbCost->setText(QString::number(f.Cost));
}

void EditshipForm::showEnables(const ShipEnables& e)
{
    tbMinelayers->setEnabled(e.Minelayers);
    cbMinesweeper->setEnabled(e.Minesweeper);
    cbReflex->setEnabled(e.ReflexField);
    cbCloak->setEnabled(e.Cloak);
    tbScreens->setEnabled(e.Screens);
    tbPDAF->setEnabled(e.PDAF);
    tbADAF->setEnabled(e.ADAF);
    cboECM->setEnabled(e.ECM);
    cboSensors->setEnabled(e.Sensors);
    tbFireControl->setEnabled(e.FireControl);
    tbWeaselRating->setEnabled(e.WeaselRating);
    for (std::size_t k = 0; k < kFighterGroups; ++k) {
        cboFighter[k]->setEnabled(e.FighterTypes);
        cbHeavy[k]->setEnabled(e.Heavy);
        cbFast[k]->setEnabled(e.FastAndLongRange);
        cbLR[k]->setEnabled(e.FastAndLongRange);
    }
}

} // namespace zenthar::ships
