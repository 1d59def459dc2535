#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

namespace tarvix {

// A picture the program draws itself, shown at the control's top-left corner. It is drawn in
// the screen's own pixels, and drawn again when the window moves to a screen of another scale.
class TImage : public QWidget {
public:
    // Draws the picture for a pixel ratio: a pixmap of that ratio.
    using Drawing = std::function<QPixmap(qreal pixelRatio)>;

    TImage(Drawing draw, QWidget* parent);

    // The picture at the control's present pixel ratio.
    const QPixmap& Picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drawing draw_;
    QPixmap picture_;
};

}  // namespace tarvix
