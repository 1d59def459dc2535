#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "playout/OnAir.h"

namespace tarvix::playout {
namespace {

using namespace std::chrono_literals;
using Sent = std::pair<std::string, std::string>;

class TestClock final : public Clock {
public:
    std::chrono::steady_clock::time_point Steady() const override { return steady; }
    std::chrono::system_clock::time_point Wall() const override { return wall; }
    void Advance(std::chrono::milliseconds by) {
        steady += by;
        wall += by;
    }

    std::chrono::steady_clock::time_point steady{1000h};
    std::chrono::system_clock::time_point wall{
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 16}};
};

class OnAirTest : public testing::Test {
protected:
    OnAirTest()
        : onAir(
              clock, [this](Item item) { return own.at(item); },
              [this](const std::string& item, const std::string& value) {
                  if (cardFails) throw std::runtime_error("card gone");
                  sent.emplace_back(item, value);
                  sentAt.push_back(clock.steady);
              }) {}

    // Runs the timer as the caller would: Tick() whenever a deadline is reached.
    void Pass(std::chrono::milliseconds time) {
        const auto end = clock.steady + time;
        while (const auto deadline = onAir.NextDeadline()) {
            if (*deadline > end) break;
            clock.Advance(std::chrono::duration_cast<std::chrono::milliseconds>(
                std::max(*deadline - clock.steady, std::chrono::steady_clock::duration::zero())));
            onAir.Tick();
        }
        clock.Advance(std::chrono::duration_cast<std::chrono::milliseconds>(end - clock.steady));
        onAir.Tick();
    }

    std::vector<Sent> TakeSent() { return std::exchange(sent, {}); }

    TestClock clock;
    std::map<Item, std::string> own{{Item::RT, "Panel text"},
                                    {Item::TA, "0"},
                                    {Item::TP, "1"},
                                    {Item::PTY, "10"},
                                    {Item::MS, "1"}};
    std::vector<Sent> sent;
    std::vector<std::chrono::steady_clock::time_point> sentAt;
    bool cardFails = false;
    OnAir onAir;
};

TEST_F(OnAirTest, ARadiotextGoesAtOnceAndTheNextWaitsForTheHold) {
    onAir.Apply({Item::RT, "Song one"}, "127.0.0.1 TCP");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Song one"}}));

    clock.Advance(3s);
    onAir.Apply({Item::RT, "Song two"}, "127.0.0.1 TCP");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(onAir.ValueOnAir(Item::RT), "Song one");
    ASSERT_TRUE(onAir.WaitingRadiotext());
    EXPECT_EQ(onAir.WaitingRadiotext()->value, "Song two");
    EXPECT_EQ(onAir.NextDeadline(), clock.steady + 7s);

    Pass(6999ms);
    EXPECT_TRUE(TakeSent().empty());
    Pass(1ms);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Song two"}}));
    EXPECT_EQ(onAir.ValueOnAir(Item::RT), "Song two");
    EXPECT_EQ(onAir.Playout(Item::RT)->since, clock.wall) << "on the air since it went out";
    EXPECT_FALSE(onAir.WaitingRadiotext());
    EXPECT_FALSE(onAir.NextDeadline());
}

TEST_F(OnAirTest, ANewerTextReplacesTheWaitingOneAndTheLastGoesOut) {
    onAir.Apply({Item::RT, "One"}, "a");
    for (const char* text : {"Two", "Three", "Four"}) {
        clock.Advance(2s);
        onAir.Apply({Item::RT, text}, "a");
    }
    Pass(30s);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "One"}, {"RT", "Four"}}));
}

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

TEST_F(OnAirTest, HoldZeroLetsEveryTextThrough) {
    onAir.SetMinimumHold(0s);
    onAir.Apply({Item::RT, "A"}, "a");
    onAir.Apply({Item::RT, "B"}, "a");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "A"}, {"RT", "B"}}));
}

TEST_F(OnAirTest, ATextEqualToTheOneOnTheAirIsNotSentAgain) {
    onAir.Apply({Item::RT, "Same"}, "a");
    clock.Advance(20s);
    onAir.Apply({Item::RT, "Same"}, "b");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Same"}}));
    EXPECT_EQ(onAir.Playout(Item::RT)->source, "b");

    // Back to the text on the air while another waits: the waiting one is dropped.
    onAir.Apply({Item::RT, "Other"}, "a");
    onAir.Apply({Item::RT, "Next"}, "a");
    onAir.Apply({Item::RT, "Other"}, "a");
    Pass(30s);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Other"}}));
}

TEST_F(OnAirTest, APanelTextOnTheCardCountsForTheHoldAndForEquality) {
    onAir.NotePanelRadiotext("Panel text");
    onAir.Apply({Item::RT, "Panel text"}, "a");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(onAir.Playout(Item::RT));

    clock.Advance(4s);
    onAir.NotePanelRadiotext("Uploaded");
    onAir.Apply({Item::RT, "Song"}, "a");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(onAir.NextDeadline(), clock.steady + 10s);
}

TEST_F(OnAirTest, AnEmptyRadiotextPutsThePanelsOwnBackAtOnce) {
    onAir.Apply({Item::RT, "Song"}, "a");
    clock.Advance(1s);
    onAir.Apply({Item::RT, "Waiting"}, "a");
    onAir.Apply({Item::RT, ""}, "a");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"RT", "Song"}, {"RT", "Panel text"}}));
    EXPECT_FALSE(onAir.Playout(Item::RT));
    EXPECT_FALSE(onAir.WaitingRadiotext());
    EXPECT_EQ(onAir.ValueOnAir(Item::RT), "Panel text");
    // With nothing from playout standing, clearing sends nothing.
    onAir.Apply({Item::RT, ""}, "a");
    EXPECT_TRUE(TakeSent().empty());
}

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
    EXPECT_EQ(onAir.Playout(Item::TA)->since, clock.wall);

    clock.Advance(1s);
    onAir.Apply({Item::TA, "0"}, "10.0.0.5 UDP");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"TA", "0"}}));
    EXPECT_FALSE(onAir.Playout(Item::TA)) << "TA=0 ends playout's announcement";
    onAir.Apply({Item::MS, "1"}, "10.0.0.5 UDP");
    EXPECT_TRUE(onAir.Playout(Item::MS)) << "MS=1 is a value that stands";
}

TEST_F(OnAirTest, ValuesExpireWhenPlayoutStopsSendingThem) {
    onAir.SetExpiry(60s);
    onAir.Apply({Item::RT, "Song"}, "a");
    onAir.Apply({Item::PTY, "05"}, "a");
    clock.Advance(30s);
    onAir.Apply({Item::RT, "Song"}, "a");  // sent again: it stands 60 s from now
    TakeSent();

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
    onAir.Apply({Item::TA, "1"}, "a");
    TakeSent();
    EXPECT_FALSE(onAir.NextDeadline());
    Pass(std::chrono::hours(48));
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(onAir.ValueOnAir(Item::RT), "Song");
}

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
    EXPECT_FALSE(onAir.WaitingRadiotext());
    Pass(60s);
    EXPECT_TRUE(TakeSent().empty());

    onAir.EndAll();
    EXPECT_TRUE(TakeSent().empty()) << "nothing from playout stands";
}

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

}  // namespace
}  // namespace tarvix::playout
