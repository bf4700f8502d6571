#pragma once

#include "records/Error.h"
#include "ships/FleetDocument.h"
#include "ships/FleetRoster.h"
#include "ui/DocumentControls.h"
#include "ui/DocumentKeeper.h"
#include "ui/ToolContext.h"
#include "ui/ToolRoles.h"
#include "ui/UnsavedWork.h"

#include <array>
#include <cstdint>
#include <optional>
#include <QWidget>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zenthar::ships {

/// The fleet roster: eighteen lines, each a ship class of the selected ship file, its stored cost, a
/// number of ships and the line's cost, and the fleet's total. The classes (the first 100 of the file)
/// are read once, when the window is created; a file error is reported and leaves every list empty, and a
/// file of more classes than are offered is named under the rows. The line costs and the total always
/// follow the classes and counts shown: a choice or a typed count updates them at once. An amount box
/// that is not a number (an emptied one) counts as 0 until it is filled, and leaving any amount box while
/// one is so reports its conversion error.
///
/// A roster can be kept: Save writes it to its file (a ".ZRF" document, see FleetDocument), Save As to
/// another, Open reads one back over the ship file it names (selecting that ship file), and a roster
/// changed since it was last saved or opened asks "Save changes to <title>?" before it is lost. A points
/// limit shows what remains of it beside the total; Copy as text and Save as text give the roster as text,
/// and Print gives it on paper for the table, with a damage track for each ship.
class TfrmEdtZR : public QWidget, public ui::UnsavedWork, public ui::FactionTool, public ui::DocumentTool
{
    Q_OBJECT

public:
    explicit TfrmEdtZR(ui::ToolContext& context, QWidget* parent = nullptr);

    bool settleUnsavedWork() override;
    void useFaction(shell::Faction faction) override;
    bool openDocument(const std::string& path) override;

    /// The roster as it stands in the window, its counts converted (ConversionError for an amount box that
    /// is not a number).
    FleetDocument roster() const;
    /// The roster's file, empty for one never saved.
    const std::string& fileName() const { return m_document.fileName(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Line
    {
        QComboBox* cboShip;
        QLabel* LCost;
        QLineEdit* tbAmt;
        QLabel* LTotal;
        std::uint16_t cost = 0; // the cost LCost shows
    };

    /// The roster's lines: a class list, its cost, an amount box and the line's total, in their tab order.
    QGridLayout* rosterLines();
    void buildDocumentControls();
    /// Makes the document controls keep the roster, which begins as the window shows it.
    void keepDocument();
    /// The roster's file buttons, and Print, one under the other.
    QVBoxLayout* documentButtons(QPushButton* print);
    void load(const std::string& fileName, records::FileSystem& fileSystem);
    void fillLists();
    void cboShipClick();
    void tbAmtExit();
    /// Sets every line cost and the total from the costs and counts shown; a count that is not a number
    /// counts as 0. Returns the conversion error of the first such count, if any.
    std::optional<ConversionError> recompute();
    void showLimit(std::int64_t total);
    /// The fleet's faction and ship file, on its label.
    void showFleet();

    /// The roster as it stands, for telling whether it changed: an amount that is no number is -1.
    FleetDocument shownRoster() const;
    /// Prints the roster as a sheet for the table (fleetSheet), or reports the amount box that holds no
    /// number and prints nothing.
    void pbPrintClick();
    /// The roster's text, or nothing when an amount box holds no number (reported).
    std::optional<std::string> text();
    bool openRoster(const std::string& path);

    ui::ToolContext& m_context;
    ui::MessageSink& m_messages;
    RosterOffer m_offer;
    std::string m_shipFile; // the ship file the classes come from
    RosterFaction m_faction = RosterFaction::Human;
    OptionalRules m_options;
    ui::DocumentKeeper<FleetDocument> m_document; // the roster's file, and the roster as it holds it
    std::array<Line, kRosterLines> m_lines {};
    QLabel* m_LGrandTotal;
    QLabel* m_LNotOffered;
    QLabel* m_LRemaining = nullptr;
    QLabel* m_LChanges = nullptr;
    QLabel* m_LFleet = nullptr;
    ui::DocumentControls m_documentControls {};
    QPushButton* m_pbDone = nullptr;
    QVBoxLayout* m_side = nullptr;
    bool m_recomputing = false;
};

} // namespace zenthar::ships
