/*
 * Fills one air slot per call; the encoder's schedule stands still while RDS is off the air.
 */
#include "rds/AirStream.h"

namespace tarvix::rds {

AirSlot AirStream::Next(const CardState& card) {
    AirSlot slot{next_++, card.OnAir(), card.Stereo(), std::nullopt};
    if (card.RdsOnAir()) slot.group = encoder_.Next(card.programme());
    return slot;
}

}  // namespace tarvix::rds
