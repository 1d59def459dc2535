// The group stream: published vectors, the schedule, dynamic PS, radiotext, AF, ECC, on and off.
#include <gmock/gmock.h>

#include <set>

#include "rds/AirTime.h"
#include "rds/Receiver.h"
#include "tests/support/RdsStation.h"

namespace tarvix {
namespace {

using test::Byte;
using ::testing::ElementsAre;

std::vector<std::string> HexLines(const std::vector<rds::Group>& groups) {
    std::vector<std::string> lines;
    for (const rds::Group& group : groups) lines.push_back(rds::HexLine(group));
    return lines;
}

std::vector<rds::Group> OfType(const std::vector<rds::Group>& groups, int type) {
    std::vector<rds::Group> found;
    for (const rds::Group& group : groups) {
        if (group.Type() == type) found.push_back(group);
    }
    return found;
}

// Groups from a real station's broadcast, PS "YLE X3M ". The AF pairs cycle three apart from
// the four PS segments, so every alignment of the two turns up within twelve 0A groups.
TEST(RdsEncoder, PublishedGroupsComeOutBitForBit) {
    test::RdsStation station;
    test::SetPublishedStation(station);
    const std::vector<std::string> basic = HexLines(OfType(station.Groups(200), 0));
    const std::vector<std::string> published{"6204 0130 966B 594C", "6204 0131 93CD 4520",
                                             "6204 0132 E472 5833", "6204 0137 966B 4D20"};
    EXPECT_NE(std::search(basic.begin(), basic.end(), published.begin(), published.end()),
              basic.end());
}

TEST(RdsEncoder, ScheduleOfElevenGroups) {
    test::RdsStation station;
    test::SetPublishedStation(station);
    station.Set("ECC", Byte(6)).Set("RT", "Schedule");
    std::string types;
    for (const rds::Group& group : station.Groups(22)) types += std::to_string(group.Type());
    EXPECT_EQ(types, "0000200002100002000021");
    // Without an ECC, the 1A slot carries 0A.
    test::RdsStation withoutEcc;
    test::SetPublishedStation(withoutEcc);
    EXPECT_TRUE(OfType(withoutEcc.Groups(1000), 1).empty());
}

TEST(RdsEncoder, BlockTwoOfEachGroupType) {
    test::RdsStation station;
    station.Set("CCAC", "226").Set("PREF", "001").Set("PTY", "31").Set("TP", "1").Set("TA", "0");
    station.Set("MS", "1").Set("DID0", "0").Set("DID1", "1").Set("DID2", "0").Set("DID3", "1");
    station.Set("ECC", Byte(5)).Set("AF0", Byte(229)).Set("AF1", Byte(9)).Set("PS00", "AB");
    station.Set("RT", "x");
    const std::vector<rds::Group> groups = station.Groups(11);
    // 0A: TP, PTY 31, TA 0, MS 1, DI d3 d2 d1 d0 = 1 0 1 0 by segment, segments 0 … 3, and the
    // one AF pair: count 225 (one AF), 88.0 MHz.
    EXPECT_THAT(HexLines(OfType(groups, 0)),
                ElementsAre("E201 07EC E105 4142", "E201 07E9 E105 2020", "E201 07EE E105 2020",
                            "E201 07EB E105 2020", "E201 07EC E105 4142", "E201 07E9 E105 2020",
                            "E201 07EE E105 2020", "E201 07EB E105 2020"));
    EXPECT_THAT(HexLines(OfType(groups, 1)), ElementsAre("E201 17E0 00E0 0000"));
    EXPECT_THAT(HexLines(OfType(groups, 2)),
                ElementsAre("E201 27E0 780D 2020", "E201 27E0 780D 2020"));
}

TEST(RdsEncoder, WithoutAlternativeFrequenciesTheStationSendsZeroB) {
    test::RdsStation station;
    station.Set("CCAC", "098").Set("PREF", "004").Set("PS00", "NO AF");
    for (const rds::Group& group : OfType(station.Groups(100), 0)) {
        EXPECT_TRUE(group.IsVersionB());
        EXPECT_EQ(group.blocks[2], 0x6204) << "block 3 repeats the PI";
    }
    station.Set("AF0", Byte(228));  // "no AF", said outright
    EXPECT_TRUE(OfType(station.Groups(100), 0).front().IsVersionB());
    station.Set("AF0", Byte(229)).Set("AF1", Byte(209));  // one announced, none given
    EXPECT_TRUE(OfType(station.Groups(100), 0).front().IsVersionB());
}

TEST(RdsEncoder, AlternativeFrequenciesByMethodA) {
    struct Case {
        std::vector<int> afBytes;  // AF0, AF1, …
        std::vector<std::uint16_t> pairs;
    };
    const std::vector<Case> cases{
        {{229, 9}, {0xE105}},                        // one AF: 88.0 MHz
        {{231, 9}, {0xE105}},                        // three announced, one given: one sent
        {{232, 9, 209, 11, 209}, {0xE205, 0x07CD}},  // the fillers among them left out
        {{230, 9, 208}, {0xE205, 0xCCCD}},           // two: the last pair filled up
        {{231, 9, 10, 11}, {0xE305, 0x0607}},        // three
        {{235, 5, 6, 7, 8, 9, 10, 11}, {0xE701, 0x0203, 0x0405, 0x0607}}};  // seven
    for (const auto& [afBytes, pairs] : cases) {
        test::RdsStation station;
        for (std::size_t i = 0; i < afBytes.size(); ++i) {
            station.Set("AF" + std::to_string(i), Byte(afBytes[i]));
        }
        std::vector<std::uint16_t> sent;
        for (const rds::Group& group : OfType(station.Groups(2 * 11 * pairs.size()), 0)) {
            sent.push_back(group.blocks[2]);
        }
        ASSERT_GE(sent.size(), pairs.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i], pairs[i % pairs.size()])
                << "AF0 byte " << afBytes[0] << ", 0A " << i;
        }
    }
}

TEST(RdsEncoder, ExtendedCountryCodeAboutOnceASecond) {
    test::RdsStation station;
    station.Set("ECC", Byte(7));
    const std::vector<rds::Group> ecc = OfType(station.Groups(rds::GroupsIn(10)), 1);
    EXPECT_GE(ecc.size(), 10u);
    EXPECT_LE(ecc.size(), 11u);
    for (const rds::Group& group : ecc) {
        EXPECT_FALSE(group.IsVersionB());
        EXPECT_EQ(group.blocks[2], 0x00E2) << "variant 0, ECC E2";
    }
}

// The radiotext's segments, in order, as (A/B flag, segment address, four characters).
std::vector<std::string> RadiotextSegments(test::RdsStation& station, std::size_t groups) {
    std::vector<std::string> segments;
    for (const rds::Group& group : OfType(station.Groups(groups), 2)) {
        std::string segment = (group.blocks[1] & 0x10) ? "B" : "A";
        segment += std::to_string(group.blocks[1] & 0xF) + ":";
        for (const std::uint16_t word : {group.blocks[2], group.blocks[3]}) {
            segment += static_cast<char>(word >> 8);
            segment += static_cast<char>(word & 0xFF);
        }
        segments.push_back(segment);
    }
    return segments;
}

TEST(RdsEncoder, RadiotextEndsWithCarriageReturnAndTogglesOnChange) {
    test::RdsStation station;
    station.Set("RT", "Hello");
    EXPECT_THAT(RadiotextSegments(station, 22),
                ElementsAre("A0:Hell", "A1:o\r  ", "A0:Hell", "A1:o\r  "));
    station.Set("RT", "Hello");  // sent again unchanged: no toggle
    EXPECT_THAT(RadiotextSegments(station, 11), ElementsAre("A0:Hell", "A1:o\r  "));
    station.Set("RT", "Bye");
    EXPECT_THAT(RadiotextSegments(station, 11), ElementsAre("B0:Bye\r", "B0:Bye\r"));
    station.Set("RT", "Hello");
    EXPECT_THAT(RadiotextSegments(station, 11), ElementsAre("A0:Hell", "A1:o\r  "));
    station.Set("RT", "");
    EXPECT_THAT(RadiotextSegments(station, 11), ElementsAre("B0:\r   ", "B0:\r   "));
}

TEST(RdsEncoder, FullLengthRadiotextHasSixteenSegmentsAndNoEndMark) {
    test::RdsStation station;
    std::string text;
    for (int i = 0; i < 16; ++i) text += "T" + std::string(1, static_cast<char>('a' + i)) + "xy";
    station.Set("RT", text);
    const std::vector<std::string> segments = RadiotextSegments(station, 11 * 8);
    ASSERT_EQ(segments.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(segments[i], "A" + std::to_string(i) + ":" + text.substr(i * 4, 4));
    }
}

// When each PS name shows up whole at a receiver, in seconds of air time.
std::vector<std::pair<std::string, double>> PsShownAt(test::RdsStation& station, double seconds) {
    rds::Receiver receiver;
    std::vector<std::pair<std::string, double>> shown;
    for (std::uint64_t slot = 0; slot < rds::GroupsIn(static_cast<std::uint64_t>(seconds));
         ++slot) {
        const rds::AirSlot air = station.air.Next(station.card);
        receiver.Take(*air.group);
        if (!receiver.View().ps.empty() &&
            (shown.empty() || shown.back().first != receiver.View().ps)) {
            shown.emplace_back(receiver.View().ps, rds::SecondsAt(slot));
        }
    }
    return shown;
}

TEST(RdsEncoder, DynamicPsRotatesByDurationsAndSkipsZeros) {
    test::RdsStation station;
    const std::vector<std::pair<std::string, int>> slots{
        {"ONE", 2}, {"SKIPPED", 0}, {"THREE", 5}, {"FOUR", 1}, {"NOT ME", 0}};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        station.Set(rds::PsItem(static_cast<int>(i)), slots[i].first);
        station.Set(rds::DurationItem(static_cast<int>(i)), std::to_string(slots[i].second));
    }
    const auto shown = PsShownAt(station, 30);
    ASSERT_GE(shown.size(), 7u);
    const std::vector<std::pair<std::string, int>> expected{
        {"ONE     ", 2}, {"THREE   ", 5}, {"FOUR    ", 1}};
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        const auto& [name, duration] = expected[i % expected.size()];
        EXPECT_EQ(shown[i].first, name) << i;
        const double onAir = shown[i + 1].second - shown[i].second;
        // On the air for its duration, plus at most the wait for the next 0A group.
        EXPECT_GE(onAir, duration - 0.2) << name;
        EXPECT_LE(onAir, duration + 0.3) << name;
    }
}

TEST(RdsEncoder, EveryNameGoesOutWholeHoweverShortItsTurn) {
    test::RdsStation station;
    for (int slot = 0; slot < rds::kPsSlots; ++slot) {
        station.Set(rds::PsItem(slot), "SLOT " + std::to_string(slot));
        station.Set(rds::DurationItem(slot), "1");
    }
    const auto shown = PsShownAt(station, 45);
    ASSERT_GE(shown.size(), 41u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        std::string name = "SLOT " + std::to_string(i % rds::kPsSlots);
        name.resize(8, ' ');
        EXPECT_EQ(shown[i].first, name);
    }
}

TEST(RdsEncoder, WhenEveryDurationIsZeroSlotZeroStays) {
    test::RdsStation station;
    station.Set("PS00", "FIRST").Set("PS01", "SECOND").Set("PS02", "THIRD");
    for (int slot = 0; slot < rds::kPsSlots; ++slot) station.Set(rds::DurationItem(slot), "0");
    const auto shown = PsShownAt(station, 20);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().first, "FIRST   ");
}

// A receiver puts the segments of a name together as they come; a new name in the middle of a
// cycle would show as half the old name and half the new one.
TEST(RdsEncoder, ANewNameInTheSlotOnTheAirStartsFromItsFirstSegment) {
    test::RdsStation station;
    station.Set("PS00", "AAAAAAAA").Set("PD00", "5");
    rds::Receiver receiver;
    std::set<std::string> shown;
    bool changed = false;
    for (int i = 0; i < 200; ++i) {
        const rds::Group group = station.Groups(1).front();
        receiver.Take(group);
        shown.insert(receiver.View().ps);
        // Changed once the receiver has the old name and a cycle is half way.
        if (!changed && i > 20 && group.Type() == 0 && (group.blocks[1] & 0x3) == 1) {
            station.Set("PS00", "BBBBBBBB");
            changed = true;
        }
    }
    ASSERT_TRUE(changed);
    EXPECT_EQ(shown, (std::set<std::string>{"", "AAAAAAAA", "BBBBBBBB"}));
}

TEST(RdsEncoder, EncoderSwitchAndTransmitterSwitchStopAndResumeTheGroups) {
    test::RdsStation station;
    station.Set("PS00", "ON AIR");
    EXPECT_EQ(station.Groups(50).size(), 50u);
    station.Set("PWR", "0");
    EXPECT_TRUE(station.Groups(50).empty());
    station.Set("PWR", "1");
    EXPECT_EQ(station.Groups(50).size(), 50u);
    station.card.SetFrequency(86000, 0);  // the card's switch-off call
    const rds::AirSlot off = station.air.Next(station.card);
    EXPECT_FALSE(off.onAir);
    EXPECT_FALSE(off.group);
    EXPECT_TRUE(station.Groups(50).empty());
    station.card.SetFrequency(86000, 1);  // the lowest frequency, on the air
    EXPECT_EQ(station.Groups(50).size(), 50u);
}

// PI 0000 is no PI: a receiver would take the station for none. Until "CCAC" gives the
// country, the encoder keeps silent, whatever else it was given.
TEST(RdsEncoder, NothingGoesOutBeforeTheEncoderHasAPi) {
    rds::CardState card;
    card.SetFrequency(100000, 2);
    rds::AirStream air;
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"PWR", "1"}, {"PS00", "ROCK"}, {"PREF", "001"}, {"RT", "Hits"}}) {
        EXPECT_TRUE(card.SetRds(name, value).empty()) << name;
        EXPECT_FALSE(card.RdsOnAir()) << "after " << name;
        const rds::AirSlot slot = air.Next(card);
        EXPECT_TRUE(slot.onAir);
        EXPECT_FALSE(slot.group) << "after " << name;
    }
    card.SetRds("CCAC", "036");
    const rds::AirSlot slot = air.Next(card);
    ASSERT_TRUE(slot.group);
    EXPECT_EQ(slot.group->blocks[0], 0x2401);
}

TEST(RdsEncoder, SlotsCountAirTimeAndCarryTheStereoPilotFlag) {
    test::RdsStation station;
    station.card.SetStereo();
    const rds::AirSlot first = station.air.Next(station.card);
    station.card.SetMono();
    const rds::AirSlot second = station.air.Next(station.card);
    EXPECT_EQ(first.index, 0u);
    EXPECT_EQ(second.index, 1u);
    EXPECT_TRUE(first.stereo);
    EXPECT_FALSE(second.stereo);
    EXPECT_EQ(rds::GroupsIn(10), 114u);  // 11875 bits
    EXPECT_DOUBLE_EQ(rds::SecondsAt(1), 104 / 1187.5);
}

}  // namespace
}  // namespace tarvix
