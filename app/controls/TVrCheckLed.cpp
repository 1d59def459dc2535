/*
 * Keeps an on/off state and paints it as a round LED before the caption. Clicks and code both go
 * through SetChecked, which stores the state and schedules a repaint before it raises OnChange, so
 * a handler reads the new state.
 */
#include "app/controls/TVrCheckLed.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/ErrorBoxes.h"
#include "app/controls/Palette.h"

namespace tarvix {

TVrCheckLed::TVrCheckLed(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
    setFocusPolicy(Qt::NoFocus);
    setFont(PanelFont(kPanelFontFamily, 11, /*bold=*/true));
}

void TVrCheckLed::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    update();
    if (OnChange) OnChange(this);
}

void TVrCheckLed::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // SetChecked calls OnChange unguarded; here its caller is the toolkit's event dispatch, so the
    // guard is added.
    RunGuarded([this] { SetChecked(!checked_); });
}

void TVrCheckLed::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBlue));
    painter.setRenderHint(QPainter::Antialiasing);
    const int diameter = 11;
    const QRectF led(6, (height() - diameter) / 2.0, diameter, diameter);
    const QColor lit = ToQColor(checked_ ? clLime : clGreen);
    QRadialGradient shine(led.center() - QPointF(2, 2), diameter * 0.8);
    shine.setColorAt(0, lit.lighter(checked_ ? 160 : 130));
    shine.setColorAt(1, lit);
    painter.setPen(QPen(QColor(0, 40, 0), 1));
    painter.setBrush(shine);
    painter.drawEllipse(led);
    painter.setPen(palette().color(QPalette::Base));
    // The text starts at x = 11 + 12 = 23, six pixels past the LED's right edge at 17.
    painter.drawText(rect().adjusted(diameter + 12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     caption_);
}

}  // namespace tarvix
