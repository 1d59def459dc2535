#pragma once

#include <QWidget>

#include "app/controls/ChangeEvent.h"

namespace tarvix {

// An LED switch: an LED followed by a bold caption on a blue ground. A click toggles it;
// it never takes the keyboard focus.
class TVrCheckLed : public QWidget {
public:
    TVrCheckLed(const QString& caption, QWidget* parent);

    bool Checked() const { return checked_; }
    // Raises OnChange only when the state really changes.
    void SetChecked(bool checked);
    QString Caption() const { return caption_; }

    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString caption_;
    bool checked_ = false;
};

}  // namespace tarvix
