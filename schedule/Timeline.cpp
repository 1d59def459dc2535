#include "schedule/Timeline.h"

#include <algorithm>
#include <tuple>

namespace tarvix::schedule {
namespace {

using namespace std::chrono;

// Openings of a week back hold the last start of every entry without an end; a day more on
// either side holds the windows that cross midnight and the zone's changes.
constexpr days kBack{8};
constexpr days kAhead{1};

bool Open(const Opening& opening, sys_seconds at) {
    return opening.start <= at && (!opening.end || at < *opening.end);
}

// A window with an end lies on top of the ground of entries without one, so that the ground's
// daily restart at midnight does not cut into a show that runs past it; within each kind the
// later start wins, on a tie the entry further down.
bool Beats(const Opening& a, const Opening& b) {
    const bool aEnds = a.end.has_value();
    const bool bEnds = b.end.has_value();
    return std::tie(aEnds, a.start, a.entry) > std::tie(bEnds, b.start, b.entry);
}

}  // namespace

Timeline::Timeline(const Schedule& schedule, const LocalTime& zone, sys_seconds from,
                   sys_seconds to)
    : schedule_(schedule),
      openings_(Openings(schedule, floor<days>(zone.ToLocal(from)) - kBack,
                         floor<days>(zone.ToLocal(to)) + kAhead, zone)) {
    // The strongest first: the first open one wins.
    std::sort(openings_.begin(), openings_.end(),
              [](const Opening& a, const Opening& b) { return Beats(a, b); });
    for (const Opening& opening : openings_) {
        boundaries_.push_back(opening.start);
        if (opening.end) boundaries_.push_back(*opening.end);
    }
    std::sort(boundaries_.begin(), boundaries_.end());
    boundaries_.erase(std::unique(boundaries_.begin(), boundaries_.end()), boundaries_.end());
}

const Entry& Timeline::EntryOf(const Opening& opening) const {
    return schedule_.entries[opening.entry];
}

const Opening* Timeline::Winner(Setting setting, sys_seconds at) const {
    const auto winner =
        std::find_if(openings_.begin(), openings_.end(), [&](const Opening& opening) {
            return Open(opening, at) && EntryOf(opening).Sets(setting);
        });
    return winner == openings_.end() ? nullptr : &*winner;
}

std::size_t Timeline::Turn(const Opening& winner, sys_seconds at, sys_seconds& turnStart) const {
    const Entry& entry = EntryOf(winner);
    const seconds every = entry.when.every;
    const auto turns = (at - winner.start) / every;
    turnStart = winner.start + turns * every;
    return static_cast<std::size_t>(turns) % entry.Of(Setting::RT).size();
}

InEffect Timeline::ValueOf(const Opening& winner, Setting setting, sys_seconds at) const {
    const std::vector<Value>& values = EntryOf(winner).Of(setting);
    sys_seconds since = winner.start;
    const Value& value = values.size() > 1 ? values[Turn(winner, at, since)] : values.front();
    // It was in effect since its start or its turn, unless an opening that beats it (one before
    // it) held the setting meanwhile: then since that opening's end.
    for (const Opening* other = openings_.data(); other != &winner; ++other) {
        if (other->end && *other->end <= at && *other->end > since &&
            EntryOf(*other).Sets(setting)) {
            since = *other->end;
        }
    }
    return {value.text, value.line, since};
}

std::optional<sys_seconds> Timeline::NextBoundary(sys_seconds after, bool turns) const {
    std::optional<sys_seconds> next;
    const auto later = std::upper_bound(boundaries_.begin(), boundaries_.end(), after);
    if (later != boundaries_.end()) next = *later;
    if (turns) {
        const Opening* winner = Winner(Setting::RT, after);
        if (winner != nullptr && EntryOf(*winner).Of(Setting::RT).size() > 1) {
            sys_seconds turnStart;
            Turn(*winner, after, turnStart);
            const sys_seconds turnEnd = turnStart + EntryOf(*winner).when.every;
            if (!next || turnEnd < *next) next = turnEnd;
        }
    }
    return next;
}

}  // namespace tarvix::schedule
