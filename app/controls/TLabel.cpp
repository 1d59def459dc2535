#include "TLabel.h"

#include <QResizeEvent>

#include "Palette.h"

namespace tarvix {

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setFont(PanelFont(kPanelFontFamily, 11, /*bold=*/true));
    setAutoFillBackground(false);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ToQColor(clWhite));
    setPalette(colours);
}

void TLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    QFont narrowed = font();
    narrowed.setStretch(QFont::Unstretched);
    const int advance = QFontMetrics(narrowed).horizontalAdvance(text());
    if (advance > width() && advance > 0) {
        narrowed.setStretch(std::max(50, 100 * width() / advance));
    }
    setFont(narrowed);
}

}  // namespace tarvix
