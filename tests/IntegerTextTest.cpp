/*
 * Checks that StrToInt reads decimal texts of signed 32-bit integers and answers other texts with
 * a ConversionError that quotes them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/logic/IntegerText.h"

namespace tarvix {
namespace {

TEST(IntegerText, DecimalIntegersOfThirtyTwoBits) {
    // Leading spaces, a plus sign and leading zeros are accepted, and both ends of the range are
    // included.
    const std::vector<std::pair<std::string, std::int32_t>> good{{"0", 0},
                                                                 {"15", 15},
                                                                 {"-1", -1},
                                                                 {"+7", 7},
                                                                 {"  42", 42},
                                                                 {"007", 7},
                                                                 {"2147483647", 2147483647},
                                                                 {"-2147483648", -2147483647 - 1}};
    for (const auto& [text, value] : good) EXPECT_EQ(StrToInt(text), value) << text;
}

TEST(IntegerText, AnythingElseRaisesTheConversionError) {
    // A trailing space is refused although leading ones are accepted, and 2147483648 and
    // -2147483649 each lie one step outside the range. The text of 10000 nines must come back
    // whole in the message.
    for (const std::string& text :
         std::vector<std::string>{"", "x", "1.5", "15 ", "2147483648", "-2147483649", "-", "$10",
                                  "0x10", "1e3", std::string(10000, '9')}) {
        EXPECT_THAT([&] { StrToInt(text); }, ::testing::ThrowsMessage<ConversionError>(
                                                 "'" + text + "' is not a valid integer value"));
    }
}

}  // namespace
}  // namespace tarvix
