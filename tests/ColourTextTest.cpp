/*
 * Checks how colours turn into text and back, how the standard colour table is ordered, and which
 * colour each column of a gradient gets. Colour values keep red in the lowest byte and blue in the
 * third, so 0x0000FF is red. The table supplies both the names written out and the ones read back,
 * so its order and values are tested together with the conversion.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/logic/ColourText.h"
#include "app/logic/Gradient.h"
#include "app/logic/IntegerText.h"

namespace tarvix {
namespace {

using ::testing::ThrowsMessage;

TEST(ColourText, ReadsNamesNumbersAndHexadecimal) {
    // Names match in either case, "$" introduces hexadecimal and bare digits are decimal: 16777215
    // is 0xFFFFFF.
    const std::vector<std::pair<std::string, TColor>> cases{
        {"clRed", 0x0000FF},    {"CLBLUE", 0xFF0000},
        {"clgray", 0x808080},   {"$000000FF", 0x0000FF},
        {"255", 0x0000FF},      {"$00123456", 0x123456},
        {"$ff", 0xFF},          {"0", 0},
        {"16777215", 0xFFFFFF}, {"clWhite", 0xFFFFFF},
        {"clFuchsia", 0xFF00FF}};
    for (const auto& [text, colour] : cases) EXPECT_EQ(StringToColor(text), colour) << text;
}

TEST(ColourText, AnythingElseIsAConversionError) {
    // "$123456789" fails for having nine digits, one more than 32 bits can hold.
    for (const std::string& text :
         std::vector<std::string>{"Red", "", "$", "$12345678Z", "$123456789", "cl Red", "12px"}) {
        EXPECT_THAT([&] { StringToColor(text); },
                    ThrowsMessage<ConversionError>("'" + text + "' is not a valid integer value"))
            << text;
    }
}

TEST(ColourText, WritesNamesForStandardColoursAndNumbersOtherwise) {
    for (const auto& [name, colour] : kStandardColours) {
        EXPECT_EQ(ColorToString(colour), name);
        EXPECT_EQ(StringToColor(std::string(name)), colour);
    }
    EXPECT_EQ(ColorToString(0x123456), "$00123456");
    EXPECT_EQ(StringToColor(ColorToString(0x123456)), 0x123456u);
}

TEST(ColourText, PickerOrderIsDownTheLeftHalfThenTheRight) {
    EXPECT_EQ(kStandardColours[0].name, "clBlack");
    EXPECT_EQ(kStandardColours[7].name, "clGray");
    EXPECT_EQ(kStandardColours[8].name, "clSilver");
    EXPECT_EQ(kStandardColours[15].name, "clWhite");
    EXPECT_EQ(StandardColourIndex(0x0000FF), 9u);
    EXPECT_FALSE(StandardColourIndex(0x123456));
}

TEST(Gradient, StartColourAtBothEdgesEndColourAtTheCentre) {
    const std::vector<std::pair<TColor, TColor>> pairs{
        {clRed, clBlack}, {clBlue, clWhite}, {0x123456, 0xFEDCBA}, {clLime, clLime}};
    for (const auto& [start, end] : pairs) {
        // With 385 columns the last is 384 and the centre 192, so both ramps are exactly 192 steps
        // long.
        EXPECT_EQ(GradientColumnColour(0, 385, start, end), start);
        EXPECT_EQ(GradientColumnColour(384, 385, start, end), start);
        EXPECT_EQ(GradientColumnColour(192, 385, start, end), end);
        EXPECT_EQ(GradientColumnColour(96, 385, start, end),
                  GradientColumnColour(288, 385, start, end))
            << "mirrored about the centre";
    }
}

TEST(Gradient, ChannelsChangeLinearly) {
    // Red 200 → 0 over 192 columns: 100 half-way, at column 96.
    EXPECT_EQ(GradientColumnColour(96, 385, 0x0000C8, clBlack), 0x000064u);
    // 0xC0 is 192, so each channel rises by one per column: 48, or 0x30, at column 48.
    EXPECT_EQ(GradientColumnColour(48, 385, 0x000000, 0xC0C0C0), 0x303030u);
    TColor previous = GradientColumnColour(0, 385, clRed, clBlue);
    for (int x = 1; x <= 192; ++x) {
        const TColor colour = GradientColumnColour(x, 385, clRed, clBlue);
        EXPECT_LE(colour & 0xFF, previous & 0xFF) << "red falls towards the centre, column " << x;
        EXPECT_GE(colour >> 16, previous >> 16) << "blue rises towards the centre, column " << x;
        previous = colour;
    }
}

}  // namespace
}  // namespace tarvix
