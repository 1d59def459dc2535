#include "platform/TrayTip.h"

namespace tarvix {

// The shell shows the tip from the icon's data, as plain text.
bool ToolkitDrawsTrayTip() {
    return false;
}

}  // namespace tarvix
