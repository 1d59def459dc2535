#include "app/controls/TVrGradient.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>
#include <utility>

#include "app/controls/Palette.h"
#include "app/logic/Gradient.h"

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
    // The colour depends on x alone: one row of pixels, copied to every other row (a copy
    // costs a fraction of what scaling the row to the height does).
    QImage image(size(), QImage::Format_RGB32);
    if (image.isNull()) return fill_ = QPixmap();
    auto* firstRow = reinterpret_cast<QRgb*>(image.scanLine(0));
    for (int x = 0; x < width(); ++x) {
        firstRow[x] = ToQColor(GradientColumnColour(x, width(), start_, end_)).rgb();
    }
    for (int y = 1; y < height(); ++y) {
        std::memcpy(image.scanLine(y), firstRow, static_cast<std::size_t>(width()) * sizeof(QRgb));
    }
    fill_ = QPixmap::fromImage(std::move(image));
    return fill_;
}

void TVrGradient::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawPixmap(event->rect(), Fill(), event->rect());
}

}  // namespace tarvix
