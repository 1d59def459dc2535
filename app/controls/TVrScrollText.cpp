#include "app/controls/TVrScrollText.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "app/controls/Palette.h"

namespace tarvix {

TVrScrollText::TVrScrollText(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setFont(PanelFont(kBannerFontFamily, 16));
    setCursor(Qt::PointingHandCursor);
    // Every step paints each of its pixels, so nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A parent that shrinks can leave the banner outside; one that grows brings it back.
    if (parent) parent->installEventFilter(this);
}

bool TVrScrollText::CanBeSeen() const {
    return isVisible() && !window()->isMinimized() && !visibleRegion().isEmpty();
}

void TVrScrollText::FollowVisibility() {
    if (!CanBeSeen()) {
        timer_.stop();
    } else if (!timer_.isActive()) {
        timer_.start(kStepMilliseconds, Qt::PreciseTimer, this);
    }
}

bool TVrScrollText::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) FollowVisibility();
    return QWidget::eventFilter(watched, event);
}

// Minimising the window sends every child a hide event, restoring it a show event.
void TVrScrollText::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FollowVisibility();
}

void TVrScrollText::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hide event for a minimised window leaves the banner "visible": stop regardless.
    timer_.stop();
}

void TVrScrollText::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FollowVisibility();
}

void TVrScrollText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FollowVisibility();
}

void TVrScrollText::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_.timerId()) return QWidget::timerEvent(event);
    ++offset_;
    update();
}

void TVrScrollText::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->pos())) return;
    RaiseFromInput(OnClick, this);
}

void TVrScrollText::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBlack));
    painter.setPen(ToQColor(clLime));
    // The text enters at the right edge, leaves at the left, and comes round again.
    const int textWidth = fontMetrics().horizontalAdvance(text_);
    const int lap = width() + textWidth;
    const int x = width() - offset_ % lap;
    painter.drawText(QRect(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
    for (const bool left : {true, false}) {
        const int edge = left ? 0 : width() - kEdgeZone;
        QLinearGradient fade(edge, 0, edge + kEdgeZone, 0);
        fade.setColorAt(left ? 0 : 1, ToQColor(clBlack));
        QColor clear = ToQColor(clBlack);
        clear.setAlpha(0);
        fade.setColorAt(left ? 1 : 0, clear);
        painter.fillRect(QRect(edge, 0, kEdgeZone, height()), fade);
    }
}

}  // namespace tarvix
