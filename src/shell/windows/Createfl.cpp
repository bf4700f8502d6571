#include "shell/windows/Createfl.h"

#include "shell/DataFiles.h"
#include "ui/Controls.h"
#include "ui/Focus.h"
#include "ui/Labels.h"
#include "ui/MessageSink.h"
#include "ui/Sizing.h"
#include "ui/Typing.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zenthar::shell {

TfrmCreateFile::TfrmCreateFile(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmCreateFile"));
    setWindowTitle(QStringLiteral("Create New File"));

    QLabel* label = ui::boldLabel(QStringLiteral("File Name:  "), this, Qt::AlignRight | Qt::AlignVCenter);
    label->setObjectName(QStringLiteral("lblFileName"));

    m_tbFileName = new QLineEdit(this);
    m_tbFileName->setObjectName(QStringLiteral("tbFileName"));
    m_tbFileName->setToolTip(QStringLiteral("Type in the filename.  Do NOT include an extension."));
    ui::dropControlCharacters(m_tbFileName);
    label->setBuddy(m_tbFileName);

    auto* group = new QGroupBox(QStringLiteral("File Type"), this);
    group->setObjectName(QStringLiteral("gbFileType"));
    auto radio = [group](const char* name, const QString& caption) {
        auto* button = new QRadioButton(caption, group);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    m_rbMV = radio("rbMV", QStringLiteral("Morvath"));
    m_rbTK = radio("rbTK", QStringLiteral("Terrak"));
    m_rbZR = radio("rbZR", QStringLiteral("Zenthar"));
    m_rbTK->setChecked(true);
    auto* types = new QVBoxLayout(group);
    for (QRadioButton* button : {m_rbMV, m_rbTK, m_rbZR})
        types->addWidget(button);

    auto* create = ui::pushButton(QStringLiteral("&Create"), "pbCreate", this, this, &TfrmCreateFile::pbCreateClick);
    create->setDefault(true);
    auto* cancel = ui::pushButton(QStringLiteral("Ca&ncel"), "pbCancel", this, this, &QWidget::close);
    ui::dialogKeys(this, create, [cancel] { ui::pressButton(cancel); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(create);
    buttons->addWidget(cancel);
    buttons->addStretch(1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_tbFileName, 0, 1, 1, 2);
    layout->addWidget(group, 1, 0, 1, 2);
    layout->addLayout(buttons, 1, 2);
    layout->setColumnStretch(1, 1);

    ui::resizeToAtLeast(this, {260, 140});
}

void TfrmCreateFile::pbCreateClick()
{
    // One type is checked from the start and the buttons are exclusive, so neither Terrak nor
    // Zenthar checked means Morvath.
    const DataFileKind kind = m_rbTK->isChecked() ? DataFileKind::Vehicles
        : m_rbZR->isChecked()                     ? DataFileKind::Ships
                                                  : DataFileKind::Infantry;
    // Declared outside the guarded call because the message below needs the name that
    // createDataFile returned.
    std::string created;
    // The name goes to the file system exactly as typed.
    if (!ui::guarded(m_context.messages, this,
            [&] { created = createDataFile(kind, m_tbFileName->text().toStdString(), m_context.fileSystem); }))
        return;
    m_context.messages.information(this, QString::fromStdString(created) + QStringLiteral(" created."));
    close();
}

} // namespace zenthar::shell
