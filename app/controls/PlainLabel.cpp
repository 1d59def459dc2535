/*
 * Builds a label that its parent, if given, owns and deletes. Only the palette's WindowText role
 * is changed, the one the text is drawn in.
 */
#include "app/controls/PlainLabel.h"

#include "app/controls/Palette.h"

namespace tarvix {

QLabel* PlainLabel(QWidget* parent, bool wrap) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setFont(PanelFont(kPanelFontFamily, 11));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, ToQColor(clWhite));
    label->setPalette(colours);
    return label;
}

}  // namespace tarvix
