#pragma once

#include <QWidget>

#include "app/controls/ChangeEvent.h"

namespace tarvix {

// An arrow button pointing right or left, always drawn lit on a blue ground.
class TVrArrow : public QWidget {
public:
    enum class Direction { Right, Left };

    explicit TVrArrow(QWidget* parent);

    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Direction direction_ = Direction::Right;
};

}  // namespace tarvix
