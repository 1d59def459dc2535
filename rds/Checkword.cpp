/*
 * Computes checkwords by polynomial division and recognises a block's offset by trying each in
 * turn.
 */
#include "rds/Checkword.h"

#include <array>

namespace tarvix::rds {
namespace {

constexpr std::uint32_t kGenerator = 0x5B9;
constexpr std::array<Offset, 5> kOffsets{Offset::A, Offset::B, Offset::C, Offset::CPrime,
                                         Offset::D};

std::uint16_t OffsetWord(Offset offset) {
    switch (offset) {
        case Offset::A:
            return 0x0FC;
        case Offset::B:
            return 0x198;
        case Offset::C:
            return 0x168;
        case Offset::CPrime:
            return 0x350;
        case Offset::D:
            return 0x1B4;
    }
    return 0;
}

}  // namespace

std::uint16_t Checkword(std::uint16_t info, Offset offset) {
    // The shift makes room for ten check bits. The loop clears bits 25 down to 10, which leaves a
    // remainder below 0x400. For info 1 that is 0x400 ^ 0x5B9 = 0x1B9, and with offset A the
    // checkword is 0x145.
    std::uint32_t remainder = std::uint32_t{info} << 10;
    for (int bit = 25; bit >= 10; --bit) {
        if (remainder & (1u << bit)) remainder ^= kGenerator << (bit - 10);
    }
    return static_cast<std::uint16_t>(remainder ^ OffsetWord(offset));
}

std::uint32_t Block(std::uint16_t info, Offset offset) {
    return (std::uint32_t{info} << 10) | Checkword(info, offset);
}

std::optional<Offset> OffsetOf(std::uint32_t block) {
    const auto info = static_cast<std::uint16_t>((block >> 10) & 0xFFFF);
    const std::uint32_t check = block & 0x3FF;
    // The offset words all differ, so at most one offset can match.
    for (const Offset offset : kOffsets) {
        if (Checkword(info, offset) == check) return offset;
    }
    return std::nullopt;
}

}  // namespace tarvix::rds
