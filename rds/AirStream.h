#pragma once

#include <cstdint>
#include <optional>

#include "rds/CardState.h"
#include "rds/GroupEncoder.h"

namespace tarvix::rds {

// One group's time on the air: 104 RDS bits, 87.6 ms.
struct AirSlot {
    std::uint64_t index = 0;     // slots since the stream began; AirTime.h turns it into seconds
    bool onAir = false;          // the carrier is up
    bool stereo = false;         // the multiplex carries the 19 kHz pilot
    std::optional<Group> group;  // the RDS group in this slot, while the encoder is on the air
};

// What the card sends, slot after slot, as its state stands at each slot. A consumer that
// needs bits takes BitsOf(*slot.group); a slot without a group carries no RDS at all.
class AirStream {
public:
    AirSlot Next(const CardState& card);

    // The encoder behind the stream, for a view of its PS rotation.
    const GroupEncoder& encoder() const { return encoder_; }

private:
    std::uint64_t next_ = 0;
    GroupEncoder encoder_;
};

}  // namespace tarvix::rds
