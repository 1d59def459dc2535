#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "rds/Checkword.h"

namespace tarvix::rds {

inline constexpr int kBlocksPerGroup = 4;
inline constexpr int kBitsPerBlock = 26;
inline constexpr int kBitsPerGroup = kBlocksPerGroup * kBitsPerBlock;  // 104

// One RDS group: four 16-bit information words. The checkwords follow from them.
struct Group {
    std::array<std::uint16_t, kBlocksPerGroup> blocks{};

    int Type() const { return blocks[1] >> 12; }
    // Version B groups repeat the PI in block 3, under the offset C' instead of C.
    bool IsVersionB() const { return (blocks[1] & 0x0800) != 0; }
    // The offset word of each block: A, B, C or C', D.
    Offset OffsetOfBlock(int index) const;

    bool operator==(const Group&) const = default;
};

// The group's 104 bits in the order they go on the air: block 1 to block 4, each its 16
// information bits and then its 10 checkword bits, most significant bit first.
std::bitset<kBitsPerGroup> BitsOf(const Group& group);

// The group as RDS Spy writes it: "6204 0130 966B 594C".
std::string HexLine(const Group& group);

}  // namespace tarvix::rds
