#include "tabletop/windows/Explore.h"

#include "tabletop/Exploration.h"
#include "ui/Controls.h"
#include "ui/Focus.h"
#include "ui/Labels.h"
#include "ui/Sizing.h"
#include "ui/Typing.h"

#include <algorithm>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zenthar::tabletop {

namespace {

constexpr QSize kDesignedSize {374, 121};
constexpr int kResultWidth = 361;

// Every key that types a character is discarded, so the ship type can only be picked from the list (a
// drop-down list would otherwise jump to the entry whose name starts with the letter typed). Keys that
// move the focus or the selection, and the dialog keys, pass.
constexpr ui::TypingRule kNoTyping {.accepts = nullptr, .takesBackspace = false};

} // namespace

TfrmExplore::TfrmExplore(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_state(context.state)
{
    setObjectName(QStringLiteral("frmExplore"));
    setWindowTitle(QStringLiteral("Exploring"));

    m_cboShip = new QComboBox(this);
    m_cboShip->setObjectName(QStringLiteral("cboShip"));
    for (const FateLine& line : kFateTable)
        m_cboShip->addItem(ui::qText(line.name));
    m_cboShip->setCurrentIndex(-1);
    // Typing is discarded in the closed list and in the open one alike.
    auto* discard = new ui::TypingFilter(kNoTyping, m_cboShip);
    discard->watch(m_cboShip);
    discard->watch(m_cboShip->view());

    // The result lines are the program's to write.
    m_tbResult1 = ui::figureBox(QStringLiteral("tbResult1"), this);
    m_tbResult2 = ui::figureBox(QStringLiteral("tbResult2"), this);
    m_tbResult1->setAccessibleName(QStringLiteral("Results, line 1"));
    m_tbResult2->setAccessibleName(QStringLiteral("Results, line 2"));
    // Wide enough for the longest line an expedition can show.
    QStringList lines;
    for (const OutcomeLines& outcome : kOutcomeLines)
        lines << ui::qText(outcome.first) << ui::qText(outcome.second);
    for (const DiscoveryLine& line : kDiscoveryTable)
        lines << ui::qText(line.text);
    for (QLineEdit* box : {m_tbResult1, m_tbResult2})
        box->setMinimumWidth(std::max(kResultWidth, ui::widthToShow(box, lines)));

    auto* explore = ui::pushButton(QStringLiteral("&Explore"), "pbExplore", this, this, &TfrmExplore::pbExploreClick);
    auto* done = ui::pushButton(QStringLiteral("&Done"), "pbDone", this, this, &QWidget::close);
    ui::dialogKeys(this, explore);

    auto* layout = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    QLabel* shipCaption = ui::boldLabel(QStringLiteral("Exploring Ship:"), this);
    shipCaption->setBuddy(m_cboShip);
    top->addWidget(shipCaption);
    top->addWidget(m_cboShip, 1);
    top->addSpacing(12);
    top->addWidget(explore);
    top->addWidget(done);
    layout->addLayout(top, 0, 0);
    layout->addWidget(ui::boldLabel(QStringLiteral("Results:"), this), 1, 0);
    layout->addWidget(m_tbResult1, 2, 0);
    layout->addWidget(m_tbResult2, 3, 0);
    layout->setRowStretch(4, 1);
    setTabOrder(m_cboShip, explore);
    setTabOrder(explore, done);

    ui::resizeToAtLeast(this, kDesignedSize);
}

void TfrmExplore::pbExploreClick()
{
    const int chosen = m_cboShip->currentIndex();
    if (chosen < 0)
        return;
    const Expedition expedition = explore(static_cast<ShipType>(chosen), m_state.Random);
    m_tbResult1->setText(ui::qText(expedition.firstLine));
    m_tbResult2->setText(ui::qText(expedition.secondLine));
    m_tbResult1->setCursorPosition(0);
    m_tbResult2->setCursorPosition(0);
}

} // namespace zenthar::tabletop
