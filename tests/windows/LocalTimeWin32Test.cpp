// The machine's zone as Windows converts it, with the zone's daylight-saving rules, and the
// schedule's windows on the days the clocks change. Each suite is the zone its name says: run it
// in a start of its own with that zone (Wine takes it from the host's TZ, which the tests'
// registration sets; on Windows, set the machine's zone).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/LocalTime.h"
#include "schedule/Schedule.h"

namespace tarvix {
namespace {

using namespace std::chrono;

constexpr sys_seconds Utc(year_month_day day, hours hour, minutes minute = 0min) {
    return sys_days{day} + hour + minute;
}

constexpr local_seconds Local(year_month_day day, hours hour, minutes minute = 0min) {
    return local_days{day} + hour + minute;
}

struct FirstInstantCase {
    local_seconds local;
    sys_seconds utc;
};

struct ToLocalCase {
    sys_seconds utc;
    local_seconds local;
};

// The PTY a schedule of a ground and one daily window at `times` has at an instant.
std::string PtyAt(const std::string& times, sys_seconds instant) {
    const schedule::Reading reading =
        schedule::ReadSchedule("[daily 00:00]\nPTY=10\n[daily " + times + "]\nPTY=5\n", 10s);
    EXPECT_TRUE(reading.schedule.has_value());
    const schedule::State state = StateAt(*reading.schedule, instant, MachineLocalTime());
    return state.Of(schedule::Setting::PTY)->value;
}

TEST(Berlin, ConvertsWithTheDaylightSavingRulesOfEachYear) {
    const FirstInstantCase firstInstants[] = {
        {Local(2026y / July / 1, 12h), Utc(2026y / July / 1, 10h)},
        {Local(2026y / December / 24, 18h), Utc(2026y / December / 24, 17h)},
        // Spring: 02:00 to 03:00 is skipped; its times take the end of the gap.
        {Local(2026y / March / 29, 2h, 30min), Utc(2026y / March / 29, 1h)},
        {Local(2030y / March / 31, 2h, 30min), Utc(2030y / March / 31, 1h)},
        // Autumn: 02:00 to 03:00 comes twice; the first counts.
        {Local(2026y / October / 25, 2h, 30min), Utc(2026y / October / 25, 0h, 30min)},
        {Local(2026y / October / 25, 3h), Utc(2026y / October / 25, 2h)},
    };
    for (const auto& c : firstInstants) {
        EXPECT_EQ(MachineLocalTime().FirstInstant(c.local), c.utc)
            << c.local.time_since_epoch().count();
    }
    const ToLocalCase locals[] = {
        {Utc(2026y / March / 29, 0h, 59min) + 59s, Local(2026y / March / 29, 1h, 59min) + 59s},
        {Utc(2026y / March / 29, 1h), Local(2026y / March / 29, 3h)},
        {Utc(2026y / October / 25, 0h, 30min), Local(2026y / October / 25, 2h, 30min)},
        {Utc(2026y / October / 25, 1h, 30min), Local(2026y / October / 25, 2h, 30min)},
        {Utc(2030y / March / 31, 1h), Local(2030y / March / 31, 3h)},
    };
    for (const auto& c : locals) {
        EXPECT_EQ(MachineLocalTime().ToLocal(c.utc), c.local) << c.utc.time_since_epoch().count();
    }
}

TEST(Berlin, AScheduledWindowOpensAtTheFirstInstantOfItsTimes) {
    // Spring: 02:30 does not exist; the window opens at 03:00 summer time.
    EXPECT_EQ(PtyAt("02:30-03:30", Utc(2026y / March / 29, 0h, 59min)), "10");
    EXPECT_EQ(PtyAt("02:30-03:30", Utc(2026y / March / 29, 1h)), "05");
    EXPECT_EQ(PtyAt("02:30-03:30", Utc(2026y / March / 29, 1h, 30min)), "10");
    // Autumn: the window opens the first time 02:30 comes, and not the second.
    EXPECT_EQ(PtyAt("02:30-02:45", Utc(2026y / October / 25, 0h, 30min)), "05");
    EXPECT_EQ(PtyAt("02:30-02:45", Utc(2026y / October / 25, 1h, 30min)), "10");
}

TEST(NewYork, ConvertsWithTheDaylightSavingRulesOfEachYear) {
    const FirstInstantCase firstInstants[] = {
        {Local(2026y / January / 15, 9h), Utc(2026y / January / 15, 14h)},
        {Local(2026y / March / 8, 2h, 30min), Utc(2026y / March / 8, 7h)},
        {Local(2026y / November / 1, 1h, 30min), Utc(2026y / November / 1, 5h, 30min)},
    };
    for (const auto& c : firstInstants) {
        EXPECT_EQ(MachineLocalTime().FirstInstant(c.local), c.utc)
            << c.local.time_since_epoch().count();
    }
    EXPECT_EQ(PtyAt("01:30-01:45", Utc(2026y / November / 1, 5h, 30min)), "05");
    EXPECT_EQ(PtyAt("01:30-01:45", Utc(2026y / November / 1, 6h, 30min)), "10");
}

}  // namespace
}  // namespace tarvix
