/*
 * Paints a pixmap made by the caller's function and kept between paints.
 */
#include "app/controls/TImage.h"

#include <QPainter>
#include <utility>

namespace tarvix {

TImage::TImage(Drawing draw, QWidget* parent) : QWidget(parent), draw_(std::move(draw)) {}

const QPixmap& TImage::Picture() {
    const qreal ratio = devicePixelRatioF();
    // A drawing that returned another ratio would run again at every call.
    if (picture_.isNull() || picture_.devicePixelRatioF() != ratio) picture_ = draw_(ratio);
    return picture_;
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).drawPixmap(0, 0, Picture());
}

}  // namespace tarvix
