#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/Entry.h"

namespace tarvix::schedule {

// The longest schedule text: the form is one registry value.
inline constexpr std::size_t kLongestSchedule = std::size_t{64} * 1024;

struct LineError {
    int line = 0;  // 0: the text as a whole
    std::string reason;

    bool operator==(const LineError&) const = default;
};

// "line 7: 25:00 is not a time"; the reason alone for the text as a whole.
std::string ErrorText(const LineError& error);

// A schedule, or every error in it and no schedule: the caller keeps the schedule it had.
struct Reading {
    std::optional<Schedule> schedule;
    std::vector<LineError> errors;  // in the order of the lines
};

// The schedule's text, one item a line (LF or CR LF): headers in brackets (Header.h), under each
// the link's own command lines (playout/Command.h), read and encoded as the link reads them, and
// PLAYOUT=OFF. "#" first on a line or after a header's "]" starts a comment; blank lines are
// passed over. A text in a command line is the link's text, "#" included.
// `radiotextHold` is the link's minimum hold: texts taking turns stay at least that long.
Reading ReadSchedule(std::string_view text, std::chrono::seconds radiotextHold);

}  // namespace tarvix::schedule
