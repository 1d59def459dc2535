#pragma once

#include <QLabel>

namespace tarvix {

// Bold white text on a transparent ground, so that the gradient shows through.
class TLabel : public QLabel {
public:
    TLabel(const QString& caption, QWidget* parent);
};

}  // namespace tarvix
