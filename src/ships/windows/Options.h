#pragma once

#include "ui/ToolContext.h"

#include <QWidget>

class QCheckBox;

namespace zenthar::ships {

/// The optional construction rules. The boxes open showing the rules in force; "&Done" sets all five flags
/// from them at once and closes the window. Closing it any other way changes nothing.
class TfrmOptionalRules : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmOptionalRules(ui::ToolContext& context, QWidget* parent = nullptr);

private:
    void pbDoneClick();

    shell::AppState& m_state;
    QCheckBox* m_cbBeam;
    QCheckBox* m_cbXantor;
    QCheckBox* m_cbMass18;
    QCheckBox* m_cbMass36;
    QCheckBox* m_cbExtraArmor;
};

} // namespace zenthar::ships
