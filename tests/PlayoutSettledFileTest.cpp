// Which read of the now-playing file goes on the air: one that has stayed the same for a second,
// on a clock the test moves.
#include <gtest/gtest.h>

#include "playout/SettledFile.h"
#include "tests/support/ManualClock.h"

namespace tarvix::playout {
namespace {

using namespace std::chrono_literals;
using test::ManualClock;

class Settling : public testing::Test {
protected:
    ManualClock clock;
    SettledFile settled{clock};
};

TEST_F(Settling, AnUpdateWrittenInTwoGoesIsTakenOnlyWhole) {
    settled.Saw("Two Write Artist");
    EXPECT_EQ(settled.Take(), std::nullopt);
    clock.Advance(500ms);
    EXPECT_EQ(settled.Take(), std::nullopt);
    settled.Saw("Two Write Artist\nTwo Write Title");
    // The quiet starts anew with the second write.
    clock.Advance(900ms);
    settled.Saw("Two Write Artist\nTwo Write Title");
    EXPECT_EQ(settled.Take(), std::nullopt);
    EXPECT_EQ(settled.Due(), clock.Steady() + 100ms);
    clock.Advance(100ms);
    EXPECT_EQ(settled.Take(), "Two Write Artist\nTwo Write Title");
    EXPECT_EQ(settled.Due(), std::nullopt);
}

TEST_F(Settling, WhatIsOnTheAirIsNotTakenAgain) {
    settled.Saw("Song");
    clock.Advance(1s);
    ASSERT_EQ(settled.Take(), "Song");
    settled.Saw("Song");
    clock.Advance(2s);
    EXPECT_EQ(settled.Take(), std::nullopt);
    EXPECT_EQ(settled.Due(), std::nullopt);
    // A change that goes back before it settled leaves nothing to take.
    settled.Saw("Half");
    clock.Advance(300ms);
    settled.Saw("Song");
    clock.Advance(2s);
    EXPECT_EQ(settled.Take(), std::nullopt);
}

TEST_F(Settling, AFileThatCannotBeReadForgetsWhatWaited) {
    settled.Saw("Half");
    clock.Advance(500ms);
    settled.Lost();
    EXPECT_EQ(settled.Due(), std::nullopt);
    clock.Advance(2s);
    EXPECT_EQ(settled.Take(), std::nullopt);
    settled.Saw("Next");
    EXPECT_EQ(settled.Due(), clock.Steady() + SettledFile::kQuiet);
}

}  // namespace
}  // namespace tarvix::playout
