/*
 * Shifts bits through a 26-bit window, testing every position until a block A locks it, then only
 * every 26th bit.
 */
#include "rds/GroupSync.h"

namespace tarvix::rds {
namespace {

std::uint16_t Info(std::uint32_t block) {
    return static_cast<std::uint16_t>((block >> 10) & 0xFFFF);
}

}  // namespace

void GroupSync::TryLock() {
    if (OffsetOf(shift_) != Offset::A) return;
    locked_ = true;
    group_.blocks[0] = Info(shift_);
    nextBlock_ = 1;
    bitsInBlock_ = 0;
}

std::optional<Group> GroupSync::Push(bool bit) {
    shift_ = ((shift_ << 1) | (bit ? 1u : 0u)) & ((1u << kBitsPerBlock) - 1);
    if (!locked_) {
        if (bitsSeen_ < kBitsPerBlock) ++bitsSeen_;
        // Until 26 bits have arrived, the window still holds zeros that were never received.
        if (bitsSeen_ == kBitsPerBlock) TryLock();
        return std::nullopt;
    }
    if (++bitsInBlock_ < kBitsPerBlock) return std::nullopt;
    bitsInBlock_ = 0;
    // For block 3 this reads the version bit of block 2, stored one block earlier.
    if (OffsetOf(shift_) != group_.OffsetOfBlock(nextBlock_)) {
        locked_ = false;
        TryLock();  // the block that broke the group may begin the next one
        // Without a new lock the very next bit is tested again, as bitsSeen_ stays at 26.
        return std::nullopt;
    }
    group_.blocks[static_cast<std::size_t>(nextBlock_)] = Info(shift_);
    nextBlock_ = (nextBlock_ + 1) % kBlocksPerGroup;
    if (nextBlock_ != 0) return std::nullopt;
    return group_;
}

}  // namespace tarvix::rds
