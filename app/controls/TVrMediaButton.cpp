/*
 * A left press arms the button and draws it sunken; the release disarms it and raises OnClick if
 * the pointer is still inside. Painting reads the same pressed_ flag for the frame and for the
 * glyph's offset.
 */
#include "app/controls/TVrMediaButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include "app/controls/Bevel.h"
#include "app/controls/Palette.h"

namespace tarvix {

TVrMediaButton::TVrMediaButton(Glyph glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) {
    setFocusPolicy(Qt::NoFocus);
}

void TVrMediaButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    update();
}

void TVrMediaButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    // Cleared before the inside test, so that a press dragged off the button restores its normal
    // look without a click.
    pressed_ = false;
    update();
    if (!rect().contains(event->pos())) return;
    RaiseFromInput(OnClick, this);
}

void TVrMediaButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(32, 32, 32));
    if (pressed_) {
        DrawLoweredBevel(painter, rect(), 2);
    } else {
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(clLime));
    // One pixel right and down while pressed, so that the glyph sinks with the frame.
    const QPointF c = QRectF(rect()).center() + (pressed_ ? QPointF(1, 1) : QPointF());
    const double h = 5;  // half the glyph's height
    // Skip glyphs: a bar and a triangle; step glyphs: a bar and a small triangle pair.
    const auto triangle = [&](double tip, double base) {
        // The order of tip and base sets the direction: tip 4 and base 9 point left, tip 9 and
        // base 4 point right.
        painter.drawPolygon(
            QPolygonF(QVector<QPointF>{{tip, c.y()}, {base, c.y() - h}, {base, c.y() + h}}));
    };
    switch (glyph_) {
        case Glyph::Prev:
            // With c.x() at 20 the bar spans 14 to 16 and the triangles 16 to 21 and 21 to 26,
            // each touching the next.
            painter.drawRect(QRectF(c.x() - 6, c.y() - h, 2, 2 * h));
            triangle(c.x() - 4, c.x() + 1);
            triangle(c.x() + 1, c.x() + 6);
            break;
        case Glyph::Back:
            painter.drawRect(QRectF(c.x() + 3, c.y() - h, 2, 2 * h));
            triangle(c.x() - 5, c.x() + 2);
            break;
        case Glyph::Step:
            painter.drawRect(QRectF(c.x() - 5, c.y() - h, 2, 2 * h));
            triangle(c.x() + 5, c.x() - 2);
            break;
        case Glyph::Next:
            triangle(c.x() + 1, c.x() - 6);
            triangle(c.x() + 6, c.x() + 1);
            // The bar overlaps the second triangle's tip; both end at c.x() + 6.
            painter.drawRect(QRectF(c.x() + 4, c.y() - h, 2, 2 * h));
            break;
    }
}

}  // namespace tarvix
