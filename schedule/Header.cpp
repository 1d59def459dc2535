/*
 * Turns the words between a header's brackets into a When, or into a plain reason at the first
 * thing that does not fit. ReadHeader takes the words strictly by position: days, times, then an
 * optional "every" and its number. The helpers report bad input as nullopt and ReadHeader chooses
 * the message, so a reading with an error carries a default When that must not be used.
 */
#include "schedule/Header.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "schedule/Words.h"

namespace tarvix::schedule {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

// In the order of std::chrono::weekday's numbers.
constexpr std::array<std::string_view, 7> kDayNames{"sun", "mon", "tue", "wed",
                                                    "thu", "fri", "sat"};

std::optional<unsigned> DayNumber(std::string_view word) {
    for (unsigned day = 0; day < kDayNames.size(); ++day) {
        if (SameWord(word, kDayNames[day])) return day;
    }
    return std::nullopt;
}

std::uint8_t Bit(unsigned day) {
    return static_cast<std::uint8_t>(1U << day);
}

// "mon", "mon-fri", "fri-mon" (across the week's end), "sat,sun", "mon,wed-fri".
std::optional<std::uint8_t> Weekdays(std::string_view text) {
    // Collects the parts by OR, so a day named twice does no harm. "mon,wed-fri" gives 2, then 8,
    // 16 and 32, together 58.
    std::uint8_t days = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        const std::size_t dash = part.find('-');
        // Without a dash the position is npos and substr takes the whole part, so a single day and
        // the start of a range are read alike.
        const auto first = DayNumber(part.substr(0, dash));
        if (!first) return std::nullopt;
        if (dash == std::string_view::npos) {
            days |= Bit(*first);
        } else {
            const auto last = DayNumber(part.substr(dash + 1));
            if (!last) return std::nullopt;
            // The step wraps from 6 to 0, so "fri-mon" visits 5, 6, 0 and 1. The test for the last
            // day comes after its bit is set: the range includes both ends, and "mon-mon" is one
            // day instead of a trip round the week.
            for (unsigned day = *first;; day = (day + 1) % 7) {
                days |= Bit(day);
                if (day == *last) break;
            }
        }
        if (comma == std::string_view::npos) return days;
        text.remove_prefix(comma + 1);
    }
}

// Only chooses which reading and which error message apply: a word that begins with a digit is
// judged as a date, not as a weekday.
bool LooksLikeDate(std::string_view text) {
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

// YYYY-MM-DD, a day that the calendar has.
std::optional<std::chrono::year_month_day> Date(std::string_view text) {
    // The length is tested first, so the fixed positions read here and below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = Number(text.substr(0, 4), 9999);
    const auto month = Number(text.substr(5, 2), 12);
    const auto day = Number(text.substr(8, 2), 31);
    if (!year || !month || !day) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(*year)},
                                           std::chrono::month{*month}, std::chrono::day{*day}};
    // The limits above let 2026-02-30 through, as 30 is within 31; ok() rejects it because
    // February has no such day.
    if (!date.ok() || date.year() < std::chrono::year{1970}) return std::nullopt;
    return date;
}

// "HH:MM" or "H:MM"; for hourly entries ":MM".
std::optional<minutes> Time(std::string_view text, bool hourly) {
    const std::size_t colon = text.find(':');
    // The colon and exactly two characters must end the text: "9:05" has 4 - 1 = 3 and passes,
    // "09:5" has 4 - 2 = 2 and does not.
    if (colon == std::string_view::npos || text.size() - colon != 3) return std::nullopt;
    const std::string_view hourDigits = text.substr(0, colon);
    const auto minute = Number(text.substr(colon + 1), 59);
    if (!minute) return std::nullopt;
    if (hourly) {
        // An hourly time has nothing before the colon, so "07:05" is refused here instead of
        // losing its hour silently.
        if (!hourDigits.empty()) return std::nullopt;
        return minutes{*minute};
    }
    if (hourDigits.empty() || hourDigits.size() > 2) return std::nullopt;
    const auto hour = Number(hourDigits, 23);
    if (!hour) return std::nullopt;
    // Minutes after midnight: "7:30" becomes 7 * 60 + 30 = 450.
    return std::chrono::hours{*hour} + minutes{*minute};
}

std::string TimeError(std::string_view text, bool hourly) {
    if (hourly) return Shown(text) + " is not a minute of the hour: hourly times are :MM";
    return Shown(text) + " is not a time";
}

HeaderReading Wrong(std::string reason) {
    return {When{}, std::move(reason)};
}

}  // namespace

HeaderReading ReadHeader(std::string_view inside, seconds radiotextHold) {
    const std::vector<std::string_view> words = Words(inside);
    if (words.empty()) return Wrong("an empty header: [daily 06:00], [mon-fri 07:00-09:00], ...");
    When when;
    const std::string_view days = words[0];
    if (SameWord(days, "daily")) {
        when.days = When::Days::Daily;
    } else if (SameWord(days, "hourly")) {
        when.days = When::Days::Hourly;
    } else if (LooksLikeDate(days)) {
        const auto date = Date(days);
        if (!date) return Wrong(Shown(days) + " is not a date: YYYY-MM-DD");
        when.days = When::Days::Date;
        when.date = *date;
    } else {
        const auto weekdays = Weekdays(days);
        if (!weekdays) {
            return Wrong(Shown(days) +
                         " is not a day: daily, hourly, mon ... sun (mon-fri, sat,sun) or a date "
                         "YYYY-MM-DD");
        }
        when.days = When::Days::Weekdays;
        when.weekdays = *weekdays;
    }
    const bool hourly = when.days == When::Days::Hourly;
    if (words.size() < 2) {
        return Wrong(Shown(days) + " needs a start time: " + (hourly ? ":MM" : "HH:MM"));
    }

    const std::string_view times = words[1];
    // The times are one word, so a space around the dash would split them and the end would be
    // read as a third word.
    const std::size_t dash = times.find('-');
    const std::string_view startText = times.substr(0, dash);
    const auto start = Time(startText, hourly);
    if (!start) return Wrong(TimeError(startText, hourly));
    when.start = *start;
    if (dash != std::string_view::npos) {
        const std::string_view endText = times.substr(dash + 1);
        const auto end = Time(endText, hourly);
        if (!end) return Wrong(TimeError(endText, hourly));
        // Equal times would open nothing: Openings moves an end to the next day or hour only when
        // it is less than the start, and drops a window that ends at its start.
        if (*end == *start) return Wrong(Shown(times) + " ends as it starts");
        when.end = *end;
    }

    // The link's hold can raise both bounds. With a hold of 5 s the shortest turn is 10 and the
    // default 20; with a hold of 25 s both are 25.
    const seconds shortest = std::max(kShortestTurn, radiotextHold);
    when.every = std::max(kDefaultTurn, shortest);
    if (words.size() > 2) {
        if (!SameWord(words[2], "every")) {
            return Wrong(Shown(words[2]) + " is not understood here: after the times only every N");
        }
        if (words.size() < 4) return Wrong("every needs a number of seconds: every 30");
        const auto every = Number(words[3], static_cast<unsigned>(kLongestTurn.count()));
        if (!every) {
            return Wrong(Shown(words[3]) + " is not a number of seconds up to a day for every");
        }
        if (seconds{*every} < shortest) {
            return Wrong("every " + std::to_string(*every) +
                         " is too short: a text stays at least " +
                         std::to_string(shortest.count()) + " s");
        }
        // Replaces the default set above, once the number is known to lie between the shortest
        // turn and a day.
        when.every = seconds{*every};
        if (words.size() > 4) return Wrong(Shown(words[4]) + " is not understood after every N");
    }
    return {when, {}};
}

}  // namespace tarvix::schedule
