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
    // Drawn in the screen's own pixels, and again when the window moves to a screen of
    // another scale.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (fill_.size() == pixels && fill_.devicePixelRatioF() == ratio) return fill_;
    // The colour depends on x alone: one row of pixels, copied to every other row (a copy
    // costs a fraction of what scaling the row to the height does).
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull()) return fill_ = QPixmap();
    const int columns = pixels.width();
    auto* firstRow = reinterpret_cast<QRgb*>(image.scanLine(0));
    for (int x = 0; x < columns; ++x) {
        firstRow[x] = ToQColor(GradientColumnColour(x, columns, start_, end_)).rgb();
    }
    for (int y = 1; y < pixels.height(); ++y) {
        std::memcpy(image.scanLine(y), firstRow, static_cast<std::size_t>(columns) * sizeof(QRgb));
    }
    image.setDevicePixelRatio(ratio);
    fill_ = QPixmap::fromImage(std::move(image));
    return fill_;
}

void TVrGradient::paintEvent(QPaintEvent* event) {
    const QPixmap& fill = Fill();
    const qreal ratio = fill.devicePixelRatioF();
    const QRectF area(event->rect());
    // The source is in the fill's own pixels.
    QPainter(this).drawPixmap(area, fill, QRectF(area.topLeft() * ratio, area.size() * ratio));
}

}  // namespace tarvix
