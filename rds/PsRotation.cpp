/*
 * Chooses the PS slot and segment for each 0A group. Next first decides whether the slot changes,
 * then whether its name did, and only then hands out a segment; either change restarts at segment
 * 0. It keeps its place between calls, so it must be called once per group sent, with rising air
 * times.
 */
#include "rds/PsRotation.h"

#include "rds/AirTime.h"

namespace tarvix::rds {
namespace {

constexpr int kSegments = 4;

}  // namespace

int PsRotation::NextSlot(const Programme& programme, int after) {
    // Runs to kPsSlots inclusive, so the last slot tried is `after` itself: a lone slot with a
    // duration follows itself.
    for (int step = 1; step <= kPsSlots; ++step) {
        const int slot = (after + step) % kPsSlots;
        if (programme.durations[static_cast<std::size_t>(slot)] > 0) return slot;
    }
    return 0;
}

std::uint64_t PsRotation::Duration(const Programme& programme) const {
    return static_cast<std::uint64_t>(programme.durations[static_cast<std::size_t>(slot_)]);
}

PsRotation::Segment PsRotation::Next(const Programme& programme, std::uint64_t group) {
    // The slot_ < 0 test must come first, as Duration indexes with slot_.
    const bool due =
        slot_ < 0 || (nameWhole_ && LastAtLeast(group - startGroup_, Duration(programme)));
    if (due) {
        const int next = NextSlot(programme, slot_ < 0 ? kPsSlots - 1 : slot_);
        if (next != slot_) {
            slot_ = next;
            startGroup_ = group;
            nextSegment_ = 0;
            nameWhole_ = false;
        }
    }
    const std::string& name = programme.psNames[static_cast<std::size_t>(slot_)];
    if (name != name_) {
        name_ = name;
        nextSegment_ = 0;
        nameWhole_ = false;
    }
    const Segment segment{slot_, nextSegment_};
    nextSegment_ = (nextSegment_ + 1) % kSegments;
    nameWhole_ = nameWhole_ || nextSegment_ == 0;
    return segment;
}

}  // namespace tarvix::rds
