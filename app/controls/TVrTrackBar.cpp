/*
 * Draws a vertical slider and turns keys and mouse positions into whole-number positions. The
 * input handlers work out a target, which may lie outside the range, and pass it to MoveFromInput;
 * SetPosition then clamps it, stores it, asks for a repaint and raises OnChange. Painting and
 * mouse handling share the rectangle from Gutter, with ThumbCentre and PositionAt as inverses up
 * to rounding.
 */
#include "app/controls/TVrTrackBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/ErrorBoxes.h"
#include "app/controls/Bevel.h"
#include "app/controls/Palette.h"

namespace tarvix {

TVrTrackBar::TVrTrackBar(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(minimum) {
    setFocusPolicy(Qt::StrongFocus);
}

void TVrTrackBar::SetPosition(int position) {
    position = std::clamp(position, minimum_, maximum_);
    if (position == position_) return;
    // Stored before OnChange is raised, so the handler reads the new position, and setting that
    // same position again from the handler ends at the test above.
    position_ = position;
    update();
    if (OnChange) OnChange(this);
}

void TVrTrackBar::MoveFromInput(int position) {
    RunGuarded([this, position] { SetPosition(position); });
}

void TVrTrackBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            MoveFromInput(position_ + kKeyStep);
            break;
        case Qt::Key_Down:
            MoveFromInput(position_ - kKeyStep);
            break;
        case Qt::Key_Home:
            MoveFromInput(maximum_);
            break;
        case Qt::Key_End:
            MoveFromInput(minimum_);
            break;
        default:
            // The base class decides about other keys; returning here skips accept(), so a key it
            // ignores still reaches the parent.
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

QRect TVrTrackBar::Gutter() const {
    return QRect(width() / 2 - 2, kBorder, 4, height() - 2 * kBorder);
}

// The centre travels the gutter's height less one thumb, so the thumb never sticks out at either
// end. With a range of 0 to 100 and a height of 119, the gutter is 107 high and the span 100:
// position 25 gives share 0.75 and y = 6 + 3 + 75 = 84.
int TVrTrackBar::ThumbCentre(int position) const {
    const QRect gutter = Gutter();
    const double span = gutter.height() - kThumbHeight;
    const double share = static_cast<double>(maximum_ - position) / (maximum_ - minimum_);
    return gutter.top() + kThumbHeight / 2 + static_cast<int>(std::lround(share * span));
}

int TVrTrackBar::PositionAt(int y) const {
    const QRect gutter = Gutter();
    const double span = gutter.height() - kThumbHeight;
    // The thumb's centre is a whole pixel below its top, as ThumbCentre places it.
    const int fromTop = y - gutter.top() - kThumbHeight / 2;
    const double share = fromTop / span;
    // With the same numbers, y = 84 gives 75 from the top and so position 25 again. A y beyond the
    // gutter's ends gives a value outside the range, which SetPosition clamps.
    return maximum_ - static_cast<int>(std::lround(share * (maximum_ - minimum_)));
}

void TVrTrackBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    MoveFromInput(PositionAt(event->pos().y()));
}

void TVrTrackBar::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) MoveFromInput(PositionAt(event->pos().y()));
}

void TVrTrackBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBlue));
    const QRect gutter = Gutter();
    painter.fillRect(gutter, ToQColor(clLime));
    DrawLoweredBevel(painter, gutter.adjusted(-1, -1, 1, 1), 1);
    painter.setPen(ToQColor(clWhite));
    // Ticks count from the minimum, so the maximum has one only when the range is a multiple of
    // the step: 0 to 10 gets 0, 3, 6 and 9.
    for (int tick = minimum_; tick <= maximum_; tick += kTickStep) {
        const int y = ThumbCentre(tick);
        painter.drawLine(2, y, 5, y);
        painter.drawLine(width() - 6, y, width() - 3, y);
    }
    const int y = ThumbCentre(position_);
    const QRect thumb(gutter.center().x() - 6, y - kThumbHeight / 2, 13, kThumbHeight);
    painter.fillRect(thumb, QColor(192, 192, 192));
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(thumb.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        painter.setPen(QPen(ToQColor(clWhite), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace tarvix
