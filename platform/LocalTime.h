#pragma once

#include <chrono>

namespace tarvix {

// Instants and the local date and time of a time zone with its daylight-saving rules. What runs
// by the wall clock (the schedule) takes one of these, so that tests choose the zone.
class LocalTime {
public:
    virtual ~LocalTime() = default;

    // The date and time the zone's clocks show at the instant.
    virtual std::chrono::local_seconds ToLocal(std::chrono::sys_seconds instant) const = 0;

    // The first instant at which the clocks show `local` or a later time: of the two instants
    // that a time passed twice in autumn has, the first; for a time that the spring change
    // skips, the first instant after the gap (whose clocks show the end of the gap).
    virtual std::chrono::sys_seconds FirstInstant(std::chrono::local_seconds local) const = 0;
};

// The machine's zone as the system has it at each call: TZ (after tzset) or the system's zone
// on POSIX, the dynamic time zone on Windows. Throws std::system_error when the system cannot
// convert (a date outside its range).
const LocalTime& MachineLocalTime();

}  // namespace tarvix
