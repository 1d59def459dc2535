#pragma once

#include <cstdint>
#include <optional>

namespace tarvix::rds {

// The offset word added to a block's checkword tells the receiver where the block sits in its
// group, so that it can find the group boundaries in an unframed bit stream (IEC 62106).
enum class Offset { A, B, C, CPrime, D };

// The 10-bit checkword of a 16-bit information word: the remainder of word·x^10 divided by
// x^10+x^8+x^7+x^5+x^4+x^3+1, plus the offset word.
std::uint16_t Checkword(std::uint16_t info, Offset offset);

// A 26-bit block as it goes on the air: the information word, then its checkword.
std::uint32_t Block(std::uint16_t info, Offset offset);

// The offset that makes a received 26-bit block valid, or nothing when none does.
std::optional<Offset> OffsetOf(std::uint32_t block);

}  // namespace tarvix::rds
