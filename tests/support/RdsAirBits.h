#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rds/CardState.h"
#include "rds/Receiver.h"

namespace tarvix::test {

// The card as a virtual card's journal lines left it. Each RDS item must be one the encoder takes
// without a note.
rds::CardState CardFromJournal(const std::vector<std::string>& journal);

// Every bit of `seconds` of the card's air time, as a receiver's demodulator would hand them
// over.
std::vector<bool> AirBits(rds::CardState& card, std::uint64_t seconds);

// What a receiver tuned in at bit `from` makes of the bits: it finds the group boundaries by
// itself. `groups` receives how many groups it took.
rds::ReceiverView ReceiveBits(const std::vector<bool>& bits, std::size_t from, std::size_t* groups);

}  // namespace tarvix::test
