#pragma once

#include "ui/ToolContext.h"

#include <array>
#include <QWidget>

class QLabel;

namespace zenthar::tabletop {

/// The chit draw: each press of "Draw" draws five chits from the cup and shows their pictures side by
/// side. The chit pictures are files read from the current directory each time a chit is drawn.
class TfrmDrawChit : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmDrawChit(ui::ToolContext& context, QWidget* parent = nullptr);

private:
    void pbDrawClick();

    ui::ToolContext& m_context;
    std::array<QLabel*, 5> m_imgChit {};
};

} // namespace zenthar::tabletop
