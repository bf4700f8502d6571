#pragma once

#include "records/Error.h"
#include "ships/FleetRoster.h"
#include "ui/ToolContext.h"

#include <array>
#include <cstdint>
#include <optional>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zenthar::ships {

/// The fleet roster: eighteen lines, each a ship class of the selected ship file, its stored cost, a
/// number of ships and the line's cost, and the fleet's total. The classes (the first 100 of the file)
/// are read once, when the window is created; a file error is reported and leaves every list empty, and a
/// file of more classes than are offered is named under the rows. The line costs and the total always
/// follow the classes and counts shown: a choice or a typed count updates them at once. An amount box
/// that is not a number (an emptied one) counts as 0 until it is filled, and leaving any amount box while
/// one is so reports its conversion error. Nothing is written.
class TfrmEdtZR : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmEdtZR(ui::ToolContext& context, QWidget* parent = nullptr);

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

    void load(const std::string& fileName, records::FileSystem& fileSystem);
    void cboShipClick();
    void tbAmtExit();
    /// Sets every line cost and the total from the costs and counts shown; a count that is not a number
    /// counts as 0. Returns the conversion error of the first such count, if any.
    std::optional<ConversionError> recompute();

    ui::MessageSink& m_messages;
    std::vector<RosterClass> m_classes;
    std::array<Line, kRosterLines> m_lines {};
    QLabel* m_LGrandTotal;
    QLabel* m_LNotOffered;
    bool m_recomputing = false;
};

} // namespace zenthar::ships
