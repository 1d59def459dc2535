/*
 * Converts colour numbers to their stored text and back. Both directions consult kStandardColours
 * first, so a standard colour is stored by name, and any other as "$" with eight digits that
 * StringToColor reads back to the same number.
 */
#include "app/logic/ColourText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/logic/IntegerText.h"

namespace tarvix {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<TColor> ParseHexadecimal(std::string_view digits) {
    // Eight digits fill the 32 bits of a TColor; a ninth would push the first one out. An empty
    // text, from a lone "$", is refused too.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    TColor value = 0;
    for (const char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        if (digit < 0) return std::nullopt;
        // Each digit moves the earlier ones up four bits: "80" gives 8, then 0x80.
        value = value << 4 | static_cast<TColor>(digit);
    }
    return value;
}

}  // namespace

std::string ColorToString(TColor colour) {
    if (const auto index = StandardColourIndex(colour)) {
        return std::string(kStandardColours[*index].name);
    }
    // Room for "$", eight digits and the terminating zero.
    char text[10];
    std::snprintf(text, sizeof text, "$%08X", colour);
    return text;
}

TColor StringToColor(const std::string& text) {
    for (const auto& [name, colour] : kStandardColours) {
        if (SameLetters(text, name)) return colour;
    }
    if (!text.empty() && text.front() == '$') {
        if (const auto value = ParseHexadecimal(std::string_view(text).substr(1))) return *value;
        throw ConversionError("'" + text + "' is not a valid integer value");
    }
    return static_cast<TColor>(StrToInt(text));
}

std::optional<std::size_t> StandardColourIndex(TColor colour) {
    // The whole number is compared, top byte included: 0x010000FF is not clRed and is stored as
    // "$010000FF".
    const auto found =
        std::find_if(kStandardColours.begin(), kStandardColours.end(),
                     [&](const NamedColour& entry) { return entry.colour == colour; });
    if (found == kStandardColours.end()) return std::nullopt;
    return static_cast<std::size_t>(found - kStandardColours.begin());
}

}  // namespace tarvix
