#include "app/controls/TVrScrollText.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "app/controls/Palette.h"

namespace tarvix {

TVrScrollText::TVrScrollText(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setFont(PanelFont(kBannerFontFamily, 16));
    setCursor(Qt::PointingHandCursor);
    timer_.start(kStepMilliseconds, Qt::PreciseTimer, this);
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
