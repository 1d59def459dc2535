/*
 * Parses schedule texts and checks what is in effect at chosen instants, where each value comes
 * from and when the next change falls. Local times in the cases become instants through the zone's
 * `FirstInstant`, `StateAt` or `NextChange` works on those instants, and the results are compared
 * as instants again. The table of cases runs one week's schedule through `StateAt`; the later
 * tests cover `NextChange` and the captions of a day's changes. The zone has to be set before the
 * machine's local time is asked for, so both fixtures hold it as a member.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/LocalTime.h"
#include "schedule/Schedule.h"
#include "tests/support/ZoneScope.h"

namespace tarvix::schedule {
namespace {

using namespace std::chrono;
using test::LocalAt;

// Monday 2026-12-14 to Monday 2026-12-21, and Christmas Eve, a Thursday; Berlin has no change
// of time then.
constexpr const char* kWeek =
    "# ground\n"                      // 1
    "[daily 00:00]\n"                 // 2
    "PTY=10\n"                        // 3
    "MS=1\n"                          // 4
    "[hourly :00-:05]\n"              // 5
    "PTY=1\n"                         // 6
    "PLAYOUT=OFF\n"                   // 7
    "[mon-fri 07:00-09:00]\n"         // 8
    "TEXT=Breakfast\n"                // 9
    "[daily 06:00-22:00 every 30]\n"  // 10
    "TEXT=Listen again\n"             // 11
    "TEXT=Requests\n"                 // 12
    "[fri 22:00-02:00]\n"             // 13
    "PTY=11\n"                        // 14
    "[sat,sun 10:00-12:00]\n"         // 15
    "PTY=24\n"                        // 16
    "[sun 10:00-11:00]\n"             // 17
    "PTY=26\n"                        // 18
    "[2026-12-24 18:00-20:00]\n"      // 19
    "TEXT=Christmas Eve\n"            // 20
    "[wed 23:30]\n"                   // 21
    "TP=1\n"                          // 22
    "[2026-12-20 12:00]\n"            // 23
    "MS=0\n";                         // 24

struct Expected {
    Setting setting;
    std::optional<std::string> value;  // none: the schedule sets nothing
    int line = 0;
    std::string since;  // local
};

Expected Nothing(Setting setting) {
    return {setting, std::nullopt, 0, {}};
}

struct StateCase {
    std::string at;  // local
    std::vector<Expected> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `StateCase`; a failing case is then named by its time.
void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.at;
}

class WeekState : public testing::TestWithParam<StateCase> {
protected:
    // Set up before the test body runs and kept until it ends, so that parsing the case's times
    // and working out the state use the same zone.
    test::ZoneScope zone_{"Europe/Berlin"};
};

TEST_P(WeekState, IsWhatTheLatestOpenStartSets) {
    const Reading reading = ReadSchedule(kWeek, seconds{10});
    ASSERT_TRUE(reading.schedule.has_value());
    const LocalTime& zone = MachineLocalTime();
    const State state = StateAt(*reading.schedule, zone.FirstInstant(LocalAt(GetParam().at)), zone);
    for (const Expected& expected : GetParam().expected) {
        // All settings of a case run through the same assertions, so the trace is what tells which
        // of them failed.
        SCOPED_TRACE(std::string(SettingName(expected.setting)));
        const std::optional<InEffect>& actual = state.Of(expected.setting);
        if (!expected.value) {
            // The streamed part is evaluated only when the assertion fails, that is, when there is
            // a value; an empty `actual` is not dereferenced here.
            EXPECT_FALSE(actual.has_value()) << actual->value << " from line " << actual->line;
            continue;
        }
        ASSERT_TRUE(actual.has_value());
        EXPECT_EQ(actual->value, *expected.value);
        EXPECT_EQ(actual->line, expected.line);
        EXPECT_EQ(actual->since, zone.FirstInstant(LocalAt(expected.since)));
    }
}

// A case checks just the settings it lists. The turns of the texts can be worked out from 06:00:
// 10:17:10 is 15430 s later, which is turn 514 of 30 s counted from 0; that is even, so the first
// text is on, since 15420 s or 10:17:00. At 10:17:30 turn 515 begins, with the second text. PTY
// values are expected with two digits, so "PTY=1" gives "01".
INSTANTIATE_TEST_SUITE_P(
    Schedule, WeekState,
    testing::Values(
        // The hourly window lies on the ground for five minutes; the breakfast show is on.
        StateCase{"2026-12-14 08:00",
                  {{Setting::RT, "Breakfast", 9, "2026-12-14 07:00"},
                   {Setting::PTY, "01", 6, "2026-12-14 08:00"},
                   {Setting::PlayoutOff, "OFF", 7, "2026-12-14 08:00"},
                   {Setting::MS, "1", 4, "2026-12-14 00:00"},
                   Nothing(Setting::TA),
                   // From last Wednesday 23:30, without an end.
                   {Setting::TP, "1", 22, "2026-12-09 23:30"}}},
        StateCase{"2026-12-14 08:05",
                  {{Setting::PTY, "10", 3, "2026-12-14 08:05"}, Nothing(Setting::PlayoutOff)}},
        // A start at 10:17 gives the texts' turn of 10:17, counted from 06:00.
        StateCase{"2026-12-14 10:17:10",
                  {{Setting::RT, "Listen again", 11, "2026-12-14 10:17"},
                   {Setting::PTY, "10", 3, "2026-12-14 10:05"}}},
        StateCase{"2026-12-14 10:17:30", {{Setting::RT, "Requests", 12, "2026-12-14 10:17:30"}}},
        StateCase{"2026-12-14 22:00", {Nothing(Setting::RT)}},
        // Across midnight: Friday's show runs on after the hourly window of 23:00.
        StateCase{"2026-12-18 23:30", {{Setting::PTY, "11", 14, "2026-12-18 23:05"}}},
        // At midnight the ground starts again, later than Friday's show, but a window with an
        // end lies on top of the ground: the show goes on after the hourly window of 00:00.
        StateCase{"2026-12-19 00:30",
                  {{Setting::PTY, "11", 14, "2026-12-19 00:05"},
                   {Setting::MS, "1", 4, "2026-12-19 00:00"}}},
        StateCase{"2026-12-19 02:05", {{Setting::PTY, "10", 3, "2026-12-19 02:05"}}},
        // Among windows with an end the later start wins: the hourly one over Friday's show.
        StateCase{"2026-12-19 01:03", {{Setting::PTY, "01", 6, "2026-12-19 01:00"}}},
        // Ties at 10:00: the entry further down wins, over the hourly window and on Sunday over
        // the weekend's.
        StateCase{"2026-12-19 10:02", {{Setting::PTY, "24", 16, "2026-12-19 10:00"}}},
        StateCase{"2026-12-20 10:30", {{Setting::PTY, "26", 18, "2026-12-20 10:00"}}},
        StateCase{"2026-12-20 11:30", {{Setting::PTY, "24", 16, "2026-12-20 11:05"}}},
        // A date without an end stays until a later start sets the same item.
        StateCase{"2026-12-20 23:59", {{Setting::MS, "0", 24, "2026-12-20 12:00"}}},
        StateCase{"2026-12-21 00:00", {{Setting::MS, "1", 4, "2026-12-21 00:00"}}},
        StateCase{"2026-12-24 19:30",
                  {{Setting::RT, "Christmas Eve", 20, "2026-12-24 18:00"},
                   {Setting::PTY, "10", 3, "2026-12-24 19:05"}}},
        StateCase{"2026-12-24 20:00", {{Setting::RT, "Listen again", 11, "2026-12-24 20:00"}}},
        StateCase{"2026-12-23 23:45", {{Setting::TP, "1", 22, "2026-12-23 23:30"}}},
        StateCase{"2026-12-23 23:29:59", {{Setting::TP, "1", 22, "2026-12-16 23:30"}}}));

class ScheduleTimes : public testing::Test {
protected:
    // `ASSERT_TRUE` works only in functions returning void, so a text that does not parse is
    // recorded as a failure and the test goes on with an empty schedule.
    Schedule Read(std::string_view text) {
        Reading reading = ReadSchedule(text, seconds{10});
        EXPECT_TRUE(reading.schedule.has_value());
        return reading.schedule.value_or(Schedule{});
    }
    sys_seconds At(std::string_view local) const { return zone_.FirstInstant(LocalAt(local)); }

    // Has to stay above `zone_`: members are initialised in the order of their declaration, and
    // the zone must be in place when `MachineLocalTime` is called.
    test::ZoneScope scope_{"Europe/Berlin"};
    const LocalTime& zone_ = MachineLocalTime();
};

TEST_F(ScheduleTimes, NextChangeIsTheNextInstantAValueOrItsLineChanges) {
    const Schedule schedule = Read(kWeek);
    // 08:05 ends the hourly window; 09:00 ends breakfast and opens the next hourly one.
    EXPECT_EQ(NextChange(schedule, At("2026-12-14 08:00"), zone_), At("2026-12-14 08:05"));
    // The turns of the texts go on underneath breakfast but change nothing in effect, so the
    // answer is 09:00 and not 08:05:30.
    EXPECT_EQ(NextChange(schedule, At("2026-12-14 08:05"), zone_), At("2026-12-14 09:00"));
    // The texts' turns are changes too.
    EXPECT_EQ(NextChange(schedule, At("2026-12-14 10:17:10"), zone_), At("2026-12-14 10:17:30"));
    // The texts ended at 22:00, so nothing turns before midnight, when the hourly window opens
    // again.
    EXPECT_EQ(NextChange(schedule, At("2026-12-14 23:05"), zone_), At("2026-12-15 00:00"));
}

TEST_F(ScheduleTimes, NextChangeLooksPastWeeksWithoutChangeToADate) {
    // The ground starts anew at each midnight with the same value from the same line, which is no
    // change; the search has to pass all those starts to reach March.
    const Schedule schedule = Read("[daily 00:00]\nPTY=10\n[2027-03-01 08:00-09:00]\nPTY=1\n");
    EXPECT_EQ(NextChange(schedule, At("2026-12-14 08:00"), zone_), At("2027-03-01 08:00"));
    EXPECT_EQ(NextChange(schedule, At("2027-03-01 08:00"), zone_), At("2027-03-01 09:00"));
    // With the dated window over, just the daily start is left, and it repeats itself: no change
    // is to come.
    EXPECT_EQ(NextChange(schedule, At("2027-03-01 09:00"), zone_), std::nullopt);
}

TEST_F(ScheduleTimes, ChangesOfADayByEntryWithCaptions) {
    const Schedule schedule = Read(
        "[daily 00:00]\n"                 // 1
        "PTY=10\n"                        // 2
        "[mon-fri 07:00-09:00]\n"         // 3
        "TEXT=Breakfast\n"                // 4
        "PTY=5\n"                         // 5
        "[daily 06:00-22:00 every 30]\n"  // 6
        "TEXT=A\n"                        // 7
        "TEXT=B\n"                        // 8
        "[fri 22:00-02:00]\n"             // 9
        "PTY=11\n"                        // 10
        "MS=0\n"                          // 11
        "[fri 23:00-23:10]\n"             // 12
        "TA=1\n"                          // 13
        "PLAYOUT=OFF\n");                 // 14
    std::vector<std::string> captions;
    // The 24 hours run from Friday 05:00 to Saturday 05:00, so that the end of Friday's show at
    // 02:00 is still among them.
    for (const Change& change : ChangesWithin(schedule, At("2026-12-18 05:00"), hours{24}, zone_)) {
        captions.push_back(Caption(change));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "06:00 RT \"A\" and 1 more in turn every 30 s, line 7",
                            "07:00 RT \"Breakfast\", line 4", "07:00 PTY 5 Educate, line 5",
                            "09:00 RT \"A\" and 1 more in turn every 30 s, line 7",
                            "09:00 PTY 10 Pop music, line 2", "22:00 RT no longer scheduled",
                            "22:00 PTY 11 Rock music, line 10", "22:00 MS 0 speech, line 11",
                            "23:00 TA 1, line 13", "23:00 PLAYOUT=OFF, line 14",
                            "23:10 TA no longer scheduled", "23:10 PLAYOUT back to playout",
                            "02:00 PTY 10 Pop music, line 2", "02:00 MS no longer scheduled"}));
}

}  // namespace
}  // namespace tarvix::schedule
