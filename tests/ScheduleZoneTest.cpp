/*
 * Checks schedules on the days when clocks are put forward or back, in zones with changes of an
 * hour and of half an hour. The conversion from local time to instants is tested first, alone,
 * because the opening and closing of windows rests on it; then come windows in or across the
 * change, and texts whose turns must survive a restart. Most expected instants are in UTC, since a
 * local time on such a day can name two instants or none. Each test puts its zone in place before
 * it asks for the machine's local time.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/LocalTime.h"
#include "schedule/Schedule.h"
#include "tests/support/ZoneScope.h"

namespace tarvix::schedule {
namespace {

using namespace std::chrono;
using test::LocalAt;
using test::UtcAt;

// --- The machine's conversion -----------------------------------------------------------------

struct InstantCase {
    const char* zone;
    std::string local;
    std::string utc;
};

// Zone and local time together name a failing case, since the same local times could occur in
// several zones.
void PrintTo(const InstantCase& c, std::ostream* out) {
    *out << c.zone << " " << c.local;
}

class FirstInstant : public testing::TestWithParam<InstantCase> {};

TEST_P(FirstInstant, OfALocalTime) {
    // Must come before the call to `MachineLocalTime` and live to the end of the test; the zone
    // differs from case to case, so it is set here and not in the fixture.
    const test::ZoneScope zone(GetParam().zone);
    EXPECT_EQ(MachineLocalTime().FirstInstant(LocalAt(GetParam().local)), UtcAt(GetParam().utc));
}

// In Berlin's spring, 02:00 at UTC+1 and 03:00 at UTC+2 are the same instant, 01:00 UTC, so 02:00,
// 02:30 and 03:00 all give it. In autumn 02:30 is first passed at UTC+2, giving 00:30 UTC, while
// 03:00 comes once, at UTC+1, giving 02:00 UTC.
INSTANTIATE_TEST_SUITE_P(
    Zones, FirstInstant,
    testing::Values(
        InstantCase{"Europe/Berlin", "2026-07-01 12:00", "2026-07-01 10:00"},
        InstantCase{"Europe/Berlin", "2026-12-24 18:00", "2026-12-24 17:00"},
        // Spring: 02:00 to 03:00 is skipped; its times take the end of the gap.
        InstantCase{"Europe/Berlin", "2026-03-29 01:59:59", "2026-03-29 00:59:59"},
        InstantCase{"Europe/Berlin", "2026-03-29 02:00", "2026-03-29 01:00"},
        InstantCase{"Europe/Berlin", "2026-03-29 02:30", "2026-03-29 01:00"},
        InstantCase{"Europe/Berlin", "2026-03-29 03:00", "2026-03-29 01:00"},
        // Autumn: 02:00 to 03:00 comes twice; the first counts.
        InstantCase{"Europe/Berlin", "2026-10-25 02:30", "2026-10-25 00:30"},
        InstantCase{"Europe/Berlin", "2026-10-25 03:00", "2026-10-25 02:00"},
        InstantCase{"America/New_York", "2026-03-08 02:30", "2026-03-08 07:00"},
        InstantCase{"America/New_York", "2026-11-01 01:30", "2026-11-01 05:30"},
        // Half an hour: 02:00 to 02:30 skipped in October, 01:30 to 02:00 twice in April.
        InstantCase{"Australia/Lord_Howe", "2026-10-04 02:10", "2026-10-03 15:30"},
        InstantCase{"Australia/Lord_Howe", "2026-04-05 01:45", "2026-04-04 14:45"},
        InstantCase{"Australia/Lord_Howe", "2026-04-05 02:00", "2026-04-04 15:30"}));

TEST(MachineLocalTime, ShowsTheZonesTime) {
    const test::ZoneScope zone("Australia/Lord_Howe");
    // One second before the change the offset is still 10:30 hours; with the change it is 11, so
    // local time jumps from 01:59:59 to 02:30:00.
    EXPECT_EQ(MachineLocalTime().ToLocal(UtcAt("2026-10-03 15:29:59")),
              LocalAt("2026-10-04 01:59:59"));
    EXPECT_EQ(MachineLocalTime().ToLocal(UtcAt("2026-10-03 15:30")), LocalAt("2026-10-04 02:30"));
}

// --- Windows on the days the clocks change ----------------------------------------------------

struct ChangeDayCase {
    const char* zone;
    std::string schedule;   // the window is the second entry; line 4 sets its PTY
    std::string before;     // UTC, that day before the window
    std::string opens;      // UTC
    std::string ends;       // UTC
    std::string nextOpens;  // UTC, the day after
};

void PrintTo(const ChangeDayCase& c, std::ostream* out) {
    *out << c.zone << " " << c.schedule << " " << c.before;
}

class ChangeDay : public testing::TestWithParam<ChangeDayCase> {};

// Walks one window from before its opening to its opening on the next day, each step starting at
// the instant the last one gave.
TEST_P(ChangeDay, WindowOpensAtTheFirstInstantOfItsTimes) {
    const ChangeDayCase& c = GetParam();
    const test::ZoneScope scope(c.zone);
    const LocalTime& zone = MachineLocalTime();
    const Reading reading = ReadSchedule("[daily 00:00]\nPTY=10\n" + c.schedule + "\nPTY=5\n", 10s);
    ASSERT_TRUE(reading.schedule.has_value());
    const Schedule& schedule = *reading.schedule;

    EXPECT_EQ(NextChange(schedule, UtcAt(c.before), zone), UtcAt(c.opens));
    const State open = StateAt(schedule, UtcAt(c.opens), zone);
    ASSERT_TRUE(open.Of(Setting::PTY).has_value());
    EXPECT_EQ(*open.Of(Setting::PTY), (InEffect{"05", 4, UtcAt(c.opens)}));
    // The ground sets PTY all day, so there is a value to dereference outside the window too.
    EXPECT_EQ(StateAt(schedule, UtcAt(c.opens) - 1s, zone).Of(Setting::PTY)->value, "10");

    EXPECT_EQ(NextChange(schedule, UtcAt(c.opens), zone), UtcAt(c.ends));
    EXPECT_EQ(StateAt(schedule, UtcAt(c.ends), zone).Of(Setting::PTY)->value, "10");
    // Not again when the autumn change passes the same times a second time.
    EXPECT_EQ(NextChange(schedule, UtcAt(c.ends), zone), UtcAt(c.nextOpens));
}

// A window may be shorter than its times suggest. Berlin's 02:30-03:30 in spring opens at the end
// of the gap, 01:00 UTC, and ends at 03:30 summer time, 01:30 UTC: half an hour. In autumn
// 02:30-02:45 runs from 00:30 to 00:45 UTC; the second 02:30, at 01:30 UTC that night, is passed
// over, and the next opening is a day later at 01:30 UTC.
INSTANTIATE_TEST_SUITE_P(
    Zones, ChangeDay,
    testing::Values(ChangeDayCase{"Europe/Berlin", "[daily 02:30-03:30]", "2026-03-29 00:00",
                                  "2026-03-29 01:00", "2026-03-29 01:30", "2026-03-30 00:30"},
                    ChangeDayCase{"Europe/Berlin", "[daily 02:30-02:45]", "2026-10-25 00:00",
                                  "2026-10-25 00:30", "2026-10-25 00:45", "2026-10-26 01:30"},
                    ChangeDayCase{"America/New_York", "[daily 02:30-03:30]", "2026-03-08 05:00",
                                  "2026-03-08 07:00", "2026-03-08 07:30", "2026-03-09 06:30"},
                    ChangeDayCase{"America/New_York", "[daily 01:30-01:45]", "2026-11-01 04:00",
                                  "2026-11-01 05:30", "2026-11-01 05:45", "2026-11-02 06:30"},
                    ChangeDayCase{"Australia/Lord_Howe", "[daily 02:10-02:40]", "2026-10-03 13:00",
                                  "2026-10-03 15:30", "2026-10-03 15:40", "2026-10-04 15:10"},
                    ChangeDayCase{"Australia/Lord_Howe", "[daily 01:40-01:50]", "2026-04-04 13:00",
                                  "2026-04-04 14:40", "2026-04-04 14:50", "2026-04-05 15:10"}));

class Berlin : public testing::Test {
protected:
    Schedule Read(std::string_view text) {
        Reading reading = ReadSchedule(text, 10s);
        EXPECT_TRUE(reading.schedule.has_value());
        return reading.schedule.value_or(Schedule{});
    }

    // Declared before `zone_` so that Berlin is set when `MachineLocalTime` is first called for
    // this fixture.
    test::ZoneScope scope_{"Europe/Berlin"};
    const LocalTime& zone_ = MachineLocalTime();
};

TEST_F(Berlin, AWindowInsideTheSpringGapNeverOpens) {
    const Schedule schedule = Read("[daily 00:00]\nPTY=10\n[daily 02:10-02:40]\nPTY=5\n");
    // 02:10 and 02:40 both take the end of the gap, 01:00 UTC, which leaves the window no length.
    // The next change is therefore 02:10 of the following day, in summer time 00:10 UTC.
    EXPECT_EQ(NextChange(schedule, UtcAt("2026-03-29 00:00"), zone_), UtcAt("2026-03-30 00:10"));
}

TEST_F(Berlin, HourlyWindowsOpenOnceInTheRepeatedHour) {
    const Schedule schedule = Read("[daily 00:00]\nPTY=10\n[hourly :00-:05]\nPTY=1\n");
    // 02:02 the first time, then 02:02 the second time, an hour later.
    EXPECT_EQ(StateAt(schedule, UtcAt("2026-10-25 00:02"), zone_).Of(Setting::PTY)->value, "01");
    // The window of 02:00 belongs to the first passing, 00:00 UTC, and has ended at 00:05; the
    // second 02:02 finds just the ground.
    EXPECT_EQ(StateAt(schedule, UtcAt("2026-10-25 01:02"), zone_).Of(Setting::PTY)->value, "10");
    // 03:02 winter time: the next hour's window opens as usual.
    EXPECT_EQ(StateAt(schedule, UtcAt("2026-10-25 02:02"), zone_).Of(Setting::PTY)->value, "01");
}

TEST_F(Berlin, TrafficAnnouncementEndsAfterFifteenMinutesWhenTheClocksGoBack) {
    // 02:50 summer time to 03:05 winter time is 75 minutes on that night.
    const Schedule schedule = Read("[daily 02:50-03:05]\nTA=1\nTEXT=Traffic\n");
    EXPECT_EQ(NextChange(schedule, UtcAt("2026-10-25 00:00"), zone_), UtcAt("2026-10-25 00:50"));
    // 02:50 is 00:50 UTC and 03:05 would be 02:05 UTC; the window is cut off fifteen minutes after
    // its opening instead.
    EXPECT_EQ(NextChange(schedule, UtcAt("2026-10-25 00:50"), zone_), UtcAt("2026-10-25 01:05"));
    EXPECT_EQ(StateAt(schedule, UtcAt("2026-10-25 01:04:59"), zone_).Of(Setting::TA)->value, "1");
    const State after = StateAt(schedule, UtcAt("2026-10-25 01:05"), zone_);
    EXPECT_FALSE(after.Of(Setting::TA).has_value());
    // The cut ends the whole window, so the text set beside TA goes with it.
    EXPECT_FALSE(after.Of(Setting::RT).has_value());
    // Any other night the window keeps its fifteen minutes.
    EXPECT_EQ(NextChange(schedule, UtcAt("2026-10-26 01:50"), zone_), UtcAt("2026-10-26 02:05"));
}

// --- Texts taking turns -----------------------------------------------------------------------

TEST_F(Berlin, TextsTakeTurnsFromTheWindowsStartAcrossARestart) {
    // The news covers one minute of the turning texts, to show that the turns are counted on
    // underneath it.
    constexpr const char* kText =
        "[daily 06:00-22:00 every 30]\nTEXT=A\nTEXT=B\nTEXT=C\n"
        "[daily 06:10-06:11]\nTEXT=News\n";
    const Schedule running = Read(kText);
    const sys_seconds start = zone_.FirstInstant(LocalAt("2026-12-17 06:00"));
    // The timer's walk through the morning, from one change to the next.
    std::vector<std::pair<sys_seconds, std::string>> walked;
    // Ends only because `NextChange` gives an instant later than the one asked about; `value()`
    // throws if there is none, instead of walking on with a wrong time.
    for (sys_seconds at = start; at < start + 13min;) {
        walked.emplace_back(at, StateAt(running, at, zone_).Of(Setting::RT)->value);
        at = NextChange(running, at, zone_).value();
    }
    ASSERT_EQ(walked.size(), 25U);  // 20 turns, News, then four turns on from 06:11
    EXPECT_EQ(walked[0], std::pair(start, std::string("A")));
    EXPECT_EQ(walked[1], std::pair(start + 30s, std::string("B")));
    EXPECT_EQ(walked[2], std::pair(start + 60s, std::string("C")));
    EXPECT_EQ(walked[3], std::pair(start + 90s, std::string("A")));
    EXPECT_EQ(walked[20], std::pair(start + 10min, std::string("News")));
    // At 06:11 the turns go on as counted from 06:00: the 23rd turn is B's.
    EXPECT_EQ(walked[21], std::pair(start + 11min, std::string("B")));
    // 690 s after 06:00 begins turn 23 counted from 0, and 23 modulo 3 is 2, the third text.
    EXPECT_EQ(walked[22], std::pair(start + 11min + 30s, std::string("C")));

    // A restart in the middle of a turn reads the text anew and goes on with the same text.
    const Schedule restarted = Read(kText);
    for (const auto& [at, value] : walked) {
        // 17 s is less than a turn of 30 s, so each look falls inside the stretch that began at
        // `at`. `const auto` makes a copy, which outlives the temporary state.
        const auto inEffect = StateAt(restarted, at + 17s, zone_).Of(Setting::RT);
        ASSERT_TRUE(inEffect.has_value());
        EXPECT_EQ(inEffect->value, value);
        // The start of the turn is expected, not the moment of the restart: it follows from the
        // schedule and the clock alone.
        EXPECT_EQ(inEffect->since, at);
    }
}

}  // namespace
}  // namespace tarvix::schedule
