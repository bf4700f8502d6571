#pragma once

#include "ui/ToolContext.h"

#include <QWidget>

class QLineEdit;
class QRadioButton;

namespace zenthar::shell {

/// The new-file window: a name, a game system, and "&Create", which makes an empty data file of that name
/// and the system's extension in the current directory and closes the window. A file that could not be
/// made, or that is refused, leaves the window open.
class TfrmCreateFile : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmCreateFile(ui::ToolContext& context, QWidget* parent = nullptr);

private:
    void pbCreateClick();

    ui::ToolContext& m_context;
    QLineEdit* m_tbFileName;
    QRadioButton* m_rbMV;
    QRadioButton* m_rbTK;
    QRadioButton* m_rbZR;
};

} // namespace zenthar::shell
