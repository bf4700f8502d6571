#pragma once

#include <future>
#include <QIcon>
#include <QImage>
#include <QWidget>

namespace zenthar::shell {

/// The decorative picture of the main window: a starship crossing a field of stars, drawn in code so that
/// it is sharp at any size. The first drawing is made in the background from the moment the picture is
/// made, at the size it asks for and for the primary screen, while the window around it is built; the
/// first paint waits for it. The drawing is kept: paints copy it, until the size or the pixel ratio changes.
class StarshipPicture : public QWidget
{
    Q_OBJECT

public:
    explicit StarshipPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {350, 290}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_drawn;
    std::future<QImage> m_firstDrawing; // valid until the first paint takes it
};

/// Paints the starship scene into `rect`. Safe in any thread on a QImage.
void paintStarship(QPainter& painter, const QRectF& rect);

/// The program icon at `size` x `size` pixels: the starship on its own, on a dark rounded square, drawn as
/// data/zenthar.svg draws it. The desktop's icon files are rendered from this at build time.
QImage programIconImage(int size);

/// The program icon of the windows, at the sizes a desktop asks for (16 to 256 pixels). Nothing is drawn
/// until one of its pixmaps is first asked for; then they are drawn once for the life of the program.
QIcon programIcon();

/// The same icon with its pixmaps drawn at once.
QIcon drawnProgramIcon();

} // namespace zenthar::shell
