#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvix {

// A colour as the toolkit numbers it: 0x00BBGGRR, red in the lowest byte.
using TColor = std::uint32_t;

struct NamedColour {
    std::string_view name;
    TColor colour;
};

// The 16 standard colours, in the order a colour picker lists them.
inline constexpr std::array<NamedColour, 16> kStandardColours{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
}};

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;

// The colour's stored text: its name when it is a standard colour, else "$" and eight
// upper-case hexadecimal digits.
std::string ColorToString(TColor colour);

// A stored colour text read back: a standard colour's name (case ignored), else an integer,
// decimal or hexadecimal after a leading "$". Raises ConversionError
// "'<text>' is not a valid integer value" for anything else.
TColor StringToColor(const std::string& text);

// The picker entry showing `colour`, if it is one of the standard colours.
std::optional<std::size_t> StandardColourIndex(TColor colour);

}  // namespace tarvix
