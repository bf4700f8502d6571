#pragma once

#include "ui/ToolContext.h"

#include <QDialog>

namespace zenthar::shell {

/// The About window: the program's credits. "&OK" closes it.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAbout(ui::ToolContext& context, QWidget* parent = nullptr);
};

} // namespace zenthar::shell
