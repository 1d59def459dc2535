/*
 * Paints a bevel of width 2 along its edge and takes no mouse events, even inside the outline.
 */
#include "app/controls/TVrBorder.h"

#include <QPainter>

#include "app/controls/Bevel.h"

namespace tarvix {

TVrBorder::TVrBorder(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TVrBorder::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    DrawLoweredBevel(painter, rect(), 2);
}

}  // namespace tarvix
