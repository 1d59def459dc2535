#pragma once

#include <chrono>

#include "platform/LocalTime.h"

namespace tarvix {

// FirstInstant() from ToLocal() and the system's own reading of a local time, which in a gap or
// a repeat may fall on either side: the systems agree on instants to local times, not back.
std::chrono::sys_seconds FirstInstantNear(const LocalTime& zone, std::chrono::local_seconds local,
                                          std::chrono::sys_seconds systemReading);

}  // namespace tarvix
