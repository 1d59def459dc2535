// The on-air rule between playout, the station's schedule and the panel, and what each change
// of the schedule sends.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "playout/OnAir.h"
#include "tests/support/ManualClock.h"

namespace tarvix::playout {
namespace {

using namespace std::chrono_literals;
using test::ManualClock;
using Sent = std::pair<std::string, std::string>;
using Road = OnAir::Road;

// Runs the on-air rule without window, card or sockets: `own` stands in for the panel, `sent` for
// the card and `logged` for the log of scheduled values. Tests feed playout values through Apply()
// and schedule states through SetSchedule(), then compare the calls in their exact order.
class OnAirScheduleTest : public testing::Test {
protected:
    // The callbacks capture `this` and read the other members, so `onAir` is declared last:
    // members are built in order of declaration, and everything the callbacks use exists before
    // it.
    OnAirScheduleTest()
        : onAir(
              clock, [this](Item item) { return own.at(item); },
              [this](Item item, const std::string& value) {
                  // Throwing before the call is recorded keeps a failed send out of `sent`.
                  if (cardFails) throw std::runtime_error("card gone");
                  sent.emplace_back(CardItemName(item), value);
              }) {
        onAir.OnScheduledSent([this](Item item, const OnAir::Scheduled& scheduled) {
            logged.emplace_back(std::string(CardItemName(item)), scheduled.line);
        });
    }

    // Runs the timer as the window does: Tick() at each deadline within `time`.
    void Pass(std::chrono::milliseconds time) {
        // The end is fixed first, because the loop moves the clock. With a deadline 6 s away,
        // Pass(10s) advances 6 s, ticks, then advances the remaining 4 s and ticks once more. A
        // deadline already past is ticked without moving the clock, and one exactly at the end
        // still counts. The loop ends only because Tick() clears or moves on the deadline it
        // served.
        const auto end = clock.Steady() + time;
        while (const auto deadline = onAir.NextDeadline()) {
            if (*deadline > end) break;
            if (*deadline > clock.Steady()) clock.Advance(*deadline - clock.Steady());
            onAir.Tick();
        }
        clock.Advance(end - clock.Steady());
        onAir.Tick();
    }

    // The line number is what the tests recognise a scheduled value by later, in OnAirNow() and in
    // `logged`.
    OnAir::Scheduled At(std::string value, int line) const {
        return {std::move(value), line, clock.Wall()};
    }

    // Empties the list as it returns it, so each check sees only the calls made since the one
    // before.
    std::vector<Sent> TakeSent() { return std::exchange(sent, {}); }

    ManualClock clock;
    // The panel callback uses at(), which throws for an item without an entry, so every item the
    // rule asks for needs one here.
    std::map<Item, std::string> own{{Item::RT, "Panel text"},
                                    {Item::TA, "0"},
                                    {Item::TP, "1"},
                                    {Item::PTY, "10"},
                                    {Item::MS, "1"}};
    std::vector<Sent> sent;
    std::vector<std::pair<std::string, int>> logged;
    bool cardFails = false;
    OnAir onAir;
};

// One item (PTY) through every combination of the three roads and PLAYOUT=OFF.
struct PriorityCase {
    const char* name;
    bool playoutStands;  // the link is on and playout sent a value
    bool scheduled;      // the schedule is on and sets the item now
    bool playoutOff;     // a schedule window says PLAYOUT=OFF
    const char* expected;
    Road road;
};

// GoogleTest finds this by argument-dependent lookup and names the case by it in its output;
// otherwise it would print the struct's raw bytes.
void PrintTo(const PriorityCase& c, std::ostream* out) {
    *out << c.name;
}

class OnAirPriority : public OnAirScheduleTest, public testing::WithParamInterface<PriorityCase> {};

TEST_P(OnAirPriority, PlayoutOverScheduleOverPanel) {
    const PriorityCase& c = GetParam();
    // Playout comes first, so its "05" reaches the card before the schedule is known. The schedule
    // must then either leave it there or, with PLAYOUT=OFF, replace it with its own value or the
    // panel's.
    if (c.playoutStands) onAir.Apply({Item::PTY, "05"}, "127.0.0.1 TCP");
    OnAir::ScheduleState state;
    // The item and PLAYOUT=OFF get different lines, 7 and 9, so the check of `now.line` also shows
    // that the line reported is the item's.
    if (c.scheduled) state.items[static_cast<std::size_t>(Item::PTY)] = At("11", 7);
    if (c.playoutOff) state.playoutOff = At("OFF", 9);
    onAir.SetSchedule(state, OnAir::ScheduleSend::Changes);

    EXPECT_EQ(onAir.ValueOnAir(Item::PTY), c.expected);
    const OnAir::Now now = onAir.OnAirNow(Item::PTY);
    EXPECT_EQ(now.value, c.expected);
    EXPECT_EQ(now.road, c.road);
    EXPECT_EQ(now.line, c.road == Road::Schedule ? 7 : 0);
    EXPECT_EQ(now.source, c.road == Road::Playout ? "127.0.0.1 TCP" : "");
    // The card holds what the rule says: the last PTY it got, or the panel's own it had.
    const std::vector<Sent> calls = TakeSent();
    // With no call at all, as in "panel alone", the card still has the panel's "10". In "held
    // back: panel" the calls are "05" and then "10", and the last one counts.
    const std::string onCard = calls.empty() ? own.at(Item::PTY) : calls.back().second;
    EXPECT_EQ(onCard, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, OnAirPriority,
    testing::Values(PriorityCase{"panel alone", false, false, false, "10", Road::Panel},
                    PriorityCase{"schedule over panel", false, true, false, "11", Road::Schedule},
                    PriorityCase{"playout over panel", true, false, false, "05", Road::Playout},
                    PriorityCase{"playout over schedule", true, true, false, "05", Road::Playout},
                    PriorityCase{"held back: schedule", true, true, true, "11", Road::Schedule},
                    PriorityCase{"held back: panel", true, false, true, "10", Road::Panel},
                    PriorityCase{"link off: schedule", false, true, true, "11", Road::Schedule},
                    PriorityCase{"nothing held: panel", false, false, true, "10", Road::Panel}));

TEST_F(OnAirScheduleTest, AScheduleChangeSendsOnlyTheItemsWhoseValueOnTheAirChanges) {
    OnAir::ScheduleState state;
    state.items[static_cast<std::size_t>(Item::PTY)] = At("11", 3);
    state.items[static_cast<std::size_t>(Item::MS)] = At("1", 4);  // the panel's own already
    onAir.SetSchedule(state, OnAir::ScheduleSend::Changes);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"PTY", "11"}}));
    // MS was scheduled but not sent, so it is not logged either.
    EXPECT_EQ(logged, (std::vector<std::pair<std::string, int>>{{"PTY", 3}}));

    // The start sends every scheduled item, since the card may hold a value of the run before.
    onAir.SetSchedule(state, OnAir::ScheduleSend::EveryScheduled);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"PTY", "11"}, {"MS", "1"}}));

    // The schedule switched off: the panel's own comes back.
    onAir.SetSchedule({}, OnAir::ScheduleSend::Changes);
    // MS leaves the schedule too, but the panel's own is the same "1", so only PTY costs a call.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"PTY", "10"}}));
    EXPECT_EQ(onAir.OnAirNow(Item::PTY).road, Road::Panel);
}

TEST_F(OnAirScheduleTest, TheSchedulesRadiotextWaitsForTheHoldOfTheOneBefore) {
    onAir.SetMinimumHold(10s);
    // Starts the hold for a text the card already has, without sending it. After 4 of the 10
    // seconds, 6 remain for the schedule's text to wait.
    onAir.NoteUploaded(Item::RT, "Panel text");
    clock.Advance(4s);
    OnAir::ScheduleState state;
    state.items[static_cast<std::size_t>(Item::RT)] = At("Breakfast", 9);
    onAir.SetSchedule(state, OnAir::ScheduleSend::Changes);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(onAir.NextDeadline(), clock.Steady() + 6s);

    // One millisecond short of the deadline nothing may go; the next millisecond reaches it
    // exactly.
    Pass(5999ms);
    EXPECT_TRUE(TakeSent().empty());
    Pass(1ms);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Breakfast"}}));
    EXPECT_EQ(logged, (std::vector<std::pair<std::string, int>>{{"RT", 9}}));

    // Playout's text right after the schedule's waits for the hold as well.
    onAir.Apply({Item::RT, "Song"}, "a");
    EXPECT_TRUE(TakeSent().empty());
    // "Breakfast" went out only just now, so its hold runs for the full 10 seconds.
    Pass(10s);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Song"}}));
}

TEST_F(OnAirScheduleTest, PlayoutOffHoldsPlayoutBackAndItsEndPutsPlayoutsValuesBack) {
    onAir.Apply({Item::PTY, "05"}, "a");
    onAir.Apply({Item::MS, "0"}, "a");
    TakeSent();
    clock.Advance(2s);

    OnAir::ScheduleState off;
    off.playoutOff = At("OFF", 7);
    off.items[static_cast<std::size_t>(Item::PTY)] = At("01", 6);
    onAir.SetSchedule(off, OnAir::ScheduleSend::Changes);
    // The schedule sets PTY but not MS, so MS falls through to the panel's own "1".
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"PTY", "01"}, {"MS", "1"}}));

    // Playout goes on sending: its values stand, but do not reach the card.
    onAir.Apply({Item::PTY, "07"}, "a");
    // Ticking through five seconds shows that "07" is not merely waiting for its turn.
    Pass(5s);
    EXPECT_TRUE(TakeSent().empty());
    ASSERT_TRUE(onAir.Playout(Item::PTY));
    EXPECT_EQ(onAir.Playout(Item::PTY)->value, "07");

    onAir.SetSchedule({}, OnAir::ScheduleSend::Changes);
    // PTY returns with the newest value, "07", not the "05" that was on the air before. MS returns
    // with "0", which playout did not repeat meanwhile.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"PTY", "07"}, {"MS", "0"}}));
    EXPECT_EQ(onAir.OnAirNow(Item::PTY).road, Road::Playout);
}

TEST_F(OnAirScheduleTest, APlayoutValueEndingUnderTheScheduleGivesTheSchedulesBack) {
    OnAir::ScheduleState state;
    state.items[static_cast<std::size_t>(Item::TA)] = At("1", 12);
    onAir.SetSchedule(state, OnAir::ScheduleSend::Changes);
    onAir.Apply({Item::TA, "0"}, "a");
    TakeSent();
    onAir.EndAll();
    // The panel's own TA is "0", the same as playout's, so falling back to the panel would send
    // nothing. The call with "1" shows that the schedule is asked first.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "1"}}));
}

TEST_F(OnAirScheduleTest, AStartSendsEachItemOnceTheScheduledFromTheScheduleTheRestFromThePanel) {
    OnAir::ScheduleState state;
    state.items[static_cast<std::size_t>(Item::TA)] = At("1", 12);
    state.items[static_cast<std::size_t>(Item::PTY)] = At("11", 14);
    onAir.SetSchedule(state, OnAir::ScheduleSend::EveryScheduled);
    // Comes after SetSchedule() and leaves out the items the schedule sets. In the other order,
    // the panel's TA and PTY would go on the air briefly before the scheduled ones.
    onAir.PutOwnValues();
    EXPECT_EQ(TakeSent(),
              (std::vector<Sent>{
                  {"TA", "1"}, {"PTY", "11"}, {"RT", "Panel text"}, {"TP", "1"}, {"MS", "1"}}));
    EXPECT_EQ(logged, (std::vector<std::pair<std::string, int>>{{"TA", 12}, {"PTY", 14}}));
}

TEST_F(OnAirScheduleTest, ACardErrorKeepsTheStateBeforeSoTheNextTryStillSends) {
    OnAir::ScheduleState state;
    state.items[static_cast<std::size_t>(Item::PTY)] = At("11", 3);
    cardFails = true;
    EXPECT_THROW(onAir.SetSchedule(state, OnAir::ScheduleSend::Changes), std::runtime_error);
    // The state must not be taken over when the send throws. If "11" already counted as on the
    // air, the second SetSchedule() would find no change and the card would stay on "10".
    EXPECT_EQ(onAir.ValueOnAir(Item::PTY), "10");
    cardFails = false;
    onAir.SetSchedule(state, OnAir::ScheduleSend::Changes);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"PTY", "11"}}));
}

}  // namespace
}  // namespace tarvix::playout
