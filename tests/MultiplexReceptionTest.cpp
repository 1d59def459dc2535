// The multiplex read back by the project's own demodulator (RdsDemodulator.h): the groups that
// went in come out, in stereo by the pilot and in mono by the RDS alone.
#include <gmock/gmock.h>

#include <algorithm>

#include "rds/Multiplex.h"
#include "rds/MultiplexTiming.h"
#include "tests/support/MultiplexRecording.h"
#include "tests/support/RdsDemodulator.h"
#include "tests/support/SignalMeasures.h"

namespace tarvix {
namespace {

void SetStation(test::RdsStation& station) {
    station.Set("CCAC", "211").Set("PREF", "161").Set("PTY", "10").Set("TP", "1");
    station.Set("PS00", "RECEIVED").Set("PD00", "1").Set("PS01", "AS SENT").Set("PD01", "2");
    station.Set("RT", "Every group that went in comes out of the demodulator");
    // ECC E2; two AFs, 97.5 and 101.5 MHz.
    station.Set("ECC", test::Byte(0xE2 - 0xE0 + 5));
    station.Set("AF0", test::Byte(224 + 2 + 4)).Set("AF1", test::Byte(99 + 4));
    station.Set("AF2", test::Byte(139 + 4));
}

class MultiplexReception : public ::testing::TestWithParam<bool> {};  // stereo or mono

// The receiver cannot know the coded level before the first symbol, so the first bit, and with
// it the first group, is lost; every other group comes out.
TEST_P(MultiplexReception, TheGroupsThatWentInComeOut) {
    test::RdsStation station;
    SetStation(station);
    if (GetParam()) station.card.SetStereo();
    const test::MultiplexRecording recording = test::RecordMultiplex(station, 240);
    const test::RdsReception reception = test::ReceiveRds(test::ToFullScale(recording.samples));
    ASSERT_EQ(recording.groups.size(), 240u);
    EXPECT_EQ(reception.groups,
              std::vector<rds::Group>(recording.groups.begin() + 1, recording.groups.end()));
}

INSTANTIATE_TEST_SUITE_P(StereoAndMono, MultiplexReception, ::testing::Bool(), test::StereoOrMono);

// Whether `some` are groups of `all` in the same order, not necessarily one after the other.
bool InOrder(const std::vector<rds::Group>& some, const std::vector<rds::Group>& all) {
    auto next = all.begin();
    for (const rds::Group& group : some) {
        next = std::find(next, all.end(), group);
        if (next == all.end()) return false;
        ++next;
    }
    return true;
}

TEST(MultiplexReception, SilentWhileTheTransmitterIsOffAndBackAfter) {
    test::RdsStation station;
    SetStation(station);
    station.card.SetStereo();
    constexpr std::size_t kOff = 60, kOn = 80, kEnd = 140;
    const test::MultiplexRecording recording =
        test::RecordMultiplex(station, kEnd, [](std::size_t slot, test::RdsStation& changed) {
            if (slot == kOff) changed.card.SetFrequency(86000, 0);
            if (slot == kOn) changed.card.SetFrequency(100000, 2);
        });
    ASSERT_EQ(recording.samples.size(), kEnd * rds::kSamplesPerGroup + rds::kTailSamples);
    EXPECT_EQ(recording.groups.size(), kEnd - (kOn - kOff));
    const auto slot = [&](std::size_t index) {
        return recording.samples.begin() +
               static_cast<std::ptrdiff_t>(index * rds::kSamplesPerGroup);
    };
    EXPECT_TRUE(
        std::all_of(slot(kOff), slot(kOn), [](std::int16_t sample) { return sample == 0; }));
    // The air is up to the last moment before, and from the first after.
    EXPECT_NE(*std::max_element(slot(kOff) - rds::kSamplesPerBit, slot(kOff)), 0);
    EXPECT_NE(*std::max_element(slot(kOn), slot(kOn) + rds::kSamplesPerBit), 0);

    // Each time the air starts, the first group may be lost with the coded level before it.
    const test::RdsReception reception = test::ReceiveRds(test::ToFullScale(recording.samples));
    EXPECT_TRUE(InOrder(reception.groups, recording.groups));
    EXPECT_GE(reception.groups.size(), recording.groups.size() - 2);
}

}  // namespace
}  // namespace tarvix
