#pragma once

#include <QWidget>

#include "app/controls/ChangeEvent.h"

namespace tarvix {

// A media-player style button. One click event per click; holding it does not repeat,
// and it never takes the keyboard focus.
class TVrMediaButton : public QWidget {
public:
    enum class Glyph { Prev, Back, Step, Next };

    TVrMediaButton(Glyph glyph, QWidget* parent);

    Glyph GetGlyph() const { return glyph_; }

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Glyph glyph_;
    bool pressed_ = false;
};

}  // namespace tarvix
