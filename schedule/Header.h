#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "schedule/Entry.h"

namespace tarvix::schedule {

// The shortest and the default turn of texts that take turns; the link's minimum radiotext hold
// raises both when it is longer.
inline constexpr std::chrono::seconds kShortestTurn{10};
inline constexpr std::chrono::seconds kDefaultTurn{20};
// A turn longer than a day is a typing mistake.
inline constexpr std::chrono::seconds kLongestTurn{86400};

struct HeaderReading {
    When when;
    std::string error;  // a plain reason, empty when the header is right
};

// The text between a header's brackets: days, a start and an optional end, and an optional
// "every N": "mon-fri 07:00-09:00", "hourly :00-:05", "daily 06:00-22:00 every 30",
// "2026-12-24 18:00". `radiotextHold` is the link's minimum hold.
HeaderReading ReadHeader(std::string_view inside, std::chrono::seconds radiotextHold);

}  // namespace tarvix::schedule
