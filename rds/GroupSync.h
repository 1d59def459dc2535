#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "rds/Group.h"

namespace tarvix::rds {

// Finds the groups in a bit stream as a receiver does: by the offset words, with no framing
// given. It locks on a block that checks with offset A, then expects B, C or C', D in turn;
// a block that does not check drops the lock, and the search starts again.
class GroupSync {
public:
    // Takes the next bit off the air; gives the group that it completes, if any.
    std::optional<Group> Push(bool bit);

private:
    void TryLock();  // on the latest 26 bits, when they form a block A

    std::uint32_t shift_ = 0;  // the latest 26 bits
    int bitsSeen_ = 0;         // up to 26, while searching
    bool locked_ = false;
    int bitsInBlock_ = 0;
    int nextBlock_ = 0;
    Group group_;
};

}  // namespace tarvix::rds
