// The card library's entry points follow the Windows API convention: arguments pushed from
// the last to the first, removed by the callee. A mismatch between the card object and the
// library shifts the stack pointer by 8 bytes at every call of SetFrequency or SetRDS.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardJournal.h"
#include "DynamicLibrary.h"
#include "PCICard.h"
#include "StackDrift.h"
#include "TestEnvironment.h"

namespace tarvix {
namespace {

using test::CardJournal;
using test::StackDriftOfTwoArgumentCall;

class CallingConvention : public ::testing::Test {
protected:
    CardJournal journal;
};

TEST_F(CallingConvention, TheLibrarysEntryPointsRemoveTheirOwnArguments) {
    const std::optional<DynamicLibrary> library = DynamicLibrary::Load("tarvixapi.dll");
    ASSERT_TRUE(library);
    const auto setFrequency = reinterpret_cast<const void*>(library->Find("SetFrequency"));
    const auto setRds = reinterpret_cast<const void*>(library->Find("SetRDS"));
    ASSERT_TRUE(setFrequency);
    ASSERT_TRUE(setRds);

    EXPECT_EQ(StackDriftOfTwoArgumentCall(setFrequency, 100000, 15), 0);
    const char* name = "PS00";
    const char* value = "ROCK";
    EXPECT_EQ(StackDriftOfTwoArgumentCall(setRds, reinterpret_cast<std::uintptr_t>(name),
                                          reinterpret_cast<std::uintptr_t>(value)),
              0);
    // The first argument is the one pushed last.
    EXPECT_THAT(journal.Lines(),
                ::testing::ElementsAre("SetFrequency 100000 15", "SetRDS \"PS00\" \"ROCK\""));
}

TEST_F(CallingConvention, ManyCallsThroughTheCardKeepEveryArgumentInPlace) {
    struct NoBox final : FatalErrorBox {
        void Show(const std::string& text) override { FAIL() << text; }
    } box;
    std::vector<std::string> expected;
    {
        TTarvixCard card(box);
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
