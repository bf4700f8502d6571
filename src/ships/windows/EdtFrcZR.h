#pragma once

#include "shell/windows/ToolContext.h"
#include "ships/FleetRoster.h"

#include <array>
#include <cstdint>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zenthar::ships {

/// The fleet roster: eighteen lines, each a ship class of the selected ship file, its stored cost, a
/// number of ships and the line's cost, and the fleet's total. The classes (the first 100 of the file)
/// are read once, when the window is created; a file error is reported and leaves every list empty.
/// Choosing a class shows its cost at once; the line costs and the total follow when an amount box is
/// next left, from the costs shown then. An amount box that is not a number ends that recomputation with
/// the conversion error: the lines above it show their new costs, the rest and the total keep theirs.
/// Nothing is written.
class TfrmEdtZR : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmEdtZR(shell::ToolContext& context, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Line
    {
        QComboBox* cboShip;
        QLabel* LCost;
        QLineEdit* tbAmt;
        QLabel* LTotal;
        std::uint16_t cost = 0; // the cost LCost shows
    };

    void load(const std::string& fileName);
    void cboShipClick();
    void tbAmtExit();

    shell::MessageSink& m_messages;
    std::vector<RosterClass> m_classes;
    std::array<Line, kRosterLines> m_lines {};
    QLabel* m_LGrandTotal;
    bool m_recomputing = false;
};

} // namespace zenthar::ships
