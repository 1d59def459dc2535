#pragma once

#include <string>

#include "rds/CardState.h"

namespace tarvix::tool {

// What a receiver tuned to the card shows, in lines of text: PI, the PS names in turn with the
// time each is on the air, RT, PTY, TP/TA/MS, DI, AF and ECC. Worked out by letting a fresh
// encoder run on the card's state long enough for a whole PS rotation and a whole radiotext,
// and reading its groups as a receiver does.
std::string ReceiverSummary(const rds::CardState& card);

// Why a card sends no RDS: what is switched off or missing.
std::string WhyNoRds(const rds::CardState& card);

}  // namespace tarvix::tool
