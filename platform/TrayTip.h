#pragma once

namespace tarvix {

// Whether the toolkit draws the notification-area icon's tip itself, as one of its own
// tooltips, which takes a text that looks like markup for markup. Where the system draws
// the tip (Windows), it shows the text as given.
bool ToolkitDrawsTrayTip();

}  // namespace tarvix
