#include "TLabel.h"

#include "Palette.h"

namespace tarvix {

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setFont(PanelFont(kPanelFontFamily, 11, /*bold=*/true));
    setAutoFillBackground(false);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ToQColor(clWhite));
    setPalette(colours);
}

}  // namespace tarvix
