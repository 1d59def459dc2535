/*
 * Takes a card's journal to what a receiver would show, in three steps that a test can chain.
 * CardFromJournal replays the calls into a card state, AirBits turns that state into a bit stream,
 * and ReceiveBits finds the groups in the bits again and feeds them to a receiver.
 */
#include "tests/support/RdsAirBits.h"

#include <gmock/gmock.h>

#include "rds/AirStream.h"
#include "rds/AirTime.h"
#include "rds/GroupSync.h"
#include "sim/JournalLine.h"

namespace tarvix::test {

rds::CardState CardFromJournal(const std::vector<std::string>& journal) {
    rds::CardState card;
    for (const std::string& line : journal) {
        const sim::CardCall call = sim::ParseJournalLine(line);
        switch (call.entry) {
            case sim::CardCall::Entry::IsTarvix2007:
                break;
            case sim::CardCall::Entry::SetFrequency:
                card.SetFrequency(call.frequencyKHz, call.level);
                break;
            case sim::CardCall::Entry::SetMono:
                card.SetMono();
                break;
            case sim::CardCall::Entry::SetStereo:
                card.SetStereo();
                break;
            case sim::CardCall::Entry::SetRds:
                // A note fails the test but does not stop the replay; the journal line is printed
                // to show which call it was.
                EXPECT_THAT(card.SetRds(call.name, call.value), ::testing::IsEmpty()) << line;
                break;
        }
    }
    return card;
}

std::vector<bool> AirBits(rds::CardState& card, std::uint64_t seconds) {
    rds::AirStream air;
    std::vector<bool> bits;
    for (std::uint64_t slot = 0; slot < rds::GroupsIn(seconds); ++slot) {
        // The group is used without a check, so the card must have one to send in each slot.
        // RdsStation::Groups is the variant that skips empty slots.
        const auto group = air.Next(card).group;
        const auto groupBits = rds::BitsOf(*group);
        for (std::size_t i = 0; i < groupBits.size(); ++i) bits.push_back(groupBits[i]);
    }
    return bits;
}

rds::ReceiverView ReceiveBits(const std::vector<bool>& bits, std::size_t from,
                              std::size_t* groups) {
    rds::GroupSync sync;
    rds::Receiver receiver;
    *groups = 0;
    // `from` may fall in the middle of a group, since the sync works bit by bit. Starting at or
    // past the end leaves `*groups` at 0.
    for (std::size_t i = from; i < bits.size(); ++i) {
        if (const auto group = sync.Push(bits[i])) {
            receiver.Take(*group);
            ++*groups;
        }
    }
    return receiver.View();
}

}  // namespace tarvix::test
