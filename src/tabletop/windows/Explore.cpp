#include "tabletop/windows/Explore.h"

#include "tabletop/Exploration.h"

#include <algorithm>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zenthar::tabletop {

namespace {

constexpr QSize kDesignedSize {374, 121};
constexpr int kResultWidth = 361;

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

QLabel* boldLabel(const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Discards every key that types a character, so the ship type can only be picked from the list (a
// drop-down list would otherwise jump to the entry whose name starts with the letter typed). Keys that
// move the focus or the selection pass.
class DiscardTyping : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool movesFocus = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (!key->text().isEmpty() && !movesFocus)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QLineEdit* resultBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The result lines are the program's to write: nothing typed, pasted or deleted changes them.
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, Qt::red);
    box->setPalette(palette);
    return box;
}

} // namespace

TfrmExplore::TfrmExplore(shell::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_state(context.state)
{
    setObjectName(QStringLiteral("frmExplore"));
    setWindowTitle(QStringLiteral("Exploring"));

    m_cboShip = new QComboBox(this);
    m_cboShip->setObjectName(QStringLiteral("cboShip"));
    for (const FateLine& line : kFateTable)
        m_cboShip->addItem(text(line.name));
    m_cboShip->setCurrentIndex(-1);
    // Typing is discarded in the closed list and in the open one alike.
    auto* discard = new DiscardTyping(m_cboShip);
    m_cboShip->installEventFilter(discard);
    m_cboShip->view()->installEventFilter(discard);

    m_tbResult1 = resultBox("tbResult1", this);
    m_tbResult2 = resultBox("tbResult2", this);
    // Wide enough for the longest line an expedition can show. A line edit's size hint is seventeen 'x'
    // wide plus its frame and margins.
    int longest = 0;
    const QFontMetrics metrics = m_tbResult1->fontMetrics();
    for (const OutcomeLines& lines : kOutcomeLines)
        longest = std::max(
            {longest, metrics.horizontalAdvance(text(lines.first)), metrics.horizontalAdvance(text(lines.second))});
    for (const DiscoveryLine& line : kDiscoveryTable)
        longest = std::max(longest, metrics.horizontalAdvance(text(line.text)));
    const int frame = m_tbResult1->sizeHint().width() - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
    for (QLineEdit* box : {m_tbResult1, m_tbResult2})
        box->setMinimumWidth(std::max(kResultWidth, longest + frame + 2));

    auto* explore = new QPushButton(QStringLiteral("&Explore"), this);
    explore->setObjectName(QStringLiteral("pbExplore"));
    connect(explore, &QPushButton::clicked, this, &TfrmExplore::pbExploreClick);
    auto* done = new QPushButton(QStringLiteral("&Done"), this);
    done->setObjectName(QStringLiteral("pbDone"));
    connect(done, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(boldLabel(QStringLiteral("Exploring Ship:"), this));
    top->addWidget(m_cboShip, 1);
    top->addSpacing(12);
    top->addWidget(explore);
    top->addWidget(done);
    layout->addLayout(top, 0, 0);
    layout->addWidget(boldLabel(QStringLiteral("Results:"), this), 1, 0);
    layout->addWidget(m_tbResult1, 2, 0);
    layout->addWidget(m_tbResult2, 3, 0);
    layout->setRowStretch(4, 1);
    setTabOrder(m_cboShip, explore);
    setTabOrder(explore, done);

    const QSize needed = sizeHint();
    resize(std::max(kDesignedSize.width(), needed.width()), std::max(kDesignedSize.height(), needed.height()));
}

void TfrmExplore::pbExploreClick()
{
    const int chosen = m_cboShip->currentIndex();
    if (chosen < 0)
        return;
    const Expedition expedition = explore(static_cast<ShipType>(chosen), m_state.Random);
    m_tbResult1->setText(text(expedition.firstLine));
    m_tbResult2->setText(text(expedition.secondLine));
    m_tbResult1->setCursorPosition(0);
    m_tbResult2->setCursorPosition(0);
}

} // namespace zenthar::tabletop
