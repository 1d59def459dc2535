#include "app/controls/TVrScrollText.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "app/controls/Palette.h"

namespace tarvix {
namespace {

// A pixmap of `width` by `height` device-independent pixels, as sharp as the screen's.
QPixmap Canvas(int width, int height, qreal pixelRatio) {
    QPixmap canvas(QSize(width, height) * pixelRatio);
    canvas.setDevicePixelRatio(pixelRatio);
    return canvas;
}

}  // namespace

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
    textImage_ = QPixmap();
    FollowVisibility();
}

void TVrScrollText::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) textImage_ = QPixmap();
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

void TVrScrollText::DrawArtwork() {
    textWidth_ = fontMetrics().horizontalAdvance(text_);
    textImage_ = Canvas(textWidth_ + 1, height(), devicePixelRatioF());
    textImage_.fill(ToQColor(clBlack));
    QPainter text(&textImage_);
    text.setFont(font());
    text.setPen(ToQColor(clLime));
    text.drawText(QRect(0, 0, textWidth_ + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
    for (const bool left : {true, false}) {
        QPixmap& image = fadeImages_[left ? 0 : 1];
        image = Canvas(kEdgeZone, height(), devicePixelRatioF());
        image.fill(Qt::transparent);
        QLinearGradient fade(0, 0, kEdgeZone, 0);
        fade.setColorAt(left ? 0 : 1, ToQColor(clBlack));
        QColor clear = ToQColor(clBlack);
        clear.setAlpha(0);
        fade.setColorAt(left ? 1 : 0, clear);
        QPainter(&image).fillRect(QRect(0, 0, kEdgeZone, height()), fade);
    }
}

void TVrScrollText::paintEvent(QPaintEvent* /*event*/) {
    // Drawn again when the window has moved to a screen of another scale.
    if (textImage_.isNull() || textImage_.devicePixelRatioF() != devicePixelRatioF()) {
        DrawArtwork();
    }
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBlack));
    // The text enters at the right edge, leaves at the left, and comes round again.
    const int lap = width() + textWidth_;
    painter.drawPixmap(width() - offset_ % lap, 0, textImage_);
    painter.drawPixmap(0, 0, fadeImages_[0]);
    painter.drawPixmap(width() - kEdgeZone, 0, fadeImages_[1]);
}

}  // namespace tarvix
