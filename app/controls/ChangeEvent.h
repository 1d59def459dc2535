#pragma once

#include <QObject>
#include <functional>

namespace tarvix {

// An event property of a control: the form sets it to its handler. The control calls it
// synchronously; an error raised inside reaches whoever changed the control.
using TNotifyEvent = std::function<void(QObject* sender)>;

}  // namespace tarvix
