#include "platform/TrayTip.h"

namespace tarvix {

// The icon in an X11 notification area is a window of the toolkit's, and so is its tip.
bool ToolkitDrawsTrayTip() {
    return true;
}

}  // namespace tarvix
