// The project's own receiver on the card's air: lists that come in pieces, and bits that
// break. The panel's own upload received through the air is tested with the real window
// (PanelUploadReceptionTest.cpp).
#include <gtest/gtest.h>

#include "rds/Group.h"
#include "rds/Receiver.h"
#include "tests/support/RdsAirBits.h"
#include "tests/support/RdsStation.h"

namespace tarvix {
namespace {

// Method A: a list counts once as many frequencies came as its count announces; one that
// announces more never completes, as on a radio.
TEST(RdsReception, AnAfListCountsOnceItCameWhole) {
    const auto basicTuning = [](std::uint16_t afPair, std::uint16_t segment) {
        return rds::Group{{0x6204, static_cast<std::uint16_t>(0x0000 | segment), afPair, 0x2020}};
    };
    rds::Receiver receiver;
    for (int turn = 0; turn < 5; ++turn) {  // three announced, two sent
        receiver.Take(basicTuning(0xE305, 0));
        receiver.Take(basicTuning(0x06CD, 1));
    }
    EXPECT_TRUE(receiver.View().afs.empty());
    receiver.Take(basicTuning(0xE205, 2));
    EXPECT_TRUE(receiver.View().afs.empty());
    receiver.Take(basicTuning(0x06CD, 3));
    EXPECT_EQ(receiver.View().afs, (std::vector<std::uint8_t>{5, 6}));
}

TEST(RdsReception, ABrokenBitLosesOneGroupAndTheReceiverFindsItsWayBack) {
    test::RdsStation station;
    test::SetPublishedStation(station);
    std::vector<bool> bits = test::AirBits(station.card, 5);
    const std::size_t total = bits.size() / rds::kBitsPerGroup;
    bits[20 * rds::kBitsPerGroup + 60] = !bits[20 * rds::kBitsPerGroup + 60];  // in group 20
    std::size_t groups = 0;
    const rds::ReceiverView view = test::ReceiveBits(bits, 0, &groups);
    EXPECT_GE(groups, total - 2);
    EXPECT_LT(groups, total);
    EXPECT_EQ(view.ps, "YLE X3M ");
}

}  // namespace
}  // namespace tarvix
