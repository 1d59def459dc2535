#pragma once

#include <QObject>
#include <functional>

namespace tarvix {

// An event property of a control: the form sets it to its handler. The control calls it
// synchronously; an error raised inside reaches whoever changed the control.
using TNotifyEvent = std::function<void(QObject* sender)>;

// Raises an event that the operator's input set off. There is no caller to take an error
// from the handler, so it goes through the application's one guard, which shows it.
void RaiseFromInput(const TNotifyEvent& event, QObject* sender) noexcept;

}  // namespace tarvix
