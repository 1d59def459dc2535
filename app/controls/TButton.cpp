/*
 * Passes the toolkit's clicked signal on to OnClick through RaiseFromInput, and paints a new
 * caption before SetCaption returns.
 */
#include "app/controls/TButton.h"

#include "app/controls/Palette.h"

namespace tarvix {

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setFont(PanelFont(kPanelFontFamily, 11));
    connect(this, &QPushButton::clicked, this, [this] { RaiseFromInput(OnClick, this); });
}

void TButton::SetCaption(const QString& caption) {
    setText(caption);
    repaint();
}

}  // namespace tarvix
