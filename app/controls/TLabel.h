#pragma once

#include <QLabel>

namespace tarvix {

// Bold white text on a transparent ground, so that the gradient shows through. Where the
// platform's font is wider than the one the layout was made for, the caption is narrowed
// to fit its box rather than cut off.
class TLabel : public QLabel {
public:
    TLabel(const QString& caption, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace tarvix
