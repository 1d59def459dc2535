/*
 * Runs a control's handler under RunGuarded; an unset event is skipped.
 */
#include "app/controls/ChangeEvent.h"

#include "app/ErrorBoxes.h"

namespace tarvix {

void RaiseFromInput(const TNotifyEvent& event, QObject* sender) noexcept {
    if (event) RunGuarded([&] { event(sender); });
}

}  // namespace tarvix
