#pragma once

#include <QWidget>

#include "app/controls/ChangeEvent.h"

namespace tarvix {

// A vertical slider over a range of whole numbers, with tick marks on both sides, the
// maximum at the top. Raises OnChange whenever its position changes, by mouse (dragging
// the thumb or clicking the gutter), keyboard (Up and Down move by 3, Home goes to the
// maximum, End to the minimum) or code; never for the position it already has.
class TVrTrackBar : public QWidget {
public:
    TVrTrackBar(int minimum, int maximum, QWidget* parent);

    int Position() const { return position_; }
    // Clamps to the range.
    void SetPosition(int position);
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }

    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    static constexpr int kBorder = 6;
    static constexpr int kTickStep = 3;
    static constexpr int kKeyStep = 3;
    static constexpr int kThumbHeight = 7;

    QRect Gutter() const;
    int PositionAt(int y) const;
    int ThumbCentre(int position) const;
    // A change from the toolkit: guarded, so an error ends only the handler.
    void MoveFromInput(int position);

    int minimum_;
    int maximum_;
    int position_;
};

}  // namespace tarvix
