#include "ChangeEvent.h"

#include "ErrorBoxes.h"

namespace tarvix {

void RaiseFromInput(const TNotifyEvent& event, QObject* sender) noexcept {
    if (event) RunGuarded([&] { event(sender); });
}

}  // namespace tarvix
