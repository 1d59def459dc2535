// On 32-bit Windows the card library's entry points follow the Windows API convention:
// arguments pushed from the last to the first, removed by the callee. A mismatch between the
// card object and the library shifts the stack pointer by 8 bytes at every call of
// SetFrequency or SetRDS.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/DynamicLibrary.h"
#include "tests/support/TestEnvironment.h"
#include "tests/windows/CardJournal.h"
#include "tests/windows/StackDrift.h"

namespace tarvix {
namespace {

using test::CardJournal;
using test::StackDriftOfTwoArgumentCall;

class StackDiscipline : public ::testing::Test {
protected:
    CardJournal journal;
};

TEST_F(StackDiscipline, TheLibrarysEntryPointsRemoveTheirOwnArguments) {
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

}  // namespace
}  // namespace tarvix
