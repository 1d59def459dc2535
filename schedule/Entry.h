#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playout/Item.h"

namespace tarvix::schedule {

// What an entry's lines set: the link's five items, and PLAYOUT=OFF, which holds playout's
// values back while the entry's window is open.
enum class Setting { RT, TA, TP, PTY, MS, PlayoutOff };

inline constexpr std::array<Setting, 6> kSettings{Setting::RT,  Setting::TA, Setting::TP,
                                                  Setting::PTY, Setting::MS, Setting::PlayoutOff};

inline constexpr std::size_t Index(Setting setting) {
    return static_cast<std::size_t>(setting);
}

// The link's item that the setting is; none for PLAYOUT=OFF.
std::optional<playout::Item> LinkItem(Setting setting);
// The setting of one of the link's items.
Setting SettingOf(playout::Item item);
// "RT", "TA", "TP", "PTY", "MS", "PLAYOUT".
std::string_view SettingName(Setting setting);

// The value of PLAYOUT=OFF.
inline constexpr std::string_view kPlayoutOff = "OFF";

// A traffic announcement stays on at most this long after its entry's start, also on the night
// the clocks go back.
inline constexpr std::chrono::minutes kLongestAnnouncement{15};

// When an entry's window opens and closes, in local time.
struct When {
    enum class Days { Daily, Hourly, Weekdays, Date };
    Days days = Days::Daily;
    // For Weekdays: bit n set for std::chrono::weekday(n) (0 Sunday … 6 Saturday).
    std::uint8_t weekdays = 0;
    // For Date.
    std::chrono::year_month_day date{};
    // After midnight; for Hourly, after the full hour.
    std::chrono::minutes start{0};
    // None: the window stays open until a later start of another entry without an end replaces
    // its values; windows with an end lie on top of it meanwhile. An end not after the start is
    // on the next day (the next hour for Hourly).
    std::optional<std::chrono::minutes> end;
    // How long each of several texts is the radiotext before the next takes its turn.
    std::chrono::seconds every{0};

    bool operator==(const When&) const = default;
};

// One line's value, encoded as the link encodes it (Item.h); "OFF" for PLAYOUT=OFF.
struct Value {
    std::string text;
    int line = 0;

    bool operator==(const Value&) const = default;
};

struct Entry {
    When when;
    int line = 0;  // the header's
    // By Setting; only RT may hold several values, which take turns.
    std::array<std::vector<Value>, kSettings.size()> values;

    const std::vector<Value>& Of(Setting setting) const { return values[Index(setting)]; }
    bool Sets(Setting setting) const { return !Of(setting).empty(); }
};

// In the order of the text: an entry further down wins a tie.
struct Schedule {
    std::vector<Entry> entries;
};

}  // namespace tarvix::schedule
