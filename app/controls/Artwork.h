#pragma once

#include <QIcon>
#include <QPixmap>

namespace tarvix {

// The program's icon: a black radio mast sending waves on an amber square, in 48, 32 and
// 16 pixels.
QIcon PanelIcon();
// One size of the icon.
QPixmap PanelIconImage(int size);
// The RDS logo, black on white, 96 × 24 pixels.
QPixmap RdsLogo();

}  // namespace tarvix
