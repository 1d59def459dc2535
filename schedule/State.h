#pragma once

#include <array>
#include <chrono>
#include <optional>

#include "platform/LocalTime.h"
#include "schedule/Entry.h"
#include "schedule/Timeline.h"

namespace tarvix::schedule {

// What the schedule sets at an instant: for each setting the value in effect, or none.
struct State {
    std::array<std::optional<InEffect>, kSettings.size()> settings;

    const std::optional<InEffect>& Of(Setting setting) const { return settings[Index(setting)]; }
    bool operator==(const State&) const = default;
};

// A state, not a list of alarms: the instant alone decides, so a start at 10:17 gives what the
// 10:00 window sets, and a text taking turns is the one whose turn it is counted from its
// window's start.
State StateAt(const Schedule& schedule, std::chrono::sys_seconds at, const LocalTime& zone);

// Equal when every setting has the same value from the same line, whatever since when.
bool SameValues(const State& a, const State& b);

// The first instant after `after` at which a value in effect or its line changes (a window
// opens or ends, a text's turn ends); none when nothing ever changes again.
std::optional<std::chrono::sys_seconds> NextChange(const Schedule& schedule,
                                                   std::chrono::sys_seconds after,
                                                   const LocalTime& zone);

}  // namespace tarvix::schedule
