#pragma once

#include "ui/ToolContext.h"

#include <QDialog>

class QPushButton;
class QTabWidget;

namespace zenthar::tabletop {

/// The ground game's combat results tables: a read-only notebook of two pages, "Ranges" (weapon ranges,
/// fire-control and missile-guidance dice) and "Effectiveness" (the chits each weapon family draws). It
/// opens on "Ranges"; "&Done" on either page, and the "OK" button the notebook covers, close it.
class TnbTKCRT : public QDialog
{
    Q_OBJECT

public:
    explicit TnbTKCRT(ui::ToolContext& context, QWidget* parent = nullptr);

private:
    QWidget* rangesPage();
    QWidget* effectivenessPage();

    QTabWidget* m_notebook;
    QPushButton* m_ok;
};

} // namespace zenthar::tabletop
