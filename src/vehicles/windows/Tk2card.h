#pragma once

#include "ui/ToolContext.h"
#include "vehicles/GroundWeapons.h"
#include "vehicles/VehicleCard.h"
#include "vehicles/VehicleRules.h"

#include <array>
#include <QLabel>
#include <QWidget>
#include <string>

class QCheckBox;

namespace zenthar::vehicles {

/// A text of the data card that is never cut and never widens the card: its box keeps the size it was
/// designed with (or what the card's layout gives it), and a text too long for it is drawn in a smaller
/// size of the same font until it fits.
class CardText : public QLabel
{
public:
    CardText(QSize designed, QWidget* parent);

    QSize sizeHint() const override { return m_designed; }
    QSize minimumSizeHint() const override { return m_designed; }

    /// The font the text is drawn in: the label's font, at the largest pixel size up to its own at which
    /// the whole text fits the box.
    QFont shownFont() const;
    /// Where the text is drawn: inside the frame, margin and indent.
    QRect textRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_designed;
};

/// The vehicle data card on the screen, framed as it goes to paper: a white card with a title band in the
/// print colour, the statistics, five weapon rows and the eleven capability ticks. Its fields are read-only
/// and it has no buttons; it is shown while a card is printed (printVehicleCard), and the page is drawn from
/// the same fields in the same layout (paintVehicleCard).
class TfrmTKCard : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmTKCard(ui::ToolContext& context, QWidget* parent = nullptr);

    /// Writes every field of the card. A text longer than its box is drawn smaller (CardText); the card
    /// keeps its size.
    void showCard(const VehicleCard& card);

protected:
    /// The band and the title take the print colour; the pointer shows the hourglass over the card.
    void showEvent(QShowEvent* event) override;
    /// Empties the weapon rows, the APSW, point-defence and ECM-die boxes, unticks every capability and
    /// gives the pointer back its arrow.
    void closeEvent(QCloseEvent* event) override;
    /// The card's frame.
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row
    {
        QLabel* weapon;
        QLabel* mount;
        std::array<std::array<QLabel*, 3>, kRangeBands> bands; // range, die, chits by band
    };

    QWidget* titleBand();
    /// The statistics boxes, each at its designed size, empty.
    void statisticBoxes();
    QLayout* statistics();
    QLayout* weaponTable();
    QWidget* capabilities();
    void setBandColour(const QColor& colour);
    /// Sizes the card to what its texts need, and at least to its designed size.
    void fitToTexts();

    ui::ToolContext& m_context;
    QWidget* m_band = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_tbName = nullptr;
    QLabel* m_tbSize = nullptr;
    QLabel* m_tbBasicSignature = nullptr;
    QLabel* m_tbStealth = nullptr;
    QLabel* m_tbTargetDie = nullptr;
    QLabel* m_tbECM = nullptr;
    QLabel* m_tbECMDie = nullptr;
    QLabel* m_tbPDS = nullptr;
    QLabel* m_tbPDSDie = nullptr;
    QLabel* m_tbArmor = nullptr;
    QLabel* m_tbMobility = nullptr;
    QLabel* m_tbMove = nullptr;
    QLabel* m_tbPoints = nullptr;
    QLabel* m_tbFireCon = nullptr;
    QLabel* m_tbAPSW = nullptr;
    std::array<Row, kCardWeaponRows> m_rows {};
    std::array<QCheckBox*, 11> m_capabilities {};
};

/// Prints the data card of the design shown in the vehicle editor `editor` (nullptr: none): `name` as typed
/// in the name box, the design in its controls and the figures its "Information" box shows, saved or not.
/// Creates and shows a card, fills it (ranges and chits from `weaponsFile`, or from the file of that name in
/// the context's program data folder when the current directory has none), prints it on one page through
/// the context's printer, drawn from its fields (VehicleCardPage) and titled with the name, and closes it.
/// Whether the print succeeds, fails (the printer reports it) or is cancelled, every window is as it was
/// before it (ui::WindowsAsTheyWere): the editor is never minimised and is the active window again.
///
/// When the fill fails (the weapons file missing or too short, an armour text that is no number) the error
/// is reported through the context's messages, nothing is printed, the editor is left as it was, and the
/// card stays on the screen with the fields filled so far until the user closes it. A card left on the
/// screen deletes itself when closed, and goes with the editor when the editor is destroyed.
///
/// Returns the card left on the screen, or nullptr when the card was printed (or not) and closed.
TfrmTKCard* printVehicleCard(ui::ToolContext& context, QWidget* editor, const std::string& name,
    const VehicleDesign& design, const TVehicleStats& shown, const std::string& weaponsFile = kGroundWeaponsFileName);

} // namespace zenthar::vehicles
