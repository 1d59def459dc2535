#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "platform/LocalTime.h"
#include "schedule/Entry.h"
#include "schedule/Openings.h"

namespace tarvix::schedule {

// A value the schedule sets, where it comes from and since when it is in effect without a break.
struct InEffect {
    std::string value;
    int line = 0;
    std::chrono::sys_seconds since;

    bool operator==(const InEffect&) const = default;
};

// The schedule's openings around a stretch of time, and what wins at an instant in it: among the
// openings open then (started, not yet ended; one without an end stays open), one with an end
// over one without, then the one that started last, on a tie the entry further down.
class Timeline {
public:
    // Answers for instants in [from, to].
    Timeline(const Schedule& schedule, const LocalTime& zone, std::chrono::sys_seconds from,
             std::chrono::sys_seconds to);

    // The opening whose value of the setting is in effect at the instant.
    const Opening* Winner(Setting setting, std::chrono::sys_seconds at) const;
    // The value at the instant of the opening that Winner() gave: for texts taking turns, the
    // one whose turn it is.
    InEffect ValueOf(const Opening& winner, Setting setting, std::chrono::sys_seconds at) const;
    // The first instant after `after` at which an opening starts or ends or, with `turns`, a
    // text's turn ends (a radiotext taking turns wins at `after`).
    std::optional<std::chrono::sys_seconds> NextBoundary(std::chrono::sys_seconds after,
                                                         bool turns) const;

    const Entry& EntryOf(const Opening& opening) const;

private:
    // Of the winner's texts, the one whose turn it is at the instant, and when the turn began.
    std::size_t Turn(const Opening& winner, std::chrono::sys_seconds at,
                     std::chrono::sys_seconds& turnStart) const;

    const Schedule& schedule_;
    std::vector<Opening> openings_;
    std::vector<std::chrono::sys_seconds> boundaries_;  // sorted, each once
};

}  // namespace tarvix::schedule
