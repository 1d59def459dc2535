/*
 * Checks the functions that turn kilohertz into display text and back, step a displayed frequency
 * within the band from 86000 to 108000 kHz, and build the tray hint.
 */
#include <gtest/gtest.h>

#include "app/logic/FrequencyText.h"

namespace tarvix {
namespace {

TEST(FrequencyText, DropsTheUnitsOfKilohertz) {
    // The last digit is cut off, not rounded: 87459 gives 87.450MHz.
    const std::vector<std::pair<std::uint32_t, std::string>> cases{
        {86000, "86.000MHz"},   {87500, "87.500MHz"},   {99950, "99.950MHz"},
        {100000, "100.000MHz"}, {100005, "100.000MHz"}, {108000, "108.000MHz"},
        {87459, "87.450MHz"}};
    for (const auto& [kHz, text] : cases) EXPECT_EQ(FrequencyText(kHz), text) << kHz;
}

struct Step {
    std::string before;
    std::int32_t step;
    std::uint32_t after;
};

TEST(FrequencyText, StepsWrapAtTheBandEdges) {
    // A result above the band wraps to 86000 and one below it to 108000: 107500 + 1000 = 108500
    // gives 86000. Unreadable text counts as 10000, which is below the band, so ABC gives 108000
    // even with a step of 1000. 87.5MHz does too, as its digits read as 875.
    const std::vector<Step> steps{
        {"100.000MHz", 1000, 101000},  {"107.500MHz", 1000, 86000},  {"108.000MHz", 50, 86000},
        {"108.000MHz", 0, 108000},     {"87.500MHz", -50, 87450},    {"86.000MHz", -50, 108000},
        {"86.000MHz", -1000, 108000},  {"86.500MHz", -1000, 108000}, {"86.000MHz", 0, 86000},
        {"87.5MHz", 0, 108000},        {"ABC", 1000, 108000},        {"", 0, 108000},
        {"100.000", 0, 100000},        {"100000MHz", 0, 100000},     {"100.005MHz", 0, 100005},
        {"99999999999MHz", 0, 108000}, {"-5.000MHz", 0, 86000},      {"1.2.3MHz", 0, 108000}};
    for (const auto& [before, step, after] : steps) {
        EXPECT_EQ(SteppedFrequency(before, step), after) << before << " " << step;
    }
}

TEST(FrequencyText, UnreadableTextsCountAsTenThousandKilohertz) {
    // 4294967296 is one more than 32 unsigned bits can hold.
    for (const char* text : {"ABC", "", "MHz", "12a.000MHz", "4294967296"}) {
        EXPECT_EQ(FrequencyFromText(text), 10000) << text;
    }
    EXPECT_EQ(FrequencyFromText("95.000MHzMHz"), 10000) << "only the first unit is removed";
    EXPECT_EQ(FrequencyFromText(" 95.000MHz"), 95000);
}

TEST(FrequencyText, HintNamesFrequencyModeAndFirstName) {
    EXPECT_EQ(TrayHint("100.000MHz", true, "ABC"), "Freq=100.000MHz Mode=Stereo PS00=ABC");
    EXPECT_EQ(TrayHint("87.500MHz", false, ""), "Freq=87.500MHz Mode=Mono PS00=");
}

}  // namespace
}  // namespace tarvix
