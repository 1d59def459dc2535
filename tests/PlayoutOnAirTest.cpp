/*
 * Drives an OnAir with values as a playout source would send them, against a clock the tests move
 * by hand and a callback that records the card calls. Values go in through Apply, panel uploads
 * are told with NoteUploaded, and EndAll hands the air back to the panel. Time moves either with
 * clock.Advance, which runs no timer, or with Pass, which ticks at the deadlines on the way. The
 * panel's own values come from a map the tests may edit. TakeSent empties the list of calls, so an
 * expectation covers only what was sent since the last one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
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

// GoogleTest builds a new fixture object for each test, so the clock, the hold, the expiry and
// what is on the air start afresh.
class OnAirTest : public testing::Test {
protected:
    // Both callbacks reach the members through this when they are called, so a test can change own
    // or cardFails midway and the next call sees it. own.at throws for an item without an entry,
    // so the map must keep one for whatever OnAir asks for.
    OnAirTest()
        : onAir(
              clock, [this](Item item) { return own.at(item); },
              [this](Item item, const std::string& value) {
                  // Throws before anything is recorded, so a failed call leaves no entry in sent
                  // or sentAt.
                  if (cardFails) throw std::runtime_error("card gone");
                  sent.emplace_back(CardItemName(item), value);
                  sentAt.push_back(clock.Steady());
              }) {}

    // Runs the timer as the caller would: Tick() whenever a deadline is reached. Keeps what
    // ended by itself in `ended`.
    void Pass(std::chrono::milliseconds time) {
        // Fixed before the clock moves, so the steps of the loop add up to exactly the time asked
        // for.
        const auto end = clock.Steady() + time;
        const auto tick = [this] {
            for (OnAir::Ended& one : onAir.Tick()) ended.push_back(std::move(one));
        };
        // The deadline is asked for again after each tick, since a tick changes what is waiting or
        // about to expire. A deadline exactly at the end still runs here, as only a later one
        // breaks out.
        while (const auto deadline = onAir.NextDeadline()) {
            if (*deadline > end) break;
            // A deadline already past gives a step of zero: the clock does not go backwards and
            // the tick follows at once.
            clock.Advance(std::chrono::duration_cast<std::chrono::milliseconds>(
                std::max(*deadline - clock.Steady(), std::chrono::steady_clock::duration::zero())));
            tick();
        }
        // The remaining time passes with one more tick at its end, even if no deadline was due, so
        // a value sent without having given a deadline would show up as well.
        clock.Advance(std::chrono::duration_cast<std::chrono::milliseconds>(end - clock.Steady()));
        tick();
    }

    std::vector<Sent> TakeSent() { return std::exchange(sent, {}); }

    ManualClock clock;
    // What the tests expect back on the card once playout's value ends, unless they edit the map
    // first.
    std::map<Item, std::string> own{{Item::RT, "Panel text"},
                                    {Item::TA, "0"},
                                    {Item::TP, "1"},
                                    {Item::PTY, "10"},
                                    {Item::MS, "1"}};
    std::vector<Sent> sent;
    // Grows in step with sent, so equal indexes belong to the same call. TakeSent empties only
    // sent: a test that pairs the two must clear this one itself.
    std::vector<std::chrono::steady_clock::time_point> sentAt;
    std::vector<OnAir::Ended> ended;
    bool cardFails = false;
    // Declared last, so it is built after the members its callbacks use and destroyed before them.
    OnAir onAir;
};

TEST_F(OnAirTest, ARadiotextGoesAtOnceAndTheNextWaitsForTheHold) {
    onAir.Apply({Item::RT, "Song one"}, "127.0.0.1 TCP");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Song one"}}));

    clock.Advance(3s);
    onAir.Apply({Item::RT, "Song two"}, "127.0.0.1 TCP");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(onAir.ValueOnAir(Item::RT), "Song one");
    ASSERT_TRUE(onAir.Waiting(Item::RT));
    EXPECT_EQ(onAir.Waiting(Item::RT)->value, "Song two");
    // The default hold of 10 s runs from the first text, not from the arrival of the second: 3 s
    // have gone, 7 s remain.
    EXPECT_EQ(onAir.NextDeadline(), clock.Steady() + 7s);

    // One millisecond short of the deadline nothing may go; the next millisecond sends it.
    Pass(6999ms);
    EXPECT_TRUE(TakeSent().empty());
    Pass(1ms);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Song two"}}));
    EXPECT_EQ(onAir.ValueOnAir(Item::RT), "Song two");
    EXPECT_EQ(onAir.Playout(Item::RT)->since, clock.Wall()) << "on the air since it went out";
    EXPECT_FALSE(onAir.Waiting(Item::RT));
    EXPECT_FALSE(onAir.NextDeadline());
}

// One goes at 0 s and the others arrive at 2, 4 and 6 s, all within the first hold. Only one text
// can wait, so at 10 s just Four is left to send.
TEST_F(OnAirTest, ANewerTextReplacesTheWaitingOneAndTheLastGoesOut) {
    onAir.Apply({Item::RT, "One"}, "a");
    for (const char* text : {"Two", "Three", "Four"}) {
        clock.Advance(2s);
        onAir.Apply({Item::RT, text}, "a");
    }
    Pass(30s);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "One"}, {"RT", "Four"}}));
}

// With a hold of 5 s and a text every 1.3 s, the texts of 1.3, 2.6 and 3.9 s compete for the slot
// at 5 s, and the newest, Text 3, gets it. Text 39 comes at 50.7 s and needs the final Pass to
// reach its slot.
TEST_F(OnAirTest, AtMostOneRadiotextPerHold) {
    onAir.SetMinimumHold(5s);
    for (int i = 0; i < 40; ++i) {
        onAir.Apply({Item::RT, "Text " + std::to_string(i)}, "a");
        Pass(1300ms);
    }
    Pass(10s);
    EXPECT_EQ(sent.back(), (Sent{"RT", "Text 39"})) << "the last one always goes out";
    // 40 texts in 52 s: one at the start and one at the end of each hold.
    EXPECT_GE(sent.size(), 10u);
    for (std::size_t i = 1; i < sentAt.size(); ++i) EXPECT_GE(sentAt[i] - sentAt[i - 1], 5s);
}

// A hold of zero does not switch the spacing off: the turn kept between two card calls of the same
// item still applies.
TEST_F(OnAirTest, HoldZeroStillLetsAtMostOneTextASecondThrough) {
    onAir.SetMinimumHold(0s);
    onAir.Apply({Item::RT, "A"}, "a");
    onAir.Apply({Item::RT, "B"}, "a");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "A"}}));
    EXPECT_EQ(onAir.NextDeadline(), clock.Steady() + OnAir::kItemTurn);
    Pass(OnAir::kItemTurn);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "B"}}));
}

TEST_F(OnAirTest, ATextEqualToTheOneOnTheAirIsNotSentAgain) {
    onAir.Apply({Item::RT, "Same"}, "a");
    // The first hold is over by now, so only the equality of the texts can keep the second call
    // from going out.
    clock.Advance(20s);
    onAir.Apply({Item::RT, "Same"}, "b");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Same"}}));
    // The repeat costs no card call but still counts as playout's latest word, so its source
    // replaces the earlier one.
    EXPECT_EQ(onAir.Playout(Item::RT)->source, "b");

    // Back to the text on the air while another waits: the waiting one is dropped.
    onAir.Apply({Item::RT, "Other"}, "a");
    onAir.Apply({Item::RT, "Next"}, "a");
    onAir.Apply({Item::RT, "Other"}, "a");
    Pass(30s);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Other"}}));
}

// The card's content matters, whoever put it there. An upload of a different text starts a hold,
// and a value equal to the uploaded one stands as playout's without being sent.
TEST_F(OnAirTest, APanelTextOnTheCardCountsForTheHoldAndForEquality) {
    onAir.NoteUploaded(Item::RT, "Panel text");
    onAir.Apply({Item::RT, "Panel text"}, "a");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(onAir.Playout(Item::RT));

    clock.Advance(4s);
    onAir.Apply({Item::RT, ""}, "a");
    EXPECT_TRUE(TakeSent().empty()) << "the panel's own text is on the card already";
    // The map and the note change together, as the panel's own text and the card's content would
    // after a real upload.
    own[Item::RT] = "Uploaded";
    onAir.NoteUploaded(Item::RT, "Uploaded");
    onAir.Apply({Item::RT, "Song"}, "a");
    EXPECT_TRUE(TakeSent().empty());
    // A full 10 s, counted from the second upload; counted from the first one, 4 s earlier, only 6
    // s would be left.
    EXPECT_EQ(onAir.NextDeadline(), clock.Steady() + 10s);
}

// The card is given the text it already has, so the hold that ran out at 10 s is not started again
// and the next song goes at once.
TEST_F(OnAirTest, AnUploadDuringPlayoutsTextStartsNoHold) {
    onAir.Apply({Item::RT, "Song"}, "a");
    clock.Advance(20s);
    // The upload sends what is on the air: playout's text.
    onAir.NoteUploaded(Item::RT, onAir.ValueOnAir(Item::RT));
    onAir.Apply({Item::RT, "Next song"}, "a");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Song"}, {"RT", "Next song"}}));
}

TEST_F(OnAirTest, AnEmptyRadiotextPutsThePanelsOwnBackAtOnce) {
    onAir.Apply({Item::RT, "Song"}, "a");
    // One second is a whole turn but far less than the 10 s hold, so the panel's text going out
    // now shows that clearing skips the hold.
    clock.Advance(1s);
    onAir.Apply({Item::RT, "Waiting"}, "a");
    onAir.Apply({Item::RT, ""}, "a");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Song"}, {"RT", "Panel text"}}));
    EXPECT_FALSE(onAir.Playout(Item::RT));
    EXPECT_FALSE(onAir.Waiting(Item::RT));
    EXPECT_EQ(onAir.ValueOnAir(Item::RT), "Panel text");
    // With nothing from playout standing, clearing sends nothing.
    onAir.Apply({Item::RT, ""}, "a");
    EXPECT_TRUE(TakeSent().empty());
}

// Turns are kept per item, so three different items go out at the same instant. EndAll then
// restores only the items playout had set: TP was not among them and is not sent.
TEST_F(OnAirTest, FlagsAndProgrammeTypeGoAsTheyComeAndEndWithThePanelsOwn) {
    onAir.Apply({Item::TA, "1"}, "10.0.0.5 UDP");
    onAir.Apply({Item::PTY, "05"}, "10.0.0.5 UDP");
    onAir.Apply({Item::MS, "0"}, "10.0.0.5 UDP");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "1"}, {"PTY", "05"}, {"MS", "0"}}));
    EXPECT_EQ(onAir.ValueOnAir(Item::TA), "1");
    EXPECT_EQ(onAir.ValueOnAir(Item::PTY), "05");
    EXPECT_EQ(onAir.ValueOnAir(Item::TP), "1") << "the panel's own";
    ASSERT_TRUE(onAir.Playout(Item::TA));
    EXPECT_EQ(onAir.Playout(Item::TA)->source, "10.0.0.5 UDP");
    EXPECT_EQ(onAir.Playout(Item::TA)->since, clock.Wall());

    clock.Advance(1s);
    onAir.Apply({Item::MS, "1"}, "10.0.0.5 UDP");
    EXPECT_TRUE(onAir.Playout(Item::MS)) << "MS=1 is a value that stands";
    onAir.EndAll();
    // The second MS=1 is the panel's own. EndAll sends it although the card was given the same
    // value a moment before, and without waiting for a turn.
    EXPECT_EQ(TakeSent(),
              (std::vector<Sent>{{"MS", "1"}, {"TA", "0"}, {"PTY", "10"}, {"MS", "1"}}));
}

TEST_F(OnAirTest, ValuesExpireWhenPlayoutStopsSendingThem) {
    onAir.SetExpiry(60s);
    onAir.Apply({Item::RT, "Song"}, "a");
    onAir.Apply({Item::PTY, "05"}, "a");
    clock.Advance(30s);
    onAir.Apply({Item::RT, "Song"}, "a");  // sent again: it stands 60 s from now
    TakeSent();

    // PTY was last sent at 0 s and ends at 60 s. RT was repeated at 30 s, so its end moves to 90
    // s.
    Pass(30s);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"PTY", "10"}}));
    EXPECT_FALSE(onAir.Playout(Item::PTY));
    EXPECT_TRUE(onAir.Playout(Item::RT));
    Pass(29999ms);
    EXPECT_TRUE(TakeSent().empty());
    Pass(1ms);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Panel text"}}));
    EXPECT_EQ(onAir.ValueOnAir(Item::RT), "Panel text");
    EXPECT_FALSE(onAir.NextDeadline());
}

TEST_F(OnAirTest, NoExpiryMeansValuesStand) {
    onAir.Apply({Item::RT, "Song"}, "a");
    // A TA of 0 is used because a 1 would bring its own time limit, and with it a deadline.
    onAir.Apply({Item::TA, "0"}, "a");
    onAir.Apply({Item::TP, "0"}, "a");
    TakeSent();
    EXPECT_FALSE(onAir.NextDeadline());
    Pass(std::chrono::hours(48));
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(onAir.ValueOnAir(Item::RT), "Song");
}

// The panel's value is asked for when playout's ends, not when playout took over, so an edit made
// in between is what goes out.
TEST_F(OnAirTest, EndAllPutsThePanelsOwnValuesBackAndDropsTheWaitingText) {
    onAir.Apply({Item::RT, "Song"}, "a");
    onAir.Apply({Item::RT, "Next song"}, "a");
    onAir.Apply({Item::TA, "1"}, "a");
    onAir.Apply({Item::MS, "0"}, "a");
    TakeSent();
    own[Item::RT] = "Edited since";

    onAir.EndAll();
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Edited since"}, {"TA", "0"}, {"MS", "1"}}));
    for (const Item item : kItems) EXPECT_FALSE(onAir.Playout(item));
    EXPECT_FALSE(onAir.Waiting(Item::RT));
    Pass(60s);
    EXPECT_TRUE(TakeSent().empty());

    onAir.EndAll();
    EXPECT_TRUE(TakeSent().empty()) << "nothing from playout stands";
}

// The model changes only once the card has taken the value. After a failed EndAll the TA therefore
// still stands, and a second EndAll can put the panel's value back.
TEST_F(OnAirTest, ACardErrorLeavesTheModelAsItWas) {
    onAir.Apply({Item::TA, "1"}, "a");
    cardFails = true;
    EXPECT_THROW(onAir.Apply({Item::PTY, "07"}, "a"), std::runtime_error);
    EXPECT_FALSE(onAir.Playout(Item::PTY));
    EXPECT_THROW(onAir.EndAll(), std::runtime_error);
    EXPECT_TRUE(onAir.Playout(Item::TA));
    cardFails = false;
    onAir.EndAll();
    EXPECT_FALSE(onAir.Playout(Item::TA));
}

TEST_F(OnAirTest, ATrafficAnnouncementOfZeroIsAValueThatStands) {
    // The panel's own TA is 1 here: playout's 0 must reach the air and stay there.
    own[Item::TA] = "1";
    onAir.Apply({Item::TA, "1"}, "a");
    clock.Advance(2s);
    onAir.Apply({Item::TA, "0"}, "a");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "1"}, {"TA", "0"}}));
    ASSERT_TRUE(onAir.Playout(Item::TA));
    EXPECT_EQ(onAir.Playout(Item::TA)->value, "0");
    EXPECT_EQ(onAir.ValueOnAir(Item::TA), "0") << "what an upload sends";
    EXPECT_FALSE(onAir.AnnouncementEnds());
    Pass(std::chrono::hours(1));
    EXPECT_TRUE(TakeSent().empty()) << "a 0 has no time limit";
    onAir.EndAll();
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "1"}}));
}

// The limit runs from the first 1. Fourteen repeats a minute apart, then 59999 ms and 1 ms, reach
// exactly 15 min, and the end is reported through Tick with its reason.
TEST_F(OnAirTest, PlayoutsAnnouncementEndsByItselfAfterFifteenMinutes) {
    onAir.Apply({Item::TA, "1"}, "a");
    EXPECT_EQ(onAir.AnnouncementEnds(), clock.Wall() + 15min);
    // Playout repeating its announcement does not make it last longer.
    for (int minute = 1; minute < 15; ++minute) {
        Pass(1min);
        onAir.Apply({Item::TA, "1"}, "a");
    }
    Pass(59999ms);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "1"}}));
    EXPECT_TRUE(ended.empty());
    Pass(1ms);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "0"}}));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].item, Item::TA);
    EXPECT_EQ(ended[0].reason, OnAir::EndReason::LongestAnnouncement);
    EXPECT_FALSE(onAir.Playout(Item::TA));
    EXPECT_FALSE(onAir.AnnouncementEnds());
    EXPECT_FALSE(onAir.NextDeadline());
}

// Once the limit has ended an announcement, a 1 is refused until playout sends a 0 or EndAll is
// called; otherwise the next repeat would put it straight back on the air.
TEST_F(OnAirTest, AnAnnouncementThatEndedByItselfStartsAgainOnlyAfterPlayoutsZero) {
    onAir.Apply({Item::TA, "1"}, "a");
    Pass(15min);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "1"}, {"TA", "0"}}));

    // Playout goes on repeating its 1 every few seconds: the announcement stays ended.
    for (int repeat = 0; repeat < 20; ++repeat) {
        Pass(253ms);
        EXPECT_EQ(onAir.Apply({Item::TA, "1"}, "a"), OnAir::Applied::AnnouncementHeldBack);
    }
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_FALSE(onAir.Playout(Item::TA));
    EXPECT_FALSE(onAir.Waiting(Item::TA));

    // Its 0 ends the announcement on its side; the next 1 is a new one, fifteen minutes long.
    EXPECT_EQ(onAir.Apply({Item::TA, "0"}, "a"), OnAir::Applied::Taken);
    Pass(2s);
    EXPECT_EQ(onAir.Apply({Item::TA, "1"}, "a"), OnAir::Applied::Taken);
    // Playout's 0 is sent even though the panel's own 0 went to the card before it.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "0"}, {"TA", "1"}}));
    EXPECT_EQ(onAir.AnnouncementEnds(), clock.Wall() + 15min);

    // The link switched off and on (EndAll) lets a 1 through as well.
    Pass(15min);
    EXPECT_EQ(onAir.Apply({Item::TA, "1"}, "a"), OnAir::Applied::AnnouncementHeldBack);
    // No value of playout's stands here, so this sends nothing; it only lifts the refusal. The 0
    // expected below comes from the limit.
    onAir.EndAll();
    Pass(2s);
    EXPECT_EQ(onAir.Apply({Item::TA, "1"}, "a"), OnAir::Applied::Taken);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "0"}, {"TA", "1"}}));
}

TEST_F(OnAirTest, EveryCardCallOfAnItemCountsForItsTurn) {
    // A value's end puts the panel's own value on the card: the next value from playout waits
    // a whole turn after that call, whichever way the value ended.
    const std::vector<std::pair<const char*, std::function<void()>>> ends{
        {"expiry", [this] { Pass(60s); }},
        {"the operator's end",
         [this] {
             Pass(700ms);
             onAir.EndAll();
         }},
        {"playout's own clear",
         [this] {
             Pass(1500ms);
             onAir.Apply({Item::RT, ""}, "a");
         }},
    };
    // Without a hold, only the turn can delay the next text.
    onAir.SetMinimumHold(0s);
    onAir.SetExpiry(60s);
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        Pass(5s);
        // TakeSent leaves the times in place, and the indexes below must start at this round's
        // first call.
        sentAt.clear();
        onAir.Apply({Item::RT, "Song"}, "a");
        end();
        // Well within the turn. For the operator's end, the calls are at 0 and 700 ms and the next
        // text comes at 953 ms: it may go at 1700 ms, not at 1000 ms as a turn counted from the
        // first call would allow.
        Pass(253ms);
        onAir.Apply({Item::RT, "Next song"}, "a");
        Pass(2s);
        EXPECT_EQ(TakeSent(),
                  (std::vector<Sent>{{"RT", "Song"}, {"RT", "Panel text"}, {"RT", "Next song"}}));
        ASSERT_EQ(sentAt.size(), 3u);
        EXPECT_GE(sentAt[2] - sentAt[1], OnAir::kItemTurn);
        onAir.EndAll();
        TakeSent();
    }
}

// Two limits apply to an announcement, 60 s and 15 min; the earlier one ends it and gives the
// reason.
TEST_F(OnAirTest, AShorterExpiryEndsAnAnnouncementFirst) {
    onAir.SetExpiry(60s);
    onAir.Apply({Item::TA, "1"}, "a");
    Pass(60s);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "1"}, {"TA", "0"}}));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].reason, OnAir::EndReason::Expired);
}

TEST_F(OnAirTest, ABurstCostsEachItemOneCallAtOnceAndOneAtItsTurn) {
    onAir.SetMinimumHold(0s);
    for (int i = 0; i < 2700; ++i) {
        onAir.Apply({Item::PTY, i % 2 == 0 ? "05" : "07"}, "a");
        onAir.Apply({Item::TA, i % 2 == 0 ? "1" : "0"}, "a");
        onAir.Apply({Item::TP, i % 2 == 0 ? "1" : "0"}, "a");
        onAir.Apply({Item::MS, i % 2 == 0 ? "0" : "1"}, "a");
        onAir.Apply({Item::RT, i % 2 == 0 ? "" : "Text " + std::to_string(i)}, "a");
        // No tick runs during the burst, so whatever goes out in it is sent by Apply itself.
        clock.Advance(1ms);
    }
    Pass(10s);
    // The newest of each goes out, within a second of the burst's end.
    std::map<std::string, std::string> last;
    std::map<std::string, std::vector<std::chrono::steady_clock::time_point>> times;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // Later calls overwrite earlier ones, which leaves the last value sent for each item.
        last[sent[i].first] = sent[i].second;
        times[sent[i].first].push_back(sentAt[i]);
    }
    EXPECT_EQ(last,
              (std::map<std::string, std::string>{
                  {"PTY", "07"}, {"TA", "0"}, {"TP", "0"}, {"MS", "1"}, {"RT", "Text 2699"}}));
    EXPECT_LE(sent.size(), 5u * 5u) << "2.7 s of burst: a few calls per item";
    for (const auto& [item, at] : times) {
        for (std::size_t i = 1; i < at.size(); ++i) {
            EXPECT_GE(at[i] - at[i - 1], OnAir::kItemTurn) << item;
        }
        // Pass moved the clock 10 s on, so now less 10 s is the end of the burst.
        EXPECT_LE(at.back(), clock.Steady() - 10s + OnAir::kItemTurn) << item;
    }
}

TEST_F(OnAirTest, AChangeOfTheAnnouncementWaitsAtMostASecond) {
    onAir.Apply({Item::TA, "1"}, "a");
    clock.Advance(200ms);
    onAir.Apply({Item::TA, "0"}, "a");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "1"}}));
    ASSERT_TRUE(onAir.Waiting(Item::TA));
    // The turn is one second: 200 ms of it have gone, 800 ms remain.
    EXPECT_EQ(onAir.NextDeadline(), clock.Steady() + 800ms);
    Pass(800ms);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "0"}}));
    // Back to the value on the air before its turn: nothing goes.
    clock.Advance(100ms);
    onAir.Apply({Item::TA, "1"}, "a");
    onAir.Apply({Item::TA, "0"}, "a");
    Pass(5s);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(OnAirTest, APanelValueTheCardWouldNotTakeIsLeftOutAndNamed) {
    own[Item::PTY] = "0-1";  // a list without a selected entry
    own[Item::TP] = "-1";
    onAir.PutOwnValues();
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Panel text"}, {"TA", "0"}, {"MS", "1"}}));
    EXPECT_EQ(onAir.OwnLeftOut(), (std::vector<Item>{Item::TP, Item::PTY}));

    onAir.Apply({Item::PTY, "05"}, "a");
    // The panel's PTY cannot be sent, so ending playout's adds no call and the 05 remains the only
    // one.
    onAir.EndAll();
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"PTY", "05"}}));
    own[Item::PTY] = "05";
    // Noting a usable value takes PTY off the list, while TP stays on it.
    onAir.NoteUploaded(Item::PTY, "05");
    EXPECT_EQ(onAir.OwnLeftOut(), (std::vector<Item>{Item::TP}));
}

}  // namespace
}  // namespace tarvix::playout
