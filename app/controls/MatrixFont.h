#pragma once

#include <array>
#include <cstdint>

namespace tarvix {

// A character of the dot-matrix display: 7 rows of 5 dots, the leftmost dot in bit 4.
// Letters come out as capitals; characters without a glyph are blank.
std::array<std::uint8_t, 7> MatrixGlyph(char c);

}  // namespace tarvix
