#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/LocalTime.h"
#include "schedule/Entry.h"

namespace tarvix::schedule {

// One opening of an entry's window, as instants: the local times go through
// LocalTime::FirstInstant, so a start in a spring gap opens at the end of the gap and a time
// passed twice counts the first time. An opening that a gap swallows whole is left out.
struct Opening {
    std::chrono::sys_seconds start;
    std::optional<std::chrono::sys_seconds> end;  // none: open until a later start replaces it
    std::size_t entry = 0;                        // index in Schedule::entries
};

// Every opening whose local start day lies in [first, last] (hourly entries: every hour of those
// days), and the openings without an end of date entries before `first`, which stay open.
// Entries that set nothing have none.
std::vector<Opening> Openings(const Schedule& schedule, std::chrono::local_days first,
                              std::chrono::local_days last, const LocalTime& zone);

}  // namespace tarvix::schedule
