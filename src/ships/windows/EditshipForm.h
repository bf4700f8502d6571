#pragma once

#include "ships/ShipRules.h"
#include "ships/windows/ShipEditorFlavour.h"

#include <array>
#include <QString>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zenthar::ui {
class TypingFilter;
} // namespace zenthar::ui

namespace zenthar::ships {

/// The controls of the ship editor and their layout, built into the editor's window in the order the Tab
/// key visits them: the ship row, General, Weapons, Special, Fighters, Anti-Fighter, Defenses, the buttons
/// (the Information box is never reached by Tab). The form owns nothing but what it builds (the window is
/// the widgets' parent) and connects nothing to the window: the window wires the controls' events to its
/// handlers. It copies a design into its controls and back.
class EditshipForm
{
public:
    /// Builds the controls of `flavour`'s editor into `window` and lays them out there.
    EditshipForm(QWidget* window, const ShipEditorFlavour& flavour);

    /// Reads the design as the controls hold it into `design` (a box that holds no number counts 0).
    void readDesign(ShipDesign& design) const;
    /// Shows `design`: the values that differ from `before`, or every value when there is none. The fire
    /// control and the damage control are always written, and the armour too when `armorZeroed`.
    void showDesign(const ShipDesign& design, const ShipDesign* before, bool armorZeroed);
    /// Shows the figures of the Information box.
    void showFigures(const ShipFigures& figures);
    /// Enables the controls the design's rules allow.
    void showEnables(const ShipEnables& enables);

    QComboBox* cboShip = nullptr;
    QPushButton* pbAdd = nullptr;
    QComboBox* cboType = nullptr;
    QComboBox* cboECM = nullptr;
    QComboBox* cboSensors = nullptr;
    QComboBox* cboStreamlining = nullptr;
    QLineEdit* tbDamageControl = nullptr;
    QLineEdit* tbWeaselRating = nullptr;
    QLineEdit* tbFireControl = nullptr;
    QLineEdit* tbThrust = nullptr;
    std::array<QComboBox*, kWeaponLines> tbWeapon {};
    std::array<QLineEdit*, kWeaponLines> tbArc {};
    std::array<QLineEdit*, kWeaponLines> tbAmt {};
    QLineEdit* tbMinelayers = nullptr;
    QCheckBox* cbMinesweeper = nullptr;
    QCheckBox* cbFTL = nullptr;
    std::array<QComboBox*, kFighterGroups> cboFighter {};
    std::array<QCheckBox*, kFighterGroups> cbHeavy {};
    std::array<QCheckBox*, kFighterGroups> cbFast {};
    std::array<QCheckBox*, kFighterGroups> cbLR {};
    QLineEdit* tbPDAF = nullptr;
    QLineEdit* tbADAF = nullptr;
    QLineEdit* tbScreens = nullptr;
    QLineEdit* tbArmor = nullptr; // none in a flavour without extra armour
    QCheckBox* cbReflex = nullptr;
    QCheckBox* cbCloak = nullptr;
    QLineEdit* tbClass = nullptr;
    QLineEdit* tbMass = nullptr;
    QLineEdit* tbCapacity = nullptr;
    QLineEdit* tbDamage = nullptr;
    QLineEdit* tbBoarders = nullptr;
    QLineEdit* tbCost = nullptr;
    QPushButton* pbPrint = nullptr;
    QPushButton* pbSave = nullptr;
    QPushButton* pbDelete = nullptr;
    QPushButton* pbDone = nullptr;

private:
    // Controls bound to one value of the design.
    struct NumberField
    {
        QLineEdit* box;
        int ShipDesign::*value;
    };
    struct ListField
    {
        QComboBox* list;
        int ShipDesign::*value;
    };
    struct CheckField
    {
        QCheckBox* box;
        int ShipDesign::*value;
    };

    QWidget* topRow();
    QGroupBox* generalGroup();
    QGroupBox* informationGroup();
    QGroupBox* weaponsGroup();
    QGroupBox* specialGroup();
    QGroupBox* fightersGroup();
    QGroupBox* antiFighterGroup();
    QGroupBox* defensesGroup();
    void layOut(QWidget* ship, QGroupBox* general, QGroupBox* weapons, QGroupBox* special, QGroupBox* fighters,
        QGroupBox* antiFighter, QGroupBox* defenses, QGroupBox* information);
    QLineEdit* numberBox(const QString& name, QWidget* parent, int ShipDesign::*value, bool filtered = true);
    QComboBox* list(const QString& name, QWidget* parent, const QStringList& entries);
    QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent, int ShipDesign::*value);

    QWidget* m_window;
    const ShipEditorFlavour& m_flavour;
    std::vector<NumberField> m_numbers;
    std::vector<ListField> m_lists;
    std::vector<CheckField> m_checks;
    ui::TypingFilter* m_digitsOnly; // the number boxes
    ui::TypingFilter* m_noTyping; // the lists, in a flavour whose lists take no typing
};

} // namespace zenthar::ships
