#include "ships/windows/EdtFrcZR.h"

#include "records/Error.h"
#include "ui/Controls.h"
#include "ui/MessageSink.h"
#include "ui/Titles.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenthar::ships {

namespace {

constexpr QSize kDesignedSize {454, 467};
constexpr int kListWidth = 201;
const QColor kMaroon {0x80, 0x00, 0x00};

// Amount boxes take the digits and Backspace; lists take no typing at all (a drop-down list would
// otherwise jump to the class whose name starts with the letter typed).
constexpr ui::TypingRule kDigitsAndBackspace {.accepts = &ui::isAsciiDigit, .takesBackspace = true};
constexpr ui::TypingRule kNoTyping {.accepts = nullptr, .takesBackspace = false};

// A figure: a label that keeps room for its widest usual text, and grows past it for a longer one, so a
// figure is never cut.
class Figure : public QLabel
{
public:
    Figure(const QString& widest, QWidget* parent)
        : QLabel(QStringLiteral("0"), parent)
        , m_widest(widest)
    { }
    QSize sizeHint() const override { return roomy(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return roomy(QLabel::minimumSizeHint()); }

private:
    QSize roomy(QSize size) const
    {
        const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
        return size.expandedTo({fontMetrics().horizontalAdvance(m_widest) + margins, 0});
    }
    QString m_widest;
};

QLabel* figure(const QString& name, const ui::LabelStyle& style, const QString& widest, QWidget* parent)
{
    auto* label = new Figure(widest, parent);
    label->setObjectName(name);
    ui::applyLabelStyle(label, style);
    return label;
}

} // namespace

TfrmEdtZR::TfrmEdtZR(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_messages(context.messages)
{
    setObjectName(QStringLiteral("frmEdtZR"));
    // A roster is a document of its own, not yet kept in a file.
    setWindowTitle(ui::documentTitle(QStringLiteral("Edit Forces")));

    auto* amounts = new ui::TypingFilter(kDigitsAndBackspace, this);
    auto* lists = new ui::TypingFilter(kNoTyping, this);
    const ui::LabelStyle right {.bold = true, .alignment = Qt::AlignRight | Qt::AlignVCenter};

    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(2);
    for (std::size_t i = 0; i < kRosterLines; ++i) {
        const QString number = QString::number(i + 1);
        const int row = static_cast<int>(i);
        Line& line = m_lines[i];

        line.cboShip = new QComboBox(this);
        line.cboShip->setObjectName(QStringLiteral("cboShip") + number);
        line.cboShip->setMinimumWidth(kListWidth);
        lists->watch(line.cboShip);
        lists->watch(line.cboShip->view());
        connect(line.cboShip, &QComboBox::activated, this, &TfrmEdtZR::cboShipClick);

        line.LCost = figure(QStringLiteral("LCost") + number, right, QStringLiteral("65535"), this);

        line.tbAmt = new QLineEdit(QStringLiteral("0"), this);
        line.tbAmt->setObjectName(QStringLiteral("tbAmt") + number);
        line.tbAmt->setFixedWidth(ui::widthToShow(line.tbAmt, QStringLiteral("00000"))); // more digits scroll
        line.tbAmt->installEventFilter(this);
        amounts->watch(line.tbAmt);
        line.tbAmt->setValidator(ui::digitsValidator(line.tbAmt));
        connect(line.tbAmt, &QLineEdit::textChanged, this, [this] { recompute(); });

        // Each line's controls have no caption: a screen reader names them by line.
        line.cboShip->setAccessibleName(QStringLiteral("Roster line ") + number + QStringLiteral(", class"));
        line.tbAmt->setAccessibleName(QStringLiteral("Roster line ") + number + QStringLiteral(", amount"));
        line.LTotal = figure(QStringLiteral("LTotal") + number, right, QStringLiteral("6553500"), this);

        rows->addWidget(line.cboShip, row, 0);
        rows->addWidget(line.LCost, row, 1);
        rows->addWidget(new QLabel(QStringLiteral("x"), this), row, 2);
        rows->addWidget(line.tbAmt, row, 3);
        rows->addWidget(new QLabel(QStringLiteral("="), this), row, 4);
        rows->addWidget(line.LTotal, row, 5);
    }
    for (std::size_t i = 1; i < kRosterLines; ++i)
        setTabOrder(m_lines[i - 1].tbAmt, m_lines[i].cboShip);
    for (const Line& line : m_lines)
        setTabOrder(line.cboShip, line.tbAmt);

    auto* total = new QGroupBox(QStringLiteral("Total"), this);
    m_LGrandTotal = figure(QStringLiteral("LGrandTotal"),
        {.colour = kMaroon, .bold = true, .alignment = Qt::AlignRight | Qt::AlignVCenter}, QStringLiteral("1179630000"),
        total);
    auto* totalLayout = new QVBoxLayout(total);
    totalLayout->addWidget(m_LGrandTotal);
    auto* done = ui::pushButton(QStringLiteral("&Done"), "pbDone", this, this, &QWidget::close);

    auto* side = new QVBoxLayout;
    side->addWidget(total);
    side->addWidget(done);
    side->addStretch(1);

    m_LNotOffered = new QLabel(QStringLiteral("Only the first %1 classes are offered.").arg(kRosterClasses), this);
    m_LNotOffered->setObjectName(QStringLiteral("LNotOffered"));
    m_LNotOffered->hide();

    auto* layout = new QGridLayout(this);
    layout->addLayout(rows, 0, 0);
    layout->addLayout(side, 0, 1, 2, 1);
    layout->addWidget(m_LNotOffered, 1, 0);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);

    load(context.state.ShipFileName, context.fileSystem);
    ui::resizeToAtLeast(this, kDesignedSize);
}

void TfrmEdtZR::load(const std::string& fileName, records::FileSystem& fileSystem)
{
    ui::guarded(m_messages, this, [&] {
        RosterOffer offer = loadRoster(fileName, fileSystem);
        m_classes = std::move(offer.classes);
        m_LNotOffered->setVisible(offer.moreInFile);
        QStringList names {QStringLiteral("None")};
        for (const RosterClass& shipClass : m_classes)
            names << ui::qText(shipClass.Name);
        // The lists are filled only once the whole file has been read.
        for (const Line& line : m_lines) {
            line.cboShip->clear();
            line.cboShip->addItems(names);
            line.cboShip->setCurrentIndex(0);
        }
    });
}

void TfrmEdtZR::cboShipClick()
{
    for (Line& line : m_lines) {
        const int choice = line.cboShip->currentIndex();
        line.cost = choice < 0 ? 0 : costOfChoice(m_classes, static_cast<std::size_t>(choice));
        line.LCost->setText(QString::number(line.cost));
    }
    recompute();
}

bool TfrmEdtZR::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Focus that leaves with the whole window (another window or a message box in front, a menu
        // opening) leaves no box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            tbAmtExit();
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmEdtZR::tbAmtExit()
{
    // The message box of a bad amount moves the focus; that reports nothing a second time.
    if (m_recomputing)
        return;
    m_recomputing = true;
    if (const std::optional<ConversionError> error = recompute())
        m_messages.report(this, *error);
    m_recomputing = false;
}

std::optional<ConversionError> TfrmEdtZR::recompute()
{
    std::optional<ConversionError> firstError;
    FleetTally tally;
    for (const Line& line : m_lines) {
        std::int32_t amount = 0;
        try {
            amount = parseInteger(line.tbAmt->text().toStdString());
        } catch (const ConversionError& error) {
            if (!firstError)
                firstError = error;
        }
        line.LTotal->setText(QString::number(tally.addLine(line.cost, amount)));
    }
    m_LGrandTotal->setText(QString::number(tally.total()));
    return firstError;
}

} // namespace zenthar::ships
