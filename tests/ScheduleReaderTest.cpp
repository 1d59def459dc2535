/*
 * Checks what ReadSchedule makes of a schedule's text: a Schedule when every line is right, or
 * errors by line and no schedule at all when one is wrong. Right texts go through Read, which
 * fails the test on any error, and the entry is compared with a When built by Daily, Days or by
 * hand. Wrong texts are compared with the exact wording ErrorText gives. Each reading also takes a
 * minimum hold, which bounds how short a text's turn may be. Most cases are rows of tables run
 * through one test body; separate tests cover order over many lines, the size limit and an empty
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/Reader.h"

namespace tarvix::schedule {
namespace {

using namespace std::chrono;
using namespace std::string_literals;

// Below the 20 seconds a text gets by default, so it leaves that default alone, and it is the
// limit named when "every 5" is refused.
constexpr seconds kHold{10};

// Compared as texts, a mismatch prints the line and reason a user would read. No errors give an
// empty list.
std::vector<std::string> ErrorTexts(const Reading& reading) {
    std::vector<std::string> texts;
    for (const LineError& error : reading.errors) texts.push_back(ErrorText(error));
    return texts;
}

// For texts that must be right. The check compares with an empty list instead of asking for
// success, so a failure prints the errors themselves.
Schedule Read(std::string_view text, seconds hold = kHold) {
    Reading reading = ReadSchedule(text, hold);
    EXPECT_EQ(ErrorTexts(reading), std::vector<std::string>{}) << text;
    // A refused text gives an empty schedule, so the caller goes on to its own checks without
    // touching an empty optional.
    return reading.schedule.value_or(Schedule{});
}

// --- Good forms -------------------------------------------------------------------------------

struct GoodCase {
    std::string text;
    // Passed to the reader with the text; the rows that differ from kHold show how it changes the
    // turn.
    seconds hold;
    When when;
    std::vector<std::pair<Setting, Value>> values;  // in the order of the settings, then lines
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodCase. It makes a failed row show its schedule text.
void PrintTo(const GoodCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class GoodForms : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodForms, ReadAsOneEntry) {
    const Schedule schedule = Read(GetParam().text, GetParam().hold);
    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_EQ(schedule.entries.size(), 1U);
    const Entry& entry = schedule.entries.front();
    EXPECT_EQ(entry.when, GetParam().when);
    std::vector<std::pair<Setting, Value>> values;
    // Collects the values setting by setting, not line by line, so a row's expected values are
    // grouped by setting in the order of kSettings, with lines rising within each.
    for (const Setting setting : kSettings) {
        for (const Value& value : entry.Of(setting)) values.emplace_back(setting, value);
    }
    EXPECT_EQ(values, GetParam().values);
}

// The 20 seconds are the turn the reader gives when a header has no "every" and the hold is not
// longer. Hours convert to minutes by themselves, so 6h can be passed.
When Daily(minutes start, std::optional<minutes> end = std::nullopt, seconds every = seconds{20}) {
    return When{When::Days::Daily, 0, {}, start, end, every};
}

// For the kinds that carry no date. Hourly entries pass a weekday mask of 0 and their start and
// end as minutes within the hour.
When Days(When::Days days, std::uint8_t weekdays, minutes start,
          std::optional<minutes> end = std::nullopt) {
    return When{days, weekdays, {}, start, end, seconds{20}};
}

// Bit 0 is Sunday and bit 6 Saturday, so Monday to Friday are bits 1 to 5.
constexpr std::uint8_t kMondayToFriday = 0b0111110;
// Bits 0 and 6, the two ends of the mask.
constexpr std::uint8_t kWeekend = 0b1000001;

// Day ranges may wrap: fri-mon sets bits 5, 6, 0 and 1, which is 0b1100011. A window past midnight
// or past the hour keeps its times as written, with the end below the start, as 50 and 5 for
// :50-:05. Names are read in either case, a single-digit PTY is padded to "01", and a header with
// no commands is still an entry.
INSTANTIATE_TEST_SUITE_P(
    Headers, GoodForms,
    testing::Values(
        GoodCase{"[daily 00:00]\nPTY=10", kHold, Daily(0h), {{Setting::PTY, {"10", 2}}}},
        GoodCase{"[HOURLY :00-:05]\nPTY=1\nplayout = off",
                 kHold,
                 Days(When::Days::Hourly, 0, 0min, 5min),
                 {{Setting::PTY, {"01", 2}}, {Setting::PlayoutOff, {"OFF", 3}}}},
        GoodCase{"[hourly :50-:05]\nTA=1",
                 kHold,
                 Days(When::Days::Hourly, 0, 50min, 5min),
                 {{Setting::TA, {"1", 2}}}},
        GoodCase{"[Mon-Fri 07:00-09:00]\nTEXT=Breakfast",
                 kHold,
                 Days(When::Days::Weekdays, kMondayToFriday, 7h, 9h),
                 {{Setting::RT, {"Breakfast", 2}}}},
        GoodCase{"[fri-mon 22:00-02:00]\nPTY=11",
                 kHold,
                 Days(When::Days::Weekdays, 0b1100011, 22h, 2h),
                 {{Setting::PTY, {"11", 2}}}},
        GoodCase{"[sat,SUN 7:05]\nMS=0",
                 kHold,
                 Days(When::Days::Weekdays, kWeekend, 7h + 5min),
                 {{Setting::MS, {"0", 2}}}},
        GoodCase{"[mon,wed-fri 10:00]\nTP=1",
                 kHold,
                 Days(When::Days::Weekdays, 0b0111010, 10h),
                 {{Setting::TP, {"1", 2}}}},
        GoodCase{"[2026-12-24 18:00-20:00]\nTEXT=Christmas Eve",
                 kHold,
                 When{When::Days::Date, 0, 2026y / December / 24, 18h, 20h, seconds{20}},
                 {{Setting::RT, {"Christmas Eve", 2}}}},
        GoodCase{"[\tdaily\t 06:00  every 45 ]", kHold, Daily(6h, std::nullopt, 45s), {}},
        GoodCase{"[daily 23:55-00:10]\nTA=1",
                 kHold,
                 Daily(23h + 55min, 10min),
                 {{Setting::TA, {"1", 2}}}},
        GoodCase{"[daily 06:00]\nTA=0", kHold, Daily(6h), {{Setting::TA, {"0", 2}}}}));

// TEXT, RT and RT1 all add to the same setting and keep their order. In the long text 60 letters,
// a space and 10 more make 71 characters; the cut falls at the space and leaves the 60. An empty
// TEXT= is a value, not an error. A hold of 30 raises the default turn of 20 to 30, while a hold
// of 0 leaves it and lets "every 10" through.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodForms,
    testing::Values(
        GoodCase{"[daily 06:00-22:00 every 30]\nTEXT=A\nRT=B\nrt1 = C",
                 kHold,
                 Daily(6h, 22h, 30s),
                 {{Setting::RT, {"A", 2}}, {Setting::RT, {"B", 3}}, {Setting::RT, {"C", 4}}}},
        // Comments and blank lines anywhere; a "#" inside a command is the link's text.
        GoodCase{"# ground\n  [daily 06:00]  # morning\n\n  # a note\nTEXT=Call #1 hits\n",
                 kHold,
                 Daily(6h),
                 {{Setting::RT, {"Call #1 hits", 5}}}},
        // CR LF lines; the text encoded as the link encodes it (Latin-1 here), cut as it cuts.
        GoodCase{"[daily 06:00]\r\nTEXT=Caf\xC3\xA9\r\nPTY = 07\r\n",
                 kHold,
                 Daily(6h),
                 {{Setting::RT, {"Caf\xE9", 2}}, {Setting::PTY, {"07", 3}}}},
        GoodCase{"[daily 06:00]\nTEXT=" + std::string(60, 'a') + " bbbbbbbbbb",
                 kHold,
                 Daily(6h),
                 {{Setting::RT, {std::string(60, 'a'), 2}}}},
        GoodCase{"[daily 06:00]\nTEXT=", kHold, Daily(6h), {{Setting::RT, {"", 2}}}},
        // The link's minimum hold raises the default turn and the shortest one.
        GoodCase{"[daily 06:00]", 30s, Daily(6h, std::nullopt, 30s), {}},
        GoodCase{"[daily 06:00]", 0s, Daily(6h), {}},
        GoodCase{"[daily 06:00 every 10]", 0s, Daily(6h, std::nullopt, 10s), {}}));

TEST(ScheduleReader, ReadsTheWholeExampleInOrder) {
    const Schedule schedule = Read(
        "[daily 00:00]\nPTY=10\n\n[hourly :00-:05]\nPTY=1\nPLAYOUT=OFF\n\n[mon-fri 07:00-09:00]\n"
        "TEXT=Breakfast with Ana - call 555 0100\n\n[daily 06:00-22:00 every 30]\n"
        "TEXT=Listen again at example.org\nTEXT=Requests: 555 0100\n\n[fri 22:00-02:00]\n"
        "PTY=11\n[2026-12-24 18:00-20:00]\nTEXT=Christmas Eve with the choir\n");
    std::vector<int> headerLines;
    for (const Entry& entry : schedule.entries) headerLines.push_back(entry.line);
    EXPECT_EQ(headerLines, (std::vector<int>{1, 4, 8, 11, 15, 17}));
    EXPECT_EQ(
        schedule.entries[3].Of(Setting::RT),
        (std::vector<Value>{{"Listen again at example.org", 12}, {"Requests: 555 0100", 13}}));
}

// --- Wrong lines ------------------------------------------------------------------------------

struct BadCase {
    std::string text;
    // The whole message, line number included, so a change of wording in the reader has to be made
    // here too.
    std::string error;
    // Comes last and has a default, so only a row about another hold has to name it.
    seconds hold = kHold;
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class WrongLines : public testing::TestWithParam<BadCase> {};

// Exactly one error is expected per row. In the first, the PTY=1 under the wrong header must not
// be reported as well, as if it stood before any header.
TEST_P(WrongLines, GiveTheLineAndReasonAndNoSchedule) {
    const Reading reading = ReadSchedule(GetParam().text, GetParam().hold);
    EXPECT_FALSE(reading.schedule.has_value());
    EXPECT_EQ(ErrorTexts(reading), std::vector<std::string>{GetParam().error});
}

// Hours may have one digit, as 7:05 among the good forms, but minutes need two, so 7:5 is refused.
// February 30 has the right form and still is no date. A day has 86400 seconds, so 86401 is one
// too many. "every 20" is wrong only because that row's hold is 30.
INSTANTIATE_TEST_SUITE_P(
    Headers, WrongLines,
    testing::Values(
        BadCase{"[daily 25:00]\nPTY=1", "line 1: 25:00 is not a time"},
        BadCase{"[daily 07:60]", "line 1: 07:60 is not a time"},
        BadCase{"[daily 7:5]", "line 1: 7:5 is not a time"},
        BadCase{"[daily 24:00]", "line 1: 24:00 is not a time"},
        BadCase{"[daily 07:00-9]", "line 1: 9 is not a time"},
        BadCase{"[daily :30]", "line 1: :30 is not a time"},
        BadCase{"[hourly 10:00]",
                "line 1: 10:00 is not a minute of the hour: hourly times are :MM"},
        BadCase{"[funday 07:00]",
                "line 1: funday is not a day: daily, hourly, mon ... sun (mon-fri, sat,sun) or a "
                "date YYYY-MM-DD"},
        BadCase{"[mon-fry 07:00]",
                "line 1: mon-fry is not a day: daily, hourly, mon ... sun (mon-fri, sat,sun) or a "
                "date YYYY-MM-DD"},
        BadCase{"[2026-02-30 07:00]", "line 1: 2026-02-30 is not a date: YYYY-MM-DD"},
        BadCase{"[26-12-24 07:00]", "line 1: 26-12-24 is not a date: YYYY-MM-DD"},
        BadCase{"[daily]", "line 1: daily needs a start time: HH:MM"},
        BadCase{"[hourly]", "line 1: hourly needs a start time: :MM"},
        BadCase{"[]", "line 1: an empty header: [daily 06:00], [mon-fri 07:00-09:00], ..."},
        BadCase{"[daily 07:00-07:00]", "line 1: 07:00-07:00 ends as it starts"},
        BadCase{"[daily 07:00 every 5]",
                "line 1: every 5 is too short: a text stays at least 10 s"},
        BadCase{"[daily 07:00 every 20]",
                "line 1: every 20 is too short: a text stays at least 30 s", seconds{30}},
        BadCase{"[daily 07:00 every]", "line 1: every needs a number of seconds: every 30"},
        BadCase{"[daily 07:00 every 30s]",
                "line 1: 30s is not a number of seconds up to a day for every"},
        BadCase{"[daily 07:00 every 86401]",
                "line 1: 86401 is not a number of seconds up to a day for every"},
        BadCase{"[daily 07:00 each 30]",
                "line 1: each is not understood here: after the times only every N"},
        BadCase{"[daily 07:00 every 30 please]", "line 1: please is not understood after every N"},
        BadCase{"[daily 07:00", "line 1: a header ends with ]"},
        BadCase{"[daily 07:00] PTY=1", "line 1: PTY=1 after ] is not understood"}));

// The message repeats the name as it was typed, "pty" included, and shows a control character as
// "?". A value must be plain digits: +7 is refused though 7 is in range. The last row's line is
// 605 bytes long. Unlike texts, which may repeat, a second PTY is an error that names the line of
// the first.
INSTANTIATE_TEST_SUITE_P(
    Commands, WrongLines,
    testing::Values(
        BadCase{"PTY=1\n[daily 07:00]", "line 1: PTY=1 comes before any header [days HH:MM]"},
        BadCase{"[daily 07:00]\nPTY=32", "line 2: 32 is not a value of PTY: 0 to 31"},
        BadCase{"[daily 07:00]\npty=+7", "line 2: +7 is not a value of pty: 0 to 31"},
        BadCase{"[daily 07:00-07:05]\nTA=on", "line 2: on is not a value of TA: 0 or 1"},
        BadCase{"[daily 07:00]\nMS=", "line 2: MS= needs a value: 0 or 1"},
        BadCase{"[daily 07:00]\nPS=ROCK FM",
                "line 2: PS= is refused: the station's identity stays the operator's"},
        BadCase{"[daily 07:00]\nPI = D3C1",
                "line 2: PI= is refused: the station's identity stays the operator's"},
        BadCase{"[daily 07:00]\nFOO=1",
                "line 2: FOO= is not a command: TEXT=, RT=, RT1=, TA=, TP=, PTY=, MS= or "
                "PLAYOUT=OFF"},
        BadCase{"[daily 07:00]\nhello there",
                "line 2: hello there is neither a header [days HH:MM] nor a command"},
        BadCase{"[daily 07:00]\nbell\x07",
                "line 2: bell? is neither a header [days HH:MM] nor a command"},
        BadCase{"[daily 07:00]\nPLAYOUT=ON", "line 2: PLAYOUT takes only OFF"},
        BadCase{"[daily 07:00]\nPTY=1\n\nPTY=2", "line 4: PTY is set twice in this entry (line 2)"},
        BadCase{"[daily 07:00]\nPLAYOUT=OFF\nPLAYOUT=off",
                "line 3: PLAYOUT is set twice in this entry (line 2)"},
        BadCase{"[daily 07:00]\nTEXT=" + std::string(600, 'x'), "line 2: longer than 512 bytes"}));

// Lengths are counted across midnight and across the hour: 23:55 to 00:15 is 5 + 15 = 20 minutes,
// :50 to :10 is 10 + 10, and 07:00 to 06:59 is a day less one minute, 1439. Exactly 15 is allowed,
// as 23:55-00:10 among the good forms. The error belongs to the TA line, not to the header that
// sets the window.
INSTANTIATE_TEST_SUITE_P(
    TrafficAnnouncement, WrongLines,
    testing::Values(
        BadCase{"[daily 07:00]\nTA=1",
                "line 2: TA=1 needs a window with an end, at most 15 minutes after its start"},
        BadCase{"[daily 07:00-07:16]\nTA=1",
                "line 2: TA=1 stays on at most 15 minutes; this window lasts 16"},
        BadCase{"[daily 23:55-00:15]\nTA=1",
                "line 2: TA=1 stays on at most 15 minutes; this window lasts 20"},
        BadCase{"[hourly :50-:10]\nTA=1",
                "line 2: TA=1 stays on at most 15 minutes; this window lasts 20"},
        BadCase{"[daily 07:00-06:59]\nTA=1",
                "line 2: TA=1 stays on at most 15 minutes; this window lasts 1439"}));

TEST(ScheduleReader, ReportsEveryWrongLineInOrder) {
    const Reading reading = ReadSchedule(
        "[daily 07:00]\nTA=1\nPTY=40\n[sometimes 08:00]\nTEXT=fine\nPS=X\n[daily 09:00]\n", kHold);
    EXPECT_FALSE(reading.schedule.has_value());
    EXPECT_EQ(ErrorTexts(reading),
              (std::vector<std::string>{
                  "line 2: TA=1 needs a window with an end, at most 15 minutes after its start",
                  "line 3: 40 is not a value of PTY: 0 to 31",
                  "line 4: sometimes is not a day: daily, hourly, mon ... sun (mon-fri, sat,sun) "
                  "or a date YYYY-MM-DD",
                  "line 6: PS= is refused: the station's identity stays the operator's"}));
}

TEST(ScheduleReader, TakesAtMost64KiB) {
    const std::string header = "[daily 06:00]\nPTY=10\n";
    std::string text = header;
    while (text.size() < kLongestSchedule) text += "# filler line\n";
    // The loop may overshoot the limit. Cutting to one byte less and adding a line end gives
    // exactly the longest text allowed, and the cut can only shorten a comment.
    text.resize(kLongestSchedule - 1);
    text += '\n';
    EXPECT_EQ(Read(text).entries.size(), 1U);

    // One byte over. The added "#" would be a harmless comment, so the length is the only thing
    // wrong, and the error carries no line number.
    const Reading tooLong = ReadSchedule(text + "#", kHold);
    EXPECT_FALSE(tooLong.schedule.has_value());
    EXPECT_EQ(ErrorTexts(tooLong), std::vector<std::string>{"the schedule is longer than 64 KiB"});
}

// A text of comments alone is right: the schedule is there and has no entries, unlike a refused
// text, which has no schedule.
TEST(ScheduleReader, AnEmptyTextIsAnEmptySchedule) {
    const Reading reading = ReadSchedule("# nothing yet\n\n", kHold);
    ASSERT_TRUE(reading.schedule.has_value());
    EXPECT_TRUE(reading.schedule->entries.empty());
}

}  // namespace
}  // namespace tarvix::schedule
