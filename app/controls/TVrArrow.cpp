/*
 * Paints a triangle for the current direction and raises OnClick when the left button is released.
 * A release outside the widget is dropped, so a click can be abandoned by dragging away.
 */
#include "app/controls/TVrArrow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include "app/controls/Palette.h"

namespace tarvix {

TVrArrow::TVrArrow(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TVrArrow::SetDirection(Direction direction) {
    direction_ = direction;
    update();
}

void TVrArrow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->pos())) return;
    RaiseFromInput(OnClick, this);
}

void TVrArrow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBlue));
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const double half = 7;
    // The sign mirrors the x offsets: with the centre at x = 10, Right puts the tip at 17 and the
    // base at 3, Left the other way round.
    const double sign = direction_ == Direction::Right ? 1 : -1;
    const QPolygonF arrow(QVector<QPointF>{{centre.x() + sign * half, centre.y()},
                                           {centre.x() - sign * half, centre.y() - half},
                                           {centre.x() - sign * half, centre.y() + half}});
    painter.setPen(QPen(ToQColor(clGreen), 2));
    painter.setBrush(ToQColor(clLime));
    painter.drawPolygon(arrow);
}

}  // namespace tarvix
