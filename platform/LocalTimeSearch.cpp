#include "platform/LocalTimeSearch.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tarvix {
namespace {

using std::chrono::local_seconds;
using std::chrono::seconds;
using std::chrono::sys_seconds;

seconds OffsetAt(const LocalTime& zone, sys_seconds instant) {
    return zone.ToLocal(instant).time_since_epoch() - instant.time_since_epoch();
}

sys_seconds InstantWithOffset(local_seconds local, seconds offset) {
    return sys_seconds(local.time_since_epoch() - offset);
}

}  // namespace

sys_seconds FirstInstantNear(const LocalTime& zone, local_seconds local,
                             sys_seconds systemReading) {
    // The offsets in force a day either side of the reading hold every change near it (zones
    // change at most a few times a year); each offset gives one instant that may show `local`.
    constexpr auto kDay = std::chrono::days(1);
    std::vector<seconds> offsets;
    for (const sys_seconds probe : {systemReading - kDay, systemReading, systemReading + kDay}) {
        const seconds offset = OffsetAt(zone, probe);
        if (std::find(offsets.begin(), offsets.end(), offset) == offsets.end()) {
            offsets.push_back(offset);
        }
    }
    std::optional<sys_seconds> first;
    std::optional<sys_seconds> before;  // an instant whose clocks show less than `local`
    std::optional<sys_seconds> after;   // one whose clocks show more
    for (const seconds offset : offsets) {
        const sys_seconds candidate = InstantWithOffset(local, offset);
        const local_seconds shown = zone.ToLocal(candidate);
        if (shown == local) {
            first = first ? std::min(*first, candidate) : candidate;
        } else if (shown < local) {
            before = before ? std::max(*before, candidate) : candidate;
        } else {
            after = after ? std::min(*after, candidate) : candidate;
        }
    }
    if (first) return *first;
    if (!before || !after || *after < *before) {
        throw std::runtime_error("the time zone's change near this local time is not readable");
    }
    // A gap: the clocks jump from below `local` to above it between the two instants.
    sys_seconds low = *before;  // shows less
    sys_seconds high = *after;  // shows `local` or more
    while (high - low > seconds(1)) {
        const sys_seconds middle = low + (high - low) / 2;
        if (zone.ToLocal(middle) < local) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return high;
}

}  // namespace tarvix
