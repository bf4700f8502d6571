#include "shell/windows/About.h"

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
    auto* head = new QLabel(heading, group);
    QFont font = head->font();
    font.setBold(true);
    font.setItalic(true);
    head->setFont(font);
    QPalette palette = head->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    head->setPalette(palette);
    layout->addWidget(head);
    for (const QString& line : lines) {
        auto* label = new QLabel(line, group);
        QPalette black = label->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(black);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return group;
}

} // namespace

TfrmAbout::TfrmAbout(ToolContext&, QWidget* parent)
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
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("pbOK"));
    ok->setToolTip(QStringLiteral("Click when finished reading"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(ok, 1, 0, 1, 2, Qt::AlignHCenter);

    // A fixed-size dialog, at least as large as designed, never smaller than its text needs.
    const QSize needed = sizeHint();
    setFixedSize(std::max(390, needed.width()), std::max(168, needed.height()));
}

} // namespace zenthar::shell
