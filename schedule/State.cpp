#include "schedule/State.h"

#include <algorithm>

namespace tarvix::schedule {
namespace {

using namespace std::chrono;

// Every weekday's windows come back within a week and a day; what has not changed by then
// changes only at a date.
constexpr days kWeekAndDay{8};

State StateOf(const Timeline& timeline, sys_seconds at) {
    State state;
    for (const Setting setting : kSettings) {
        if (const Opening* winner = timeline.Winner(setting, at)) {
            state.settings[Index(setting)] = timeline.ValueOf(*winner, setting, at);
        }
    }
    return state;
}

// The first date entry's day from `day` on.
std::optional<local_days> NextDate(const Schedule& schedule, local_days day) {
    std::optional<local_days> next;
    for (const Entry& entry : schedule.entries) {
        if (entry.when.days != When::Days::Date) continue;
        const local_days date{entry.when.date};
        if (date >= day && (!next || date < *next)) next = date;
    }
    return next;
}

}  // namespace

bool SameValues(const State& a, const State& b) {
    for (const Setting setting : kSettings) {
        const auto& x = a.Of(setting);
        const auto& y = b.Of(setting);
        if (x.has_value() != y.has_value()) return false;
        if (x && (x->value != y->value || x->line != y->line)) return false;
    }
    return true;
}

State StateAt(const Schedule& schedule, sys_seconds at, const LocalTime& zone) {
    return StateOf(Timeline(schedule, zone, at, at), at);
}

std::optional<sys_seconds> NextChange(const Schedule& schedule, sys_seconds after,
                                      const LocalTime& zone) {
    const State now = StateAt(schedule, after, zone);
    sys_seconds from = after;
    while (true) {
        const sys_seconds to = from + kWeekAndDay;
        const Timeline timeline(schedule, zone, from, to);
        for (auto next = timeline.NextBoundary(from, true); next && *next <= to;
             next = timeline.NextBoundary(*next, true)) {
            if (!SameValues(StateOf(timeline, *next), now)) return next;
        }
        const auto date = NextDate(schedule, floor<days>(zone.ToLocal(to)));
        if (!date) return std::nullopt;
        // From just before that day, which the next timeline holds whole.
        from = std::max(to, zone.FirstInstant(*date) - seconds{1});
    }
}

}  // namespace tarvix::schedule
