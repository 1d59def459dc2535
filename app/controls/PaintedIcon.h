#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <functional>

namespace tarvix {

// Draws a picture of exactly the given size in device pixels.
using IconDrawing = std::function<QPixmap(QSize pixels)>;

// An icon drawn at whatever size in device pixels it is shown, so that it is as sharp on a
// scaled screen as on one of 96 dots per inch.
QIcon PaintedIcon(IconDrawing draw);

}  // namespace tarvix
