#pragma once

#include <QBasicTimer>
#include <QWidget>

#include "app/controls/ChangeEvent.h"

namespace tarvix {

// One line of lime text scrolling from right to left, one pixel every 25 ms, without end,
// through a small black window whose edge zones fade the text in and out. Clicking it
// raises OnClick.
class TVrScrollText : public QWidget {
public:
    TVrScrollText(const QString& text, QWidget* parent);

    QString Text() const { return text_; }
    // How far the text has moved, in pixels, since the banner was created.
    int Offset() const { return offset_; }

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static constexpr int kStepMilliseconds = 25;
    static constexpr int kEdgeZone = 10;

    QString text_;
    int offset_ = 0;
    QBasicTimer timer_;
};

}  // namespace tarvix
