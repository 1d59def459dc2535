// The whole program started as a process from its own folder: the fatal start-up paths end
// it with status 0 before any window is shown, and nothing is stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProgramFolder.h"
#include "TestEnvironment.h"

namespace tarvix {
namespace {

using test::IsolatedMachine;
using ::testing::ElementsAre;

class ProgramStart : public ::testing::Test {
protected:
    test::ProcessResult RunPanel(const std::optional<std::filesystem::path>& library,
                                 std::vector<std::pair<std::string, std::string>> env = {}) {
        env.emplace_back("QT_QPA_PLATFORM", "offscreen");
        return test::ProgramFolder("panel_probe", library).Run({}, env);
    }

    IsolatedMachine machine;
};

TEST_F(ProgramStart, WithoutTheLibrary) {
    const auto result = RunPanel(std::nullopt);
    EXPECT_EQ(
        result.output,
        "box: Unable to load TARVIXAPI.DLL. Put this dll to the same folder where the program "
        "is located.\nexit: 0\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_FALSE(machine.AnythingStored());
}

TEST_F(ProgramStart, WithALibraryMissingAnEntryPoint) {
    const auto result = RunPanel(test::VirtualCardWithoutSetRds());
    EXPECT_EQ(result.output, "box: Incorrect version of TARVIXAPI.DLL.\nexit: 0\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(machine.Journal().empty());
    EXPECT_FALSE(machine.AnythingStored());
}

TEST_F(ProgramStart, WithoutACard) {
    const auto result = RunPanel(test::VirtualCard(), {{"TARVIX_SIM_PRESENT", "0"}});
    EXPECT_EQ(result.output, "box: TARVIX2007+ card not found!\nexit: 0\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_THAT(machine.Journal(), ElementsAre("IsTarvix2007"));
    EXPECT_FALSE(machine.AnythingStored());
}

TEST_F(ProgramStart, RunsItsStartupSequenceAndEndsWhenAskedTo) {
    const auto result = RunPanel(test::VirtualCard(), {{"TARVIX_EXIT_AFTER_STARTUP", "1"}});
    EXPECT_EQ(result.output, "exit: 0\n");
    EXPECT_EQ(result.exitStatus, 0);
    ASSERT_FALSE(machine.Journal().empty());
    EXPECT_EQ(machine.Journal().front(), "IsTarvix2007");
}

}  // namespace
}  // namespace tarvix
