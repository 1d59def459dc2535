#pragma once

#include <QPixmap>
#include <QWidget>

#include "app/logic/ColourText.h"

namespace tarvix {

// A rectangle filled with a horizontal two-colour gradient mirrored about its centre:
// the start colour at both edges, the end colour at the centre column.
class TVrGradient : public QWidget {
public:
    TVrGradient(TColor startColor, TColor endColor, QWidget* parent);

    TColor StartColor() const { return start_; }
    TColor EndColor() const { return end_; }
    // Each repaints at once.
    void SetStartColor(TColor colour);
    void SetEndColor(TColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The fill, drawn once per size, pixel ratio and pair of colours: the panel repaints the
    // controls above it often, and each repaint shows part of the gradient again.
    const QPixmap& Fill();

    TColor start_;
    TColor end_;
    QPixmap fill_;
};

}  // namespace tarvix
