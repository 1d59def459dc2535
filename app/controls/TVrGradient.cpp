#include "TVrGradient.h"

#include <QImage>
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
    fill_ = QPixmap();
    repaint();
}

void TVrGradient::SetEndColor(TColor colour) {
    end_ = colour;
    fill_ = QPixmap();
    repaint();
}

const QPixmap& TVrGradient::Fill() {
    if (fill_.size() == size()) return fill_;
    // The colour depends on x alone: one row of pixels, stretched to the full height.
    QImage row(width(), 1, QImage::Format_RGB32);
    for (int x = 0; x < width(); ++x) {
        row.setPixel(x, 0, ToQColor(GradientColumnColour(x, width(), start_, end_)).rgb());
    }
    fill_ = QPixmap::fromImage(row.scaled(width(), height()));
    return fill_;
}

void TVrGradient::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawPixmap(event->rect(), Fill(), event->rect());
}

}  // namespace tarvix
