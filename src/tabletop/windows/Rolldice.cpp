#include "tabletop/windows/Rolldice.h"

#include "tabletop/Dice.h"
#include "tabletop/windows/Pictures.h"
#include "ui/Accessibility.h"
#include "ui/Controls.h"
#include "ui/Focus.h"
#include "ui/Labels.h"
#include "ui/MessageSink.h"
#include "ui/Sizing.h"
#include "ui/Typing.h"

#include <algorithm>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenthar::tabletop {

namespace {

// Each die picture is designed 49 x 57; one pixel wider holds the 50-pixel face whole.
constexpr QSize kDieBox {50, 57};

// Four rows of five dice.
constexpr std::size_t kDicePerRow = 5;

// The number boxes take only the digits: every other key that types a character, Backspace included,
// is thrown away. Keys that type nothing (arrows, Delete) still edit as usual, and the dialog keys (Tab,
// Return, Escape) still move the focus and press buttons.
constexpr ui::TypingRule kDigitsOnly {.accepts = &ui::isAsciiDigit, .takesBackspace = false};

// What a screen reader says for a die picture: "Die 3: 17".
QString dieName(std::size_t die, unsigned value)
{
    return QStringLiteral("Die %1: %2").arg(die + 1).arg(value);
}

} // namespace

TfrmRollDice::TfrmRollDice(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmRollDice"));
    setWindowTitle(QStringLiteral("Roll Dice"));

    m_tbNumber = new QLineEdit(QStringLiteral("0"), this);
    m_tbNumber->setObjectName(QStringLiteral("tbNumber"));
    m_tbSides = new QLineEdit(QStringLiteral("6"), this);
    m_tbSides->setObjectName(QStringLiteral("tbSides"));
    m_tbSides->setReadOnly(true);
    auto* digitsOnly = new ui::TypingFilter(kDigitsOnly, this);
    for (QLineEdit* box : {m_tbNumber, m_tbSides}) {
        digitsOnly->watch(box);
        box->setValidator(ui::digitsValidator(box));
        box->setMaximumWidth(ui::widthToShow(box, QStringLiteral("000000")));
    }

    auto* roll = ui::pushButton(QStringLiteral("&Roll"), "pbRoll", this, this, &TfrmRollDice::pbRollClick);
    auto* done = ui::pushButton(QStringLiteral("&Done"), "pbDone", this, this, &QWidget::close);
    ui::dialogKeys(this, roll);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controlsLayout(roll, done));
    layout->addSpacing(8);
    layout->addLayout(diceLayout());
    layout->addStretch(1);
    ui::resizeToAtLeast(this, {297, 332});
}

QGridLayout* TfrmRollDice::controlsLayout(QPushButton* roll, QPushButton* done)
{
    auto* controls = new QGridLayout;
    // Each box is named by its caption (for a screen reader).
    QLabel* numberCaption = ui::boldLabel(QStringLiteral("Number of Dice:  "), this, Qt::AlignRight | Qt::AlignVCenter);
    numberCaption->setBuddy(m_tbNumber);
    controls->addWidget(numberCaption, 0, 0);
    controls->addWidget(m_tbNumber, 0, 1);
    controls->addWidget(roll, 0, 3);
    QLabel* sidesCaption = ui::boldLabel(QStringLiteral("Sides on Dice:  "), this, Qt::AlignRight | Qt::AlignVCenter);
    sidesCaption->setBuddy(m_tbSides);
    controls->addWidget(sidesCaption, 1, 0);
    controls->addWidget(m_tbSides, 1, 1);
    controls->addWidget(done, 1, 3);
    controls->setColumnStretch(2, 1);
    return controls;
}

QGridLayout* TfrmRollDice::diceLayout()
{
    // Four rows of five: dice 1 to 5 on the first row, left to right, then 6 to 10 and so on.
    auto* dice = new QGridLayout;
    dice->setSpacing(6);
    const QPixmap builtIn = QPixmap::fromImage(builtInDieFace());
    for (std::size_t i = 0; i < m_imgDice.size(); ++i) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("imgDice%1").arg(i + 1));
        picture->setFixedSize(kDieBox);
        picture->setAlignment(Qt::AlignCenter);
        // A hidden die keeps its place, so the dice that stay visible do not move.
        QSizePolicy policy = picture->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        picture->setSizePolicy(policy);
        picture->installEventFilter(this);
        showPicture(picture, builtIn);
        picture->setAccessibleName(dieName(i, 1)); // the built-in face bears a 1
        m_imgDice[i] = picture;
        dice->addWidget(picture, static_cast<int>(i / kDicePerRow), static_cast<int>(i % kDicePerRow));
    }
    return dice;
}

bool TfrmRollDice::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto found = std::find(m_imgDice.begin(), m_imgDice.end(), watched);
        if (found != m_imgDice.end()) {
            imgDiceDblClick(static_cast<std::size_t>(found - m_imgDice.begin()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmRollDice::pbRollClick()
{
    ui::guarded(m_context.messages, this, [&] {
        const DiceRoll roll = rollDice(m_context.state.Random, diceBoxValue(m_tbSides->text().toStdString()),
            diceBoxValue(m_tbNumber->text().toStdString()));
        m_sides = roll.sides;
        if (roll.sidesClamped)
            m_tbSides->setText(QString::number(kMaxSides));
        if (roll.numberClamped)
            m_tbNumber->setText(QString::number(kMaxDice));
        for (std::size_t i = 0; i < m_imgDice.size(); ++i) {
            if (i < roll.number)
                showFace(i, roll.rolls[i]);
            else
                m_imgDice[i]->hide();
        }
    });
}

void TfrmRollDice::imgDiceDblClick(std::size_t die)
{
    ui::guarded(m_context.messages, this, [&] { showFace(die, m_context.state.Random.dieRoll(m_sides)); });
}

void TfrmRollDice::showFace(std::size_t die, unsigned value)
{
    // The file is read before the die changes, so a die whose face cannot be read keeps its old state.
    const QPixmap face
        = loadPictureFile(dieFaceFileName(value), m_context.state.ProgramDataFolder, m_context.fileSystem);
    showPicture(m_imgDice[die], face);
    m_imgDice[die]->show();
    // A picture is heard by its name: each new face is news, also one of the same value.
    ui::announceName(m_imgDice[die], dieName(die, value));
}

} // namespace zenthar::tabletop
