#pragma once

#include "ui/ToolContext.h"

#include <QWidget>
#include <vector>

class QLabel;
class QTabWidget;

namespace zenthar::ships {

/// The Ul'Methi design tables: a notebook of three pages, "Escorts", "Cruisers" and "Capital Ships", with
/// one row per even mass (labels lmNN, lpNN, ldNN, lcNN: the mass, power, damage and cost of mass NN).
/// Showing the window makes the notebook 209 pixels high and fills every row from its mass; a change of
/// page makes it 209 pixels again, or 441 for the long "Capital Ships" page. "&Done" closes the window.
/// Nothing is read or written.
class TfrmUlmethi : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmUlmethi(ui::ToolContext& context, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    /// A window on the screen that grows or shrinks with its notebook stays centred on its screen, where it
    /// opened.
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row
    {
        QLabel* mass;
        QLabel* power;
        QLabel* damage;
        QLabel* cost;
    };
    QWidget* page(const std::vector<int>& masses, int columns);
    void tabShipsClick();
    void computeRows();

    ui::MessageSink& m_messages;
    QTabWidget* m_tabShips;
    QWidget* m_capitalShips = nullptr;
    std::vector<Row> m_rows; // in mass order
};

} // namespace zenthar::ships
