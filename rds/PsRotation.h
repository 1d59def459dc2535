#pragma once

#include <cstdint>
#include <string>

#include "rds/Programme.h"

namespace tarvix::rds {

// Dynamic PS: the slots take turns in order 00 … 39, each on the air for its duration in
// seconds; a slot of duration 0 is left out, and when every duration is 0, slot 00 stays.
// A slot keeps the air until its whole name went out at least once, whatever its duration, and
// a new slot, or a new name in the slot on the air, starts with its first segment, so that a
// receiver gets each name whole and never half of one and half of another.
class PsRotation {
public:
    struct Segment {
        int slot;
        int index;  // 0 … 3, two characters each
    };

    // The segment that the 0A group starting at air time `group` carries.
    Segment Next(const Programme& programme, std::uint64_t group);

private:
    static int NextSlot(const Programme& programme, int after);
    std::uint64_t Duration(const Programme& programme) const;  // of the current slot

    int slot_ = -1;  // none yet
    std::uint64_t startGroup_ = 0;
    int nextSegment_ = 0;
    std::string name_;        // on the air in the slot
    bool nameWhole_ = false;  // every segment of the slot's name went out
};

}  // namespace tarvix::rds
