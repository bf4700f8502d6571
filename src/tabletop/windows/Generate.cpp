#include "tabletop/windows/Generate.h"

#include "tabletop/Territory.h"
#include "ui/Controls.h"
#include "ui/Focus.h"
#include "ui/Labels.h"
#include "ui/Sizing.h"

#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace zenthar::tabletop {

namespace {

// Where the designed window starts its code and income columns, and its size.
constexpr int kCodeColumnX = 168;
constexpr int kIncomeColumnX = 210;
constexpr QSize kDesignedSize {305, 153};
constexpr int kRowPitch = 18;

QLabel* columnLabel(QWidget* parent, int number, const QColor& color, bool bold)
{
    QLabel* label = ui::styledLabel(QString(), {.colour = color, .bold = bold}, parent);
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    return label;
}

} // namespace

TfrmGenerateTerritory::TfrmGenerateTerritory(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_state(context.state)
{
    setObjectName(QStringLiteral("frmGenerateTerritory"));
    setWindowTitle(QStringLiteral("Generate Starting Territories"));

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    // The labels are numbered down the columns: Label1 is the first kind, the codes and incomes follow.
    constexpr int rows = static_cast<int>(kStartingTerritories);
    for (int row = 0; row < rows; ++row) {
        m_kinds[row] = columnLabel(this, row + 1, Qt::black, true);
        m_codes[row] = columnLabel(this, rows + row + 1, QColor(0x00, 0x00, 0x80), false); // navy
        m_incomes[row] = columnLabel(this, 2 * rows + row + 1, QColor(0x00, 0x00, 0xFF), false); // blue
        layout->addWidget(m_kinds[row], row, 0);
        layout->addWidget(m_codes[row], row, 1);
        layout->addWidget(m_incomes[row], row, 2);
        layout->setRowMinimumHeight(row, kRowPitch - layout->verticalSpacing());
    }

    // The columns start where the designed window has them, further right only when a longer kind needs it.
    const QMargins margins = layout->contentsMargins();
    const int spacing = layout->horizontalSpacing();
    layout->setColumnMinimumWidth(0, kCodeColumnX - margins.left() - spacing);
    layout->setColumnMinimumWidth(1, kIncomeColumnX - kCodeColumnX - spacing);
    layout->setColumnStretch(2, 1);
    for (const Territory& line : kTerritoryTable) {
        // Size each column for the widest text it can show, so no roll is clipped.
        m_kinds[0]->setText(ui::qText(line.kind));
        m_codes[0]->setText(ui::qText(line.code));
        m_incomes[0]->setText(ui::qText(line.income));
        layout->setColumnMinimumWidth(0, std::max(layout->columnMinimumWidth(0), m_kinds[0]->sizeHint().width()));
        layout->setColumnMinimumWidth(1, std::max(layout->columnMinimumWidth(1), m_codes[0]->sizeHint().width()));
        layout->setColumnMinimumWidth(2, std::max(layout->columnMinimumWidth(2), m_incomes[0]->sizeHint().width()));
    }
    for (QLabel* label : {m_kinds[0], m_codes[0], m_incomes[0]})
        label->clear();

    auto* done = ui::pushButton(QStringLiteral("&Done"), "Button1", this, this, &QWidget::close);
    // The territories are rolled as the window opens: its one button is the one Return presses.
    ui::dialogKeys(this, done);
    layout->setRowStretch(rows, 1);
    layout->addWidget(done, rows + 1, 0, 1, 3, Qt::AlignHCenter);

    ui::resizeToAtLeast(this, kDesignedSize);
}

void TfrmGenerateTerritory::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Restoring a minimised window shows it again: the rows are rolled once only.
    if (!m_rolled) {
        m_rolled = true;
        FormShow();
    }
}

void TfrmGenerateTerritory::FormShow()
{
    const auto rows = rollStartingTerritories(m_state.Random);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        m_kinds[row]->setText(ui::qText(rows[row].kind));
        m_codes[row]->setText(ui::qText(rows[row].code));
        m_incomes[row]->setText(ui::qText(rows[row].income));
    }
}

} // namespace zenthar::tabletop
