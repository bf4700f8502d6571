#include "tabletop/windows/Tkcrt.h"

#include "tabletop/CombatTables.h"
#include "ui/Controls.h"
#include "ui/Labels.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zenthar::tabletop {

namespace {

// The tables tell families (and blocks) apart by alternating these two text colours.
const QColor kBlue(0, 0, 255);
const QColor kMaroon(128, 0, 0);

// Parity picks the colour: group 0 is blue, 1 maroon, 2 blue again. Neighbouring groups stand
// apart only while their numbers differ by an odd amount.
QColor alternating(std::size_t group)
{
    return group % 2 == 0 ? kBlue : kMaroon;
}

// The plain text of the tables, and their heads.
const ui::LabelStyle kPlain {.colour = QColor(Qt::black)};
const ui::LabelStyle kHead {.colour = QColor(Qt::black), .bold = true};

// The button lives on `parent`, a page, but closes `window`; closing the page itself would leave
// the dialog open.
QPushButton* doneButton(const char* objectName, QWidget* parent, QDialog* window)
{
    return ui::pushButton(QStringLiteral("&Done"), objectName, parent, window, &QWidget::close);
}

// The weapon range table: the heads, then one grid row per weapon, ranges right-aligned under their heads.
QWidget* rangeGrid(QWidget* parent)
{
    auto* grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("grdRanges"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(18);
    layout->setVerticalSpacing(2);
    for (std::size_t column = 0; column < kRangeHeads.size(); ++column) {
        layout->addWidget(ui::styledLabel(ui::qText(kRangeHeads[column]), kHead, grid), 0, static_cast<int>(column),
            column == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    for (std::size_t row = 0; row < kWeaponRanges.size(); ++row) {
        const WeaponRange& weapon = kWeaponRanges[row];
        // `endsFamily` takes the index into `kWeaponRanges`, not the grid line, which is one
        // higher. The underline then closes a family as a rule across its labels.
        const ui::LabelStyle look {
            .colour = alternating(static_cast<std::size_t>(weapon.family)), .underline = endsFamily(row)};
        const int line = static_cast<int>(row) + 1;
        layout->addWidget(ui::styledLabel(ui::qText(weapon.weapon), look, grid), line, 0, Qt::AlignLeft);
        const std::uint8_t ranges[] = {weapon.shortRange, weapon.mediumRange, weapon.longRange};
        for (int band = 0; band < 3; ++band) {
            // A range of 0 gets no label, and its cell stays empty. The column comes from `band`,
            // so a weapon with a medium range of 0 still has its long range in column 3.
            if (ranges[band] != 0) {
                layout->addWidget(ui::styledLabel(QString::fromStdString(rangeText(ranges[band])), look, grid), line,
                    band + 1, Qt::AlignRight);
            }
        }
    }
    return grid;
}

// "Fire Control": per level a bold heading over its three lines.
QGroupBox* fireControlGroup(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("Fire Control"), parent);
    group->setObjectName(QStringLiteral("gbFireControl"));
    auto* layout = new QGridLayout(group);
    layout->setVerticalSpacing(2);
    layout->setColumnMinimumWidth(0, 12);
    int line = 0;
    for (const FireControlBlock& block : kFireControl) {
        QLabel* heading = ui::styledLabel(ui::qText(block.level), kHead, group);
        if (line > 0)
            heading->setContentsMargins(0, 6, 0, 0);
        // The heading spans both columns while the entries sit in column 1, so the 12-pixel column
        // 0 acts as their indent and is not widened by the heading's text.
        layout->addWidget(heading, line++, 0, 1, 2);
        for (std::string_view entry : block.lines)
            layout->addWidget(ui::styledLabel(ui::qText(entry), kPlain, group), line++, 1);
    }
    return group;
}

// "Missile Guidance": the die, and beside it the guidance level that rolls it.
QGroupBox* missileGuidanceGroup(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("Missile Guidance"), parent);
    group->setObjectName(QStringLiteral("gbMissileGuidance"));
    auto* layout = new QGridLayout(group);
    layout->setVerticalSpacing(2);
    layout->setHorizontalSpacing(18);
    int line = 0;
    for (const MissileGuidance& guidance : kMissileGuidance) {
        layout->addWidget(ui::styledLabel(ui::qText(guidance.die), kPlain, group), line, 0);
        layout->addWidget(ui::styledLabel(ui::qText(guidance.level), kPlain, group), line, 1);
        ++line;
    }
    // The level column takes any spare width, which keeps the dice close to their levels.
    layout->setColumnStretch(1, 1);
    return group;
}

// The chit table: family, target or range, chits; one grid row per line, blocks in alternating colours and
// set apart by a little space.
QWidget* effectivenessGrid(QWidget* parent)
{
    auto* grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("grdEffectiveness"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(24);
    layout->setVerticalSpacing(2);
    for (std::size_t row = 0; row < kEffectiveness.size(); ++row) {
        const EffectivenessRow& entry = kEffectiveness[row];
        const QColor colour = alternating(entry.block);
        // Compares with the row before, so the rows of a block must be adjacent in the table. The
        // test `row > 0` comes first because row 0 has no predecessor to read.
        const bool opensBlock = row > 0 && kEffectiveness[row - 1].block != entry.block;
        const int line = static_cast<int>(row);
        // A row without a family label leaves a null in the first cell; the loop below skips it,
        // and column 0 stays blank on that line.
        QLabel* cells[] = {
            entry.familyLabel.empty()
                ? nullptr
                : ui::styledLabel(ui::qText(entry.familyLabel), {.colour = colour, .bold = true}, grid),
            ui::styledLabel(ui::qText(entry.target), {.colour = colour}, grid),
            ui::styledLabel(ui::qText(entry.chits), {.colour = colour}, grid),
        };
        for (int column = 0; column < 3; ++column) {
            if (!cells[column])
                continue;
            // Each label of the row gets the same top margin; giving it to one alone would put
            // that text out of line with its neighbours.
            if (opensBlock)
                cells[column]->setContentsMargins(0, 10, 0, 0);
            layout->addWidget(cells[column], line, column, Qt::AlignLeft);
        }
    }
    return grid;
}

} // namespace

// The order of the steps matters: the pages must be in the notebook before the size is taken, and
// the notebook must have its final place before the button is centred on it.
TnbTKCRT::TnbTKCRT(ui::ToolContext&, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("nbTKCRT"));
    setWindowTitle(QStringLiteral("Terrak"));

    // The "OK" button lies on the window itself, under the notebook that covers it: created first and
    // kept below it in the stacking order.
    m_ok = ui::pushButton(QStringLiteral("OK"), "pbOK", this, this, &QWidget::close);
    m_ok->setFocusPolicy(Qt::NoFocus); // covered, so it must not take the keyboard focus unseen

    m_notebook = new QTabWidget(this);
    m_notebook->setObjectName(QStringLiteral("nbPages"));
    m_notebook->addTab(rangesPage(), QStringLiteral("Ranges"));
    m_notebook->addTab(effectivenessPage(), QStringLiteral("Effectiveness"));
    m_notebook->setCurrentIndex(0);

    // The layout holds the notebook alone. With `m_ok` in it, the button would get a visible place
    // of its own and add to the size hint.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_notebook);

    // A fixed-size dialog frame, as large as the larger page needs.
    layout->activate();
    // The dialog is not shown yet, so no resize event has placed the notebook. Handing the layout
    // the new rectangle does so now; otherwise `geometry()` below would read a stale position.
    setFixedSize(sizeHint());
    layout->setGeometry(rect());
    const QSize okSize = m_ok->sizeHint();
    const QRect covered = m_notebook->geometry();
    // Half the button's size is taken off the centre to get its top left corner: an 80 x 24 button
    // starts 40 pixels left of the centre and 12 above it.
    m_ok->setGeometry(QRect(covered.center() - QPoint(okSize.width() / 2, okSize.height() / 2), okSize));
    m_ok->lower();
}

// The range table fills the left column over both rows, with the button at the top right and the
// two groups below it.
QWidget* TnbTKCRT::rangesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgRanges"));
    auto* layout = new QGridLayout(page);
    layout->setHorizontalSpacing(24);
    // Spanning both rows keeps the tall table from stretching the button's row and pushing the
    // groups down.
    layout->addWidget(rangeGrid(page), 0, 0, 2, 1, Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(doneButton("pbDone1", page, this), 0, 1, Qt::AlignTop | Qt::AlignRight);
    auto* groups = new QVBoxLayout;
    groups->addWidget(fireControlGroup(page));
    groups->addWidget(missileGuidanceGroup(page));
    groups->addStretch(1);
    layout->addLayout(groups, 1, 1);
    // Spare height goes to the groups' row, where the stretch after them absorbs it.
    layout->setRowStretch(1, 1);
    return page;
}

// One row is enough here: the table takes the spare width and height, and the button stays in the
// top right corner.
QWidget* TnbTKCRT::effectivenessPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgEffectiveness"));
    auto* layout = new QGridLayout(page);
    layout->setHorizontalSpacing(24);
    layout->addWidget(effectivenessGrid(page), 0, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(doneButton("pbDone2", page, this), 0, 1, Qt::AlignTop | Qt::AlignRight);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);
    return page;
}

} // namespace zenthar::tabletop
