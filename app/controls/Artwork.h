#pragma once

#include <QIcon>
#include <QPixmap>

namespace tarvix {

// The program's icon: a black radio mast sending waves on an amber square, drawn at whatever
// pixel size it is shown in (48, 32 and 16 pixels at 96 dots per inch).
QIcon PanelIcon();
// One size of the icon.
QPixmap PanelIconImage(int size);
// The RDS logo, black on white, 96 × 24 pixels of the design, drawn for `pixelRatio` device
// pixels to one of them.
QPixmap RdsLogo(qreal pixelRatio);

}  // namespace tarvix
