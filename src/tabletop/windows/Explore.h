#pragma once

#include "ui/ToolContext.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace zenthar::tabletop {

/// One expedition at a time: pick the class of the exploring ship, "&Explore" rolls its fate and what it
/// discovers, and the two result lines show the outcome until the next expedition.
class TfrmExplore : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmExplore(ui::ToolContext& context, QWidget* parent = nullptr);

private:
    void pbExploreClick();

    shell::AppState& m_state;
    QComboBox* m_cboShip;
    QLineEdit* m_tbResult1;
    QLineEdit* m_tbResult2;
};

} // namespace zenthar::tabletop
