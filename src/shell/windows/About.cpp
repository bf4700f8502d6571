#include "shell/windows/About.h"

#include "ui/Controls.h"
#include "ui/Labels.h"
#include "ui/Sizing.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenthar::shell {

namespace {

// A credit block: a heading line in blue bold italic, then plain black lines.
QGroupBox* creditGroup(
    const QString& title, const char* objectName, const QString& heading, const QStringList& lines, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(ui::styledLabel(heading, {.colour = QColor(Qt::blue), .bold = true, .italic = true}, group));
    for (const QString& line : lines)
        layout->addWidget(ui::styledLabel(line, {.colour = QColor(Qt::black)}, group));
    layout->addStretch(1);
    return group;
}

} // namespace

TfrmAbout::TfrmAbout(ui::ToolContext&, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    // A fixed dialog border: a title and a close box, nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QGridLayout(this);
    layout->addWidget(creditGroup(QStringLiteral("Software"), "gbSoftware", QStringLiteral("Zenthar 4.40"),
                          {QStringLiteral("Ship, vehicle and force designer"),
                              QStringLiteral("Written by the Zenthar team"), QStringLiteral("C++ and Qt 6")},
                          this),
        0, 0);
    layout->addWidget(
        creditGroup(QStringLiteral("Game Systems"), "gbGameSystems", QStringLiteral("Zenthar"),
            {QStringLiteral("Space combat: Human, Xan'Tor, Ul'Methi"), QStringLiteral("Terrak: ground vehicle combat"),
                QStringLiteral("Morvath: infantry combat")},
            this),
        0, 1);
    auto* ok = ui::pushButton(QStringLiteral("&OK"), "pbOK", this, this, &QWidget::close);
    ok->setToolTip(QStringLiteral("Click when finished reading"));
    ok->setDefault(true);
    layout->addWidget(ok, 1, 0, 1, 2, Qt::AlignHCenter);

    // A fixed-size dialog, at least as large as designed, never smaller than its text needs.
    setFixedSize(ui::atLeastDesigned(this, {390, 168}));
}

} // namespace zenthar::shell
