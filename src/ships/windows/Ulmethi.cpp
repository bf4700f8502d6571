#include "ships/windows/Ulmethi.h"

#include "records/Error.h"
#include "records/Numbers.h"
#include "ships/UlmethiTables.h"
#include "ui/Controls.h"
#include "ui/Focus.h"
#include "ui/Labels.h"
#include "ui/MessageSink.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zenthar::ships {

namespace {

// The notebook's two heights: the short pages, and the long page of capital ships.
constexpr int kShortHeight = 209;
constexpr int kTallHeight = 441;

// The label of one figure: a number right-aligned under its column head.
QLabel* figure(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A page of rows that scrolls should its rows ever need more room than the notebook gives them (a large
// font): a row is then out of sight, never cut. It asks for the room its rows take.
class Page : public QScrollArea
{
public:
    Page()
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
    }
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

} // namespace

TfrmUlmethi::TfrmUlmethi(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_messages(context.messages)
{
    setObjectName(QStringLiteral("frmUlmethi"));
    setWindowTitle(QStringLiteral("Ulmethi Ship Design"));

    m_tabShips = new QTabWidget(this);
    m_tabShips->setObjectName(QStringLiteral("tabShips"));
    for (const UlmethiPage& shipClass : kUlmethiPages) {
        // The 31 capital ships stand in two columns, so that the long page fits its 441 pixels.
        const bool capital = &shipClass == &kUlmethiPages.back();
        QWidget* tab = page(ulmethiMasses(shipClass), capital ? 2 : 1);
        if (capital)
            m_capitalShips = tab;
        tab->setAccessibleName(ui::qText(shipClass.Name)); // the page scrolls, and takes the focus to do so
        m_tabShips->addTab(tab, ui::qText(shipClass.Name));
    }
    connect(m_tabShips, &QTabWidget::currentChanged, this, &TfrmUlmethi::tabShipsClick);

    auto* done = ui::pushButton(QStringLiteral("&Done"), "pbDone", this, this, &QWidget::close);
    ui::dialogKeys(this, nullptr, [this] { close(); });

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tabShips, 0, Qt::AlignTop);
    layout->addWidget(done, 0, Qt::AlignTop);
    // The window follows the notebook as it grows and shrinks.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_tabShips->setFixedHeight(kShortHeight);
}

QWidget* TfrmUlmethi::page(const std::vector<int>& masses, int columns)
{
    auto* scroller = new Page;
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(9, 4, 9, 4);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(14);

    const int perColumn = (static_cast<int>(masses.size()) + columns - 1) / columns;
    for (int column = 0; column < columns; ++column) {
        const int left = column * 5; // four figures and a gap
        int row = 0;
        for (const char* head : {"Mass", "Power", "Damage", "Cost"}) {
            auto* label = ui::boldLabel(QString::fromLatin1(head), content, Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(label, 0, left + row++);
        }
        if (column > 0)
            grid->setColumnMinimumWidth(left - 1, 16);
        for (int line = 0; line < perColumn; ++line) {
            const auto index = static_cast<std::size_t>(column * perColumn + line);
            if (index >= masses.size())
                break;
            const QString suffix = QStringLiteral("%1").arg(masses[index], 2, 10, QLatin1Char('0'));
            const Row figures {
                figure(QStringLiteral("lm") + suffix, QString::number(masses[index]), content),
                figure(QStringLiteral("lp") + suffix, QStringLiteral("0"), content),
                figure(QStringLiteral("ld") + suffix, QStringLiteral("0"), content),
                figure(QStringLiteral("lc") + suffix, QStringLiteral("0"), content),
            };
            int cell = left;
            for (QLabel* label : {figures.mass, figures.power, figures.damage, figures.cost})
                grid->addWidget(label, line + 1, cell++);
            m_rows.push_back(figures);
        }
    }
    grid->setRowStretch(perColumn + 1, 1);
    grid->setColumnStretch(columns * 5, 1);
    scroller->setWidget(content);
    return scroller;
}

void TfrmUlmethi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown by the program, not restored from the task bar.
    if (event->spontaneous())
        return;
    m_tabShips->setFixedHeight(kShortHeight);
    computeRows();
}

void TfrmUlmethi::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QScreen* shownOn = screen();
    if (isVisible() && event->oldSize().isValid() && shownOn) {
        QRect frame = frameGeometry();
        frame.moveCenter(shownOn->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfrmUlmethi::tabShipsClick()
{
    m_tabShips->setFixedHeight(m_tabShips->currentWidget() == m_capitalShips ? kTallHeight : kShortHeight);
}

void TfrmUlmethi::computeRows()
{
    ui::guarded(m_messages, this, [this] {
        for (const Row& row : m_rows) {
            // The mass a row shows is the mass it tabulates.
            const UlmethiRow figures = ulmethiRow(parseInteger(row.mass->text().toStdString()));
            row.power->setText(QString::number(figures.Power));
            row.damage->setText(QString::number(figures.Damage));
            row.cost->setText(QString::number(figures.Cost));
        }
    });
}

} // namespace zenthar::ships
