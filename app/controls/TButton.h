#pragma once

#include <QPushButton>

#include "app/controls/ChangeEvent.h"

namespace tarvix {

// A push button whose caption shows at once when it changes, even while its handler
// keeps the event loop busy.
class TButton : public QPushButton {
public:
    TButton(const QString& caption, QWidget* parent);

    QString Caption() const { return text(); }
    // Sets the caption and repaints the button before returning.
    void SetCaption(const QString& caption);

    TNotifyEvent OnClick;
};

}  // namespace tarvix
