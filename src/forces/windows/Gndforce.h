#pragma once

#include "forces/ForceRules.h"
#include "ui/ToolContext.h"

#include <array>
#include <QHash>
#include <QWidget>

class QGridLayout;
class QLineEdit;
class QTabWidget;

namespace zenthar::ui {
class MessageSink;
class TypingFilter;
} // namespace zenthar::ui

namespace zenthar::forces {

/// The ground force point calculator: counts typed on three pages (infantry; artillery ammunition,
/// special munitions and installations; leaders), totalled by category and overall, with the points the
/// force may spend on leaders. Leaving a box recomputes its category and then the totals; entering a
/// leader box does too. A box whose text is not a whole number ends that recomputation with the
/// conversion error, and the category's figure and the totals keep their values. Each box takes at most
/// four characters, and the sums are whole (never cut to 32 bits), so every figure shown is the force's.
/// Nothing is read or written; the Vehicles figure stays 0.
class TfrmGroundForces : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmGroundForces(ui::ToolContext& context, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Category
    {
        None, // the militia rifle box: its count is read only when another infantry box is left
        Infantry,
        Ammo,
        Leaders,
    };
    /// A new count box, entered and left as its category says. `digitsOnly` boxes take only the digits
    /// and Backspace of the characters typed; the others take every character.
    QLineEdit* numberBox(QWidget* page, const QString& name, Category category, bool digitsOnly = true);
    QLineEdit* figure(QWidget* parent, const QString& name, const QString& widest);
    QWidget* infantryPage();
    QWidget* ammunitionPage();
    QWidget* leadersPage();

    void tbInfantryExit();
    void tbAmmoExit();
    void tbLeaderEnterExit();

    void recompute(Category category);
    void showSums();

    ui::MessageSink& m_messages;
    ui::TypingFilter* m_digitsOnly; // the key filter of the boxes that take only digits
    CategorySums m_sums;
    bool m_recomputing = false;
    QHash<const QObject*, Category> m_boxes;

    QTabWidget* m_nbGndForces;
    std::array<QLineEdit*, kInfantryKinds> m_tbMilitia {};
    std::array<QLineEdit*, kInfantryKinds> m_tbLine {};
    std::array<QLineEdit*, kInfantryKinds> m_tbPower {}; // no box for the assault row
    std::array<std::array<QLineEdit*, kShells>, kArtillerySizes> m_tbGuns {};
    std::array<std::array<QLineEdit*, kShells>, kArtillerySizes> m_tbRounds {};
    std::array<QLineEdit*, kSpecialMunitions> m_tbMissions {};
    std::array<QLineEdit*, kInstallations> m_tbInstallations {};
    std::array<std::array<QLineEdit*, kLeaderRatings>, kLeaderQualities> m_tbLeaderCounts {};
    QLineEdit* m_tbMaximum;
    QLineEdit* m_tbVehicles;
    QLineEdit* m_tbInfantry;
    QLineEdit* m_tbAmmunition;
    QLineEdit* m_tbLeaders;
    QLineEdit* m_tbTotal;
};

} // namespace zenthar::forces
