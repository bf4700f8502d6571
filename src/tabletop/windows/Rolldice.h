#pragma once

#include "tabletop/Dice.h"
#include "ui/ToolContext.h"

#include <array>
#include <cstdint>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zenthar::tabletop {

/// The dice roller: rolls up to twenty dice and shows them as pictures, highest first, four rows of five.
/// A double-click on a die rolls that die again. The die faces are picture files read from the current
/// directory each time a face is shown.
class TfrmRollDice : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmRollDice(ui::ToolContext& context, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The boxes with their captions and the two buttons.
    QGridLayout* controlsLayout(QPushButton* roll, QPushButton* done);
    /// The dice pictures, each showing the built-in face.
    QGridLayout* diceLayout();
    void pbRollClick();
    void imgDiceDblClick(std::size_t die);
    /// Shows the face `value` on die `die` (0-based). Throws PictureFileError; the die is then unchanged.
    void showFace(std::size_t die, unsigned value);

    ui::ToolContext& m_context;
    QLineEdit* m_tbNumber;
    QLineEdit* m_tbSides;
    std::array<QLabel*, kMaxDice> m_imgDice {};
    std::uint16_t m_sides = 0; // the sides of the last roll, which a re-roll uses
};

} // namespace zenthar::tabletop
