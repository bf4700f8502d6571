#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace zenthar::shell {

/// The decorative picture of the main window: a starship crossing a field of stars, drawn in code so that
/// it is sharp at any size. It is drawn when first painted and kept: later paints copy the kept drawing,
/// until the size or the screen's pixel ratio changes.
class StarshipPicture : public QWidget
{
    Q_OBJECT

public:
    explicit StarshipPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {350, 290}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_drawn;
};

/// Paints the starship scene into `rect`.
void paintStarship(QPainter& painter, const QRectF& rect);

/// The program icon: the starship on its own, drawn at the first call and shared after it.
QIcon programIcon();

} // namespace zenthar::shell
