/*
 * Draws nested one-pixel rings from the outside in. In each ring the light lines come after the
 * dark ones, so they take the two corners where dark and light meet.
 */
#include "app/controls/Bevel.h"

#include <QPainter>

namespace tarvix {

void DrawLoweredBevel(QPainter& painter, const QRect& rect, int width) {
    const QColor shadow(64, 64, 64);
    const QColor highlight(224, 224, 224);
    for (int i = 0; i < width; ++i) {
        const QRect ring = rect.adjusted(i, i, -i - 1, -i - 1);
        painter.setPen(shadow);
        painter.drawLine(ring.topLeft(), ring.topRight());
        painter.drawLine(ring.topLeft(), ring.bottomLeft());
        painter.setPen(highlight);
        painter.drawLine(ring.bottomLeft(), ring.bottomRight());
        painter.drawLine(ring.topRight(), ring.bottomRight());
    }
}

}  // namespace tarvix
