#include "TVrGradient.h"

#include <QPaintEvent>
#include <QPainter>

#include "Gradient.h"
#include "Palette.h"

namespace tarvix {

TVrGradient::TVrGradient(TColor startColor, TColor endColor, QWidget* parent)
    : QWidget(parent), start_(startColor), end_(endColor) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TVrGradient::SetStartColor(TColor colour) {
    start_ = colour;
    repaint();
}

void TVrGradient::SetEndColor(TColor colour) {
    end_ = colour;
    repaint();
}

void TVrGradient::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    for (int x = area.left(); x <= area.right(); ++x) {
        painter.setPen(ToQColor(GradientColumnColour(x, width(), start_, end_)));
        painter.drawLine(x, area.top(), x, area.bottom());
    }
}

}  // namespace tarvix
