#pragma once

#include "tabletop/Territory.h"
#include "ui/ToolContext.h"

#include <array>
#include <QWidget>

class QLabel;

namespace zenthar::tabletop {

/// A player's starting territories, one row each: kind, code and income. The home territory heads the list;
/// the other four are rolled when the window is first shown and kept until it is destroyed.
class TfrmGenerateTerritory : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmGenerateTerritory(ui::ToolContext& context, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    shell::AppState& m_state;
    bool m_rolled = false;
    std::array<QLabel*, kStartingTerritories> m_kinds {};
    std::array<QLabel*, kStartingTerritories> m_codes {};
    std::array<QLabel*, kStartingTerritories> m_incomes {};
};

} // namespace zenthar::tabletop
