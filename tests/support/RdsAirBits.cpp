#include "tests/support/RdsAirBits.h"

#include "rds/AirStream.h"
#include "rds/AirTime.h"
#include "rds/GroupSync.h"

namespace tarvix::test {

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

rds::ReceiverView ReceiveBits(const std::vector<bool>& bits, std::size_t from,
                              std::size_t* groups) {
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

}  // namespace tarvix::test
