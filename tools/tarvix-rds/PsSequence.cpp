/*
 * Records one turn of the PS rotation as the encoder moves from slot to slot, and merges equal
 * neighbours when the names are asked for.
 */
#include "tools/tarvix-rds/PsSequence.h"

namespace tarvix::tool {

void PsSequence::Watch(const rds::AirStream& air, const rds::Programme& programme,
                       std::uint64_t slot) {
    const int current = air.encoder().PsSlot();
    if (complete_ || current == slot_ || current < 0) return;
    // An entry's length is known only once the next one begins: shown from slot 5 to slot 35, it
    // gets 30 groups.
    if (!turn_.empty()) turn_.back().groups = slot - since_;
    if (current == firstSlot_) {
        complete_ = true;
        return;
    }
    if (firstSlot_ < 0) firstSlot_ = current;
    turn_.push_back({programme.psNames[static_cast<std::size_t>(current)], 0});
    slot_ = current;
    since_ = slot;
}

std::vector<PsShown> PsSequence::Names() const {
    std::vector<PsShown> names;
    for (const PsShown& shown : turn_) {
        if (!names.empty() && names.back().name == shown.name) {
            names.back().groups += shown.groups;
        } else {
            names.push_back(shown);
        }
    }
    // The turn repeats: a last name that reads as the first is its continuation.
    if (names.size() > 1 && names.back().name == names.front().name) {
        // For example, A 10, B 20, A 5 becomes A 15, B 20.
        names.front().groups += names.back().groups;
        names.pop_back();
    }
    if (names.size() == 1) names.front().groups = 0;
    return names;
}

}  // namespace tarvix::tool
