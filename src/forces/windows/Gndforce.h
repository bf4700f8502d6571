#pragma once

#include "forces/ForceRules.h"
#include "forces/GroundForce.h"
#include "records/Error.h"
#include "ui/DocumentControls.h"
#include "ui/DocumentKeeper.h"
#include "ui/ToolContext.h"
#include "ui/ToolRoles.h"
#include "ui/UnsavedWork.h"
#include "vehicles/VehicleRecord.h"

#include <array>
#include <optional>
#include <QHash>
#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QTabWidget;
class QVBoxLayout;

namespace zenthar::ui {
class MessageSink;
class TypingFilter;
} // namespace zenthar::ui

namespace zenthar::forces {

/// The ground force point calculator: counts typed on three pages (infantry; artillery ammunition,
/// special munitions and installations; leaders), totalled by category and overall, with the points the
/// force may spend on leaders. Leaving a box recomputes its category and then the totals; entering a
/// leader box does too. A box whose text is not a whole number ends that recomputation with the
/// conversion error, and the category's figure and the totals keep their values. Each box takes any
/// number of digits, and the sums are whole (never cut to 32 bits), so every figure shown is the force's.
///
/// A fourth page, Vehicles, holds eighteen lines of a design of the selected vehicle file and a count: the
/// designs' exact total points times the counts make the Vehicles total, which follows every choice and
/// count at once (an emptied count counts 0, and leaving it reports its conversion error). Each figure
/// shows its points truncated, as the vehicle editor does; the total and the limit count the hundredths.
/// With no vehicle file to read the page says why and the total stays 0.
///
/// A force can be kept as a ".TKF" document (Save, Save As, Open; the question "Save changes to <title>?"
/// before a changed force is lost), held to a points limit, given as text (Copy as text, Save as text) and
/// printed for the table (Print, and with "with vehicle cards" ticked, the cards of its vehicles after it).
/// Saving, giving the text and printing first count every category from its boxes, as opening a force
/// does; a category whose boxes hold something that is no number then keeps its figure and the conversion
/// error is reported (nothing is written, the text is not given, nothing is printed).
class TfrmGroundForces : public QWidget, public ui::UnsavedWork, public ui::DocumentTool
{
    Q_OBJECT

public:
    explicit TfrmGroundForces(ui::ToolContext& context, QWidget* parent = nullptr);

    bool settleUnsavedWork() override;
    bool openDocument(const std::string& path) override;

    /// The force as the window keeps it: every box's text, the vehicle lines, the title and the limit. A
    /// force that cannot be counted throws: the ConversionError of the first box or vehicle count that is no
    /// number, or PointsOutOfRange.
    GroundForce force() const;
    /// The force's file, empty for one never saved.
    const std::string& fileName() const { return m_document.fileName(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Category
    {
        None, // the militia rifle box: its count is read only when another infantry box is left
        Infantry,
        Ammo,
        Leaders,
        Vehicles,
    };
    struct VehicleRow
    {
        QComboBox* cboVehicle;
        QLabel* LVehPoints;
        QLineEdit* tbVehAmt;
        QLabel* LVehTotal;
    };
    /// A new count box, entered and left as its category says. `digitsOnly` boxes take only the digits
    /// and Backspace of the characters typed; the others take every character.
    QLineEdit* numberBox(QWidget* page, const QString& name, Category category, bool digitsOnly = true);
    QLineEdit* figure(QWidget* parent, const QString& name, const QString& widest);
    QWidget* infantryPage();
    /// The guns and rounds per gun of each artillery size, a group per size, on `page`.
    QVBoxLayout* artilleryAmmunition(QWidget* page);
    QWidget* ammunitionPage();
    QWidget* leadersPage();
    /// The vehicle lines on `page`: a design list, its points, a count box and the line's points, in their tab
    /// order.
    QGridLayout* vehicleLineControls(QWidget* page);
    QWidget* vehiclesPage();
    void buildDocumentControls(QGridLayout* totals);
    /// The force's file buttons, Print and its check box, in a row.
    QHBoxLayout* documentButtons(QPushButton* print);
    /// Makes the document controls keep the force, which begins as the window shows it.
    void keepDocument();
    void loadDesigns();
    void fillDesignLists();

    void tbInfantryExit();
    void tbAmmoExit();
    void tbLeaderEnterExit();

    void recompute(Category category);
    /// Counts every category from the boxes and lines, as the file's totals are: a category whose boxes
    /// do not convert, or add up to more than can be counted, keeps its sum. Returns the first such error.
    std::optional<Error> recomputeAll();
    /// The vehicle lines as the window shows them. A count that is empty or too large throws its
    /// ConversionError when `strict`, and counts 0 otherwise.
    std::array<VehicleLine, kVehicleLines> vehicleLines(bool strict) const;
    void vehicleChosen();
    void vehicleAmountLeft();
    void showSums();

    GroundForce shownForce() const;
    std::optional<std::string> text();
    /// Prints the force as a sheet for the table (forceSheet) and, with "with vehicle cards" ticked, the data
    /// cards of its vehicles' designs after it, four to a page. A box that holds no number, or a vehicle
    /// file that no longer holds a design as it was listed (where, under its name, every field as it was),
    /// is reported, with what to do, and nothing is printed.
    void pbPrintClick();
    /// Shows `force` in the boxes and lists, the designs offered being m_designs; counts nothing.
    void showForce(const GroundForce& force);
    bool openForce(const std::string& path);

    ui::ToolContext& m_context;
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

    std::array<QLineEdit*, kForceBoxCount> m_countBoxes {}; // every count box, in the order of kForceBoxes
    std::vector<OfferedDesign> m_designs; // what the vehicles page offers
    std::vector<vehicles::VehicleRecord> m_designRecords; // what m_designs were worked out from
    std::string m_vehicleFile; // the vehicle file the designs come from; empty when none could be read
    QStringListModel* m_designNames = nullptr; // "None" and the designs, shared by every line's list
    std::array<VehicleRow, kVehicleLines> m_vehicleRows {};
    QLabel* m_LVehicleFile = nullptr; // which vehicle file the page offers, or why it offers none
    QLabel* m_LChanges = nullptr;
    QLabel* m_LRemaining = nullptr;
    ui::DocumentControls m_documentControls {};
    QPushButton* m_pbDone = nullptr;
    QCheckBox* m_cbCards = nullptr;
    ui::DocumentKeeper<GroundForce> m_document; // the force's file, and the force as it holds it
};

} // namespace zenthar::forces
