#pragma once

#include "vehicles/VehicleRules.h"

#include <array>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zenthar::ui {
class TypingFilter;
} // namespace zenthar::ui

namespace zenthar::vehicles {

/// The controls of the vehicle editor and their layout, built into the editor's window in the order the
/// Tab key visits them: Hull Systems, Direct Fire, Indirect Fire, Missiles, Defensive Systems,
/// Capabilities, the buttons (the Information box is never reached by Tab). The form owns nothing but what
/// it builds (the window is the widgets' parent) and connects nothing to the window: the window wires the
/// controls' events to its handlers. It copies a design into its controls and back.
class EdittankForm
{
public:
    /// Builds the controls into `window` and lays them out there.
    explicit EdittankForm(QWidget* window);

    /// The design as the controls hold it.
    VehicleDesign readDesign() const;
    /// Shows `design`: the values that differ from `before`, or every value when there is none.
    void showDesign(const VehicleDesign& design, const VehicleDesign* before);
    /// Shows the figures of `stats` that `written` names; the other boxes keep their texts.
    void showFigures(const FiguresWritten& written, const TVehicleStats& stats);
    /// The check boxes of the design (Defensive Systems and Capabilities).
    std::vector<QCheckBox*> tickBoxes() const;

    QComboBox* cboSystem = nullptr;
    QPushButton* pbAdd = nullptr;
    QLineEdit* tbSize = nullptr;
    QLineEdit* tbArmor = nullptr;
    QGroupBox* gbArmor = nullptr; // the special armour's radio buttons
    QButtonGroup* specialArmor = nullptr;
    QComboBox* cboPlant = nullptr;
    QComboBox* cboMobility = nullptr;
    std::array<QComboBox*, kWeaponSlots> cboWeapons {};
    std::array<QComboBox*, kWeaponSlots> cboMount {};
    QButtonGroup* fireControl = nullptr;
    QLineEdit* tbAPSW = nullptr;
    QComboBox* cboArty = nullptr;
    QComboBox* cboRadar = nullptr;
    QLineEdit* tbDFO = nullptr;
    std::array<QComboBox*, kMissileSlots> cboMissile {};
    std::array<QComboBox*, kMissileSlots> cboGuidance {};
    QComboBox* cboADS = nullptr;
    QComboBox* cboPDS = nullptr;
    QComboBox* cboECM = nullptr;
    QLineEdit* tbStealth = nullptr;
    QLineEdit* tbVSP = nullptr;
    QLineEdit* tbBVP = nullptr;
    QLineEdit* tbTVP = nullptr;
    QLineEdit* tbSpeed = nullptr;
    QLineEdit* tbCapacity = nullptr;
    QLineEdit* tbTgtSignature = nullptr;
    QLineEdit* tbEffSignature = nullptr;
    QLineEdit* tbAtkDie = nullptr;
    QLineEdit* tbDefDie = nullptr;
    QPushButton* pbSave = nullptr;
    QPushButton* pbDelete = nullptr;
    QPushButton* pbPrint = nullptr;
    QPushButton* pbDone = nullptr;
    QPushButton* pbPrintCards = nullptr;

private:
    // Controls bound to one value of the design.
    struct TextField
    {
        QLineEdit* box;
        std::string VehicleDesign::*value;
        int digits; // the most the player may type
    };
    struct ListField
    {
        QComboBox* list;
        int VehicleDesign::*value;
    };
    struct RadioField
    {
        QButtonGroup* group;
        int VehicleDesign::*value;
    };
    struct TickField
    {
        QCheckBox* box;
        bool VehicleDesign::*value;
    };

    QGroupBox* hullGroup();
    QGroupBox* directFireGroup();
    QGroupBox* indirectFireGroup();
    QGroupBox* missilesGroup();
    QGroupBox* defenseGroup();
    QGroupBox* capabilitiesGroup();
    QGroupBox* informationGroup();
    QLineEdit* numberBox(const char* name, QWidget* parent, std::string VehicleDesign::*value, int digits);
    QComboBox* list(const QString& name, QWidget* parent, const QStringList& entries);
    QComboBox* systemList(const char* name, QWidget* parent, const QStringList& entries, int VehicleDesign::*value);
    QGroupBox* radioGroup(const char* name, const QString& caption, QWidget* parent, const QStringList& entries,
        int VehicleDesign::*value);
    QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent, bool VehicleDesign::*value);

    QWidget* m_window;
    std::vector<TextField> m_texts;
    std::vector<ListField> m_lists;
    std::vector<RadioField> m_radios;
    std::vector<TickField> m_ticks;
    ui::TypingFilter* m_digitsOnly;
    ui::TypingFilter* m_noTyping;
};

} // namespace zenthar::vehicles
