// Every argument the card object passes reaches the library in its place, call after call:
// a calling convention that differs between the two would scramble them or the stack.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card/PCICard.h"
#include "tests/support/TestEnvironment.h"
#include "tests/windows/CardJournal.h"

namespace tarvix {
namespace {

using test::CardJournal;

class CallingConvention : public ::testing::Test {
protected:
    CardJournal journal;
};

TEST_F(CallingConvention, ManyCallsThroughTheCardKeepEveryArgumentInPlace) {
    std::vector<std::string> expected;
    {
        TTarvixCard card;
        for (std::uint32_t i = 0; i < 300; ++i) {
            const std::uint32_t frequency = 86000 + i * 50;
            const auto level = static_cast<std::uint8_t>(i % 16);
            const std::string text = "T" + std::to_string(i);
            card.Tune(frequency, level);
            card.PutRdsItem("PS" + std::to_string(i % 17), text);
            card.SelectStereo();
            expected.push_back("SetFrequency " + std::to_string(frequency) + " " +
                               std::to_string(level));
            expected.push_back("SetRDS \"PS" + std::to_string(i % 17) + "\" \"" + text + "\"");
            expected.push_back("SetStereo");
        }
        card.SwitchOff();
        expected.push_back("SetFrequency 86000 0");
    }
    EXPECT_EQ(journal.Lines(), expected);
}

}  // namespace
}  // namespace tarvix
