#include "app/controls/Palette.h"

namespace tarvix {

QFont PanelFont(const char* family, int pixelHeight, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace tarvix
