#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/LocalTime.h"
#include "schedule/Entry.h"
#include "schedule/Timeline.h"

namespace tarvix::schedule {

// A setting passing from one entry to another, or out of the schedule's hands.
struct Change {
    std::chrono::sys_seconds at;
    std::chrono::local_seconds localAt;
    Setting setting = Setting::RT;
    // What is in effect from then on (of texts taking turns, the first one's turn then); none:
    // the schedule no longer sets it.
    std::optional<InEffect> value;
    std::size_t texts = 0;          // how many texts take turns, 1 for one
    std::chrono::seconds every{0};  // each one's turn, when several
};

// The changes after `from` up to `from` + `span`, in time order, settings in their order at
// one instant. A text's turns inside one window are not changes here: the list says which
// entry sets what, and when (NextChange() has the turns, for the timer).
std::vector<Change> ChangesWithin(const Schedule& schedule, std::chrono::sys_seconds from,
                                  std::chrono::seconds span, const LocalTime& zone);

// The local time of day as a schedule writes it: "09:00", with ":SS" when the seconds are not 0.
std::string ClockTime(std::chrono::local_seconds at);

// One line for the operator, local time and the value as the window shows it:
// "09:00 PTY 10 Pop music, line 2", "06:00 RT \"Listen again\" and 1 more in turn every 30 s,
// line 12", "10:05 PLAYOUT back to playout". Texts are in the system's code page, as the
// values are.
std::string Caption(const Change& change);

}  // namespace tarvix::schedule
