// The whole program started as a process from its own folder: the fatal start-up paths end
// it with status 0 before any window is shown, and nothing is stored; an unattended run
// reports its boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "settings/Settings.h"
#include "tests/support/HiveLock.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

using test::IsolatedMachine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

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

// The real program, unattended: its boxes close by themselves, so what they said must reach
// standard error, and the exit status must tell that there was one.
TEST_F(ProgramStart, UnattendedRunWritesEveryBoxToStandardErrorAndFailsWhenItShowedOne) {
    const struct {
        const char* label;
        std::optional<std::filesystem::path> library;
        const char* cardPresent;
        const char* storedColour;
        std::string box;  // empty: none is shown
    } cases[] = {
        {"clean start", test::VirtualCard(), "1", "clRed", ""},
        {"stored colour that is no colour", test::VirtualCard(), "1", "Red",
         "Tarvix 2007/RDS: 'Red' is not a valid integer value.\n"},
        {"no card", test::VirtualCard(), "0", "clRed", "Error: TARVIX2007+ card not found!\n"},
        {"no library", std::nullopt, "1", "clRed",
         "Error: Unable to load TARVIXAPI.DLL. Put this dll to the same folder where the "
         "program is located.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteSetting("Color", kSettingsSection, c.storedColour);
        const auto result = test::ProgramFolder("tarvix-panel", c.library)
                                .Run({}, {{"QT_QPA_PLATFORM", "offscreen"},
                                          {"TARVIX_EXIT_AFTER_STARTUP", "1"},
                                          {"TARVIX_SIM_PRESENT", c.cardPresent}});
        if (c.box.empty()) {
            EXPECT_EQ(result.exitStatus, 0);
            EXPECT_THAT(result.errors, Not(HasSubstr("Error: ")));
            EXPECT_THAT(result.errors, Not(HasSubstr("Tarvix 2007/RDS: ")));
        } else {
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_THAT(result.errors, HasSubstr(c.box));
        }
    }
}

// The hive locked by another program while the panel starts: the start-up sequence ends at
// its first read, with a box that says why, and neither the card nor the hive gets a value
// that was never read.
TEST_F(ProgramStart, HiveInUseByAnotherProgramIsReportedAndNothingIsRestoredFromDefaults) {
    WriteSetting("Power", kSettingsSection, "7");
    WriteSetting("PowerOn", kSettingsSection, "No");
    WriteSetting("Stereo", kSettingsSection, "Yes");
    WriteSetting("Rds", kSettingsSection, "Yes");
    const std::string stored = machine.StoredState();
    test::ProcessResult result;
    {
        test::HiveLock lock(machine.hive());
        result =
            test::ProgramFolder("tarvix-panel", test::VirtualCard())
                .Run({}, {{"QT_QPA_PLATFORM", "offscreen"}, {"TARVIX_EXIT_AFTER_STARTUP", "1"}});
    }
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.errors,
                HasSubstr("Tarvix 2007/RDS: The settings hive '" + machine.hive().string() +
                          "' is in use by another program"));
    EXPECT_THAT(machine.Journal(), ElementsAre("IsTarvix2007"));
    EXPECT_EQ(machine.StoredState(), stored);
}

// An unattended run ends after all that its start queued: with the playout link on, the
// panel's own values of the link's items reach the card before the end.
TEST_F(ProgramStart, AnUnattendedRunEndsAfterThePlayoutLinksStart) {
    WriteSetting("PlayoutLink", kSettingsSection, "Yes");
    const auto result =
        test::ProgramFolder("tarvix-panel", test::VirtualCard())
            .Run({}, {{"QT_QPA_PLATFORM", "offscreen"},
                      {"TARVIX_EXIT_AFTER_STARTUP", "1"},
                      {"TARVIX_PLAYOUT_LOG", (machine.folder() / "playout.log").string()}});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    const std::vector<std::string> journal = machine.Journal();
    ASSERT_GE(journal.size(), 5u);
    EXPECT_THAT(std::vector<std::string>(journal.end() - 5, journal.end()),
                ElementsAre(HasSubstr("SetRDS \"RT\""), "SetRDS \"TA\" \"1\"",
                            "SetRDS \"TP\" \"1\"", "SetRDS \"PTY\" \"01\"", "SetRDS \"MS\" \"1\""));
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
