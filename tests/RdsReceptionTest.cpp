// A round trip through the project's own decoder: the panel's upload goes through the card's
// encoder onto the air as bits, and a receiver finds the groups and reads back what was set.
#include <gtest/gtest.h>

#include "rds/AirTime.h"
#include "rds/CardState.h"
#include "rds/Charset.h"
#include "rds/GroupSync.h"
#include "rds/Receiver.h"
#include "rds/Vocabulary.h"
#include "tests/support/RdsStation.h"

namespace tarvix {
namespace {

rds::UploadFields GermanStation() {
    rds::UploadFields fields;
    fields.psNames.fill("        ");
    fields.psNames[0] =
        "M\xF6"
        "bel";  // Möbel, Latin-1
    fields.durations.fill(0);
    fields.durations[0] = 2;
    fields.radiotext =
        "M\xF6"
        "beltr\xE4"
        "gerf\xFC\xDF"
        "e f\xFC"
        "r 5 $";
    fields.programmeType = 10;  // Pop music
    fields.trafficProgramme = 1;
    fields.trafficAnnouncement = 0;
    fields.musicSpeech = 1;
    fields.countryIndex = 12;  // country code D
    fields.areaIndex = 3;      // S
    fields.extendedCountryIndex = 0;
    fields.programmeReference = 66;
    fields.stereo = 1;
    fields.compressed = 0;
    fields.alternativeFrequencyIndex = 124;  // 100.0 MHz
    return fields;
}

// Every bit of `seconds` of air time, as the receiver's demodulator would hand them over.
std::vector<bool> AirBits(rds::CardState& card, std::uint64_t seconds) {
    rds::AirStream air;
    std::vector<bool> bits;
    for (std::uint64_t slot = 0; slot < rds::GroupsIn(seconds); ++slot) {
        const auto group = air.Next(card).group;
        const auto groupBits = rds::BitsOf(*group);
        for (std::size_t i = 0; i < groupBits.size(); ++i) bits.push_back(groupBits[i]);
    }
    return bits;
}

rds::ReceiverView Receive(const std::vector<bool>& bits, std::size_t from, std::size_t* groups) {
    rds::GroupSync sync;
    rds::Receiver receiver;
    *groups = 0;
    for (std::size_t i = from; i < bits.size(); ++i) {
        if (const auto group = sync.Push(bits[i])) {
            receiver.Take(*group);
            ++*groups;
        }
    }
    return receiver.View();
}

TEST(RdsReception, TheUploadComesBackThroughTheAir) {
    rds::CardState card;
    card.SetFrequency(98000, 4);
    card.SetRds("PWR", "1");
    for (const rds::Item& item : rds::UploadItems(GermanStation())) {
        EXPECT_TRUE(card.SetRds(item.name, item.value).empty()) << item.name;
    }
    const std::vector<bool> bits = AirBits(card, 12);
    // Tuned in at an odd moment: the receiver finds the group boundaries by itself.
    std::size_t groups = 0;
    const rds::ReceiverView view = Receive(bits, 37, &groups);
    EXPECT_EQ(groups, rds::GroupsIn(12) - 1);
    EXPECT_EQ(view.pi, 0xD342);
    EXPECT_EQ(rds::ToLatin1(view.ps),
              "M\xF6"
              "bel   ");
    EXPECT_EQ(rds::ToUtf8(view.radiotext), "Möbelträgerfüße für 5 $");
    EXPECT_EQ(view.programmeType, 10);
    EXPECT_TRUE(view.trafficProgramme);
    EXPECT_FALSE(view.trafficAnnouncement);
    EXPECT_TRUE(view.music);
    EXPECT_EQ(view.decoderId, (std::array<bool, 4>{true, true, false, true}));
    EXPECT_EQ(view.afs, std::vector<std::uint8_t>{125});
    EXPECT_EQ(view.extendedCountry, 0xE0);
}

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
    std::vector<bool> bits = AirBits(station.card, 5);
    const std::size_t total = bits.size() / rds::kBitsPerGroup;
    bits[20 * rds::kBitsPerGroup + 60] = !bits[20 * rds::kBitsPerGroup + 60];  // in group 20
    std::size_t groups = 0;
    const rds::ReceiverView view = Receive(bits, 0, &groups);
    EXPECT_GE(groups, total - 2);
    EXPECT_LT(groups, total);
    EXPECT_EQ(view.ps, "YLE X3M ");
}

}  // namespace
}  // namespace tarvix
