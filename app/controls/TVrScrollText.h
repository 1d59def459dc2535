#pragma once

#include <QBasicTimer>
#include <QPixmap>
#include <QWidget>

#include "app/controls/ChangeEvent.h"

namespace tarvix {

// One line of lime text scrolling from right to left, one pixel every 25 ms, without end,
// through a small black window whose edge zones fade the text in and out. Clicking it
// raises OnClick. It moves only while some of it can be seen: hidden, minimised or lying
// outside its window it stands still, and it goes on from there when it comes back.
class TVrScrollText : public QWidget {
public:
    TVrScrollText(const QString& text, QWidget* parent);

    QString Text() const { return text_; }
    // How far the text has moved, in pixels, since the banner was created.
    int Offset() const { return offset_; }
    // Whether the text is moving now.
    bool Scrolling() const { return timer_.isActive(); }

    TNotifyEvent OnClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int kStepMilliseconds = 25;
    static constexpr int kEdgeZone = 10;

    // Whether any of the banner is on screen: shown, its window not minimised, and not
    // clipped away entirely by its parent (the window's compact view leaves it outside).
    bool CanBeSeen() const;
    // Runs the timer exactly while the banner can be seen.
    void FollowVisibility();
    // The text and the edge fades are drawn once and then only copied, so that a step, forty
    // times a second, lays out no text and computes no gradient.
    void DrawArtwork();

    int textWidth_ = 0;
    QPixmap textImage_;      // the text, lime on black, as high as the banner
    QPixmap fadeImages_[2];  // black fading to clear, at the left edge and at the right

    QString text_;
    int offset_ = 0;
    QBasicTimer timer_;
};

}  // namespace tarvix
