/*
 * Lays a group out as bits for the air and as hex text; checkwords are worked out on the way, not
 * stored.
 */
#include "rds/Group.h"

#include <cstdio>

namespace tarvix::rds {

Offset Group::OffsetOfBlock(int index) const {
    switch (index) {
        case 0:
            return Offset::A;
        case 1:
            return Offset::B;
        case 2:
            // The version bit is in block 2, so blocks[1] must be filled before this is asked.
            return IsVersionB() ? Offset::CPrime : Offset::C;
        default:
            return Offset::D;
    }
}

std::bitset<kBitsPerGroup> BitsOf(const Group& group) {
    std::bitset<kBitsPerGroup> bits;
    std::size_t position = 0;  // counted from the first bit on the air
    for (int index = 0; index < kBlocksPerGroup; ++index) {
        const std::uint32_t block =
            Block(group.blocks[static_cast<std::size_t>(index)], group.OffsetOfBlock(index));
        for (int bit = kBitsPerBlock - 1; bit >= 0; --bit) {
            // Bit 0 of the set is the first on the air, so printing the bitset would show the
            // group backwards.
            bits[position++] = ((block >> bit) & 1u) != 0;
        }
    }
    return bits;
}

std::string HexLine(const Group& group) {
    // Sixteen digits, three blanks and the closing null fill it exactly.
    char line[20];
    std::snprintf(line, sizeof line, "%04X %04X %04X %04X", unsigned{group.blocks[0]},
                  unsigned{group.blocks[1]}, unsigned{group.blocks[2]}, unsigned{group.blocks[3]});
    return line;
}

}  // namespace tarvix::rds
