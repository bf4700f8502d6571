#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>

namespace zenthar::shell {

/// The decorative picture of the main window: a starship crossing a field of stars, drawn in code so that
/// it is sharp at any size.
class StarshipPicture : public QWidget
{
    Q_OBJECT

public:
    explicit StarshipPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {350, 290}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// Paints the starship scene into `rect`.
void paintStarship(QPainter& painter, const QRectF& rect);

/// The program icon at `size` x `size` pixels: the starship on its own, on a dark rounded square, drawn as
/// data/zenthar.svg draws it. The desktop's icon files are rendered from this at build time.
QImage programIconImage(int size);

/// The program icon of the windows, at the sizes a desktop asks for.
QIcon programIcon();

} // namespace zenthar::shell
