// The colour text: every colour's text reads back to that colour, every standard name in any
// case reads as its colour, and any other text reads as a number or fails with the
// conversion error alone.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/logic/ColourText.h"
#include "app/logic/IntegerText.h"
#include "fuzz/FuzzCheck.h"

namespace {

using tarvix::fuzz::Require;

// Compares without regard to case. The casts to unsigned char matter because std::tolower is
// undefined for most negative values, which bytes above 127 become where char is signed.
bool SameLetters(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto colour = input.ConsumeIntegral<tarvix::TColor>();
    // The range includes both ends, hence the minus one.
    const auto& standard = tarvix::kStandardColours[input.ConsumeIntegralInRange<std::size_t>(
        0, tarvix::kStandardColours.size() - 1)];
    const auto caseFlips = input.ConsumeIntegral<std::uint16_t>();
    // Taken last, since it uses up all the input that the values above left.
    const std::string anyText = input.ConsumeRemainingBytesAsString();

    const std::string text = tarvix::ColorToString(colour);
    if (const auto index = tarvix::StandardColourIndex(colour)) {
        Require(text == tarvix::kStandardColours[*index].name, "a standard colour by its name");
    } else {
        // Room for the dollar sign, eight digits and the closing zero: 255 gives $000000FF.
        char expected[10];
        std::snprintf(expected, sizeof expected, "$%08X", colour);
        Require(text == expected, "any other colour as $ and eight hex digits");
    }
    Require(tarvix::StringToColor(text) == colour, "every colour's text reads back");

    std::string name(standard.name);
    for (std::size_t i = 0; i < name.size() && i < 16; ++i) {
        // Bit i sets the case of character i: a value of 5 raises characters 0 and 2 and lowers
        // the others up to 15. Later ones keep their case.
        if (caseFlips >> i & 1U) {
            name[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
        } else {
            name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
        }
    }
    Require(tarvix::StringToColor(name) == standard.colour, "a name in any case reads");
    // Holds only while no two standard names share a colour, as a colour is written with one name
    // alone.
    Require(tarvix::ColorToString(standard.colour) == standard.name, "the name round-trips");

    try {
        // An exception of another type is not caught below and ends the run as a crash.
        const tarvix::TColor read = tarvix::StringToColor(anyText);
        for (const auto& entry : tarvix::kStandardColours) {
            if (SameLetters(anyText, entry.name)) Require(read == entry.colour, "names win");
        }
        // The text itself need not come back, since names in different case read as one colour;
        // only the colour must.
        Require(tarvix::StringToColor(tarvix::ColorToString(read)) == read, "what reads, writes");
    } catch (const tarvix::ConversionError& error) {
        // Compared as C strings: the message, like every stored text, ends at a zero byte.
        const std::string expected = "'" + anyText + "' is not a valid integer value";
        Require(std::strcmp(error.what(), expected.c_str()) == 0,
                "the conversion error names the text");
    }
    return 0;
}
