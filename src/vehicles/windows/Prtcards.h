#pragma once

#include "ui/ToolContext.h"

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace zenthar::vehicles {

/// Print Cards: the designs of the selected vehicle file, each with a tick, printed as data cards at their
/// printed size, four to a landscape page (VehicleCardSheet), for an army's worth of cards in one print.
///
/// When shown, the window lists the designs as the file holds them, in file order, all ticked; a label says
/// how many cards the ticked designs make and on how many pages ("5 cards on 2 pages."). "&Print" reads the
/// ticked designs from the file again, fills their cards as the vehicle editor shows a design it loads (its
/// values and the figures they evaluate to, the ranges and chits from the ground weapons file) and prints
/// them through the context's printer, titled "<file name> cards". A file that cannot be read, a weapons
/// file missing, or a design that cannot be evaluated is reported and nothing is printed; a file that
/// another program changed since it was listed says so ("The file was changed by another program.") and is
/// listed again.
class TfrmPrintCards : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmPrintCards(ui::ToolContext& context, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Lists the designs of the selected file, all ticked; a failure is reported and lists none.
    void listDesigns();
    void showPages();
    std::vector<std::uint32_t> tickedPositions() const;
    void pbAllClick();
    void pbClearClick();
    void pbPrintClick();

    ui::ToolContext& m_context;
    std::vector<std::string> m_names; // as listed, by position less one
    QListWidget* m_lbDesigns = nullptr;
    QLabel* m_lPages = nullptr;
    QPushButton* m_pbAll = nullptr;
    QPushButton* m_pbClear = nullptr;
    QPushButton* m_pbPrint = nullptr;
    QPushButton* m_pbDone = nullptr;
};

} // namespace zenthar::vehicles
