#pragma once

#include <QRect>

class QPainter;

namespace tarvix {

// Draws a lowered bevel of `width` pixels inside `rect`: dark above and left, light below
// and right, as if the area were pressed into the panel.
void DrawLoweredBevel(QPainter& painter, const QRect& rect, int width);

}  // namespace tarvix
