/*
 * Wraps a drawing function in an icon engine, so that a picture is drawn for the size asked for
 * instead of being scaled from a stored one. Painting goes through pixmap() as well.
 */
#include "app/controls/PaintedIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <utility>

namespace tarvix {
namespace {

// The toolkit asks the engine for the icon's size times the screen's pixel ratio.
class PaintedIconEngine final : public QIconEngine {
public:
    explicit PaintedIconEngine(IconDrawing draw) : draw_(std::move(draw)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        // An empty size gives a null pixmap, so draw_ is not called with one.
        if (size.isEmpty()) return QPixmap();
        return draw_(size);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        // A 16 × 16 rect at a ratio of 1.5 asks for 24 × 24 pixels; the ratio set on the picture
        // makes them count as 16 × 16 again.
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        return size;
    }

    QIconEngine* clone() const override { return new PaintedIconEngine(draw_); }

private:
    IconDrawing draw_;
};

}  // namespace

QIcon PaintedIcon(IconDrawing draw) {
    return QIcon(new PaintedIconEngine(std::move(draw)));
}

}  // namespace tarvix
