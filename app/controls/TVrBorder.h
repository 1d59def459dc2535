#pragma once

#include <QWidget>

namespace tarvix {

// A lowered bevel outline around a group of controls; clicks pass through it.
class TVrBorder : public QWidget {
public:
    explicit TVrBorder(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvix
