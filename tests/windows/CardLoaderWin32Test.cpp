// The card object through the Windows loader and the 32-bit virtual card library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "card/PCICard.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/windows/CardJournal.h"

namespace tarvix {
namespace {

using test::CardJournal;
using test::ProgramFolder;
using test::TempFolder;
using ::testing::ElementsAre;

// The probe's whole output when loading fails: the text of the message box, then the exit code it
// asks for.
constexpr const char* kLibraryMissing =
    "box: Unable to load TARVIXAPI.DLL. Put this dll to the same folder where the program is "
    "located.\nend: 0\n";

const std::filesystem::path kVirtualCard = test::VirtualCard();
const std::filesystem::path kCardWithoutSetRds = test::VirtualCardWithoutSetRds();

class CardLoaderOnWindows : public ::testing::Test {
protected:
    // Built before each test's body, so its settings are in the environment before a probe starts
    // or a card is created.
    CardJournal journal;
};

TEST_F(CardLoaderOnWindows, FindsTheLibraryInTheProgramsFolderByItsBareName) {
    ProgramFolder program("card_probe.exe", kVirtualCard);
    // One run with several commands, each followed by its own arguments. In the journal "off"
    // appears as a tune to 86000 at level 0, and the quotes inside the RT text as \x22.
    const auto result = program.Run({"present", "tune", "100000", "15", "off", "mono", "stereo",
                                     "rds", "PS00", "", "rds", "RT", "ROCK \"N\" ROLL"});
    EXPECT_EQ(result.output, "present: yes\ndone\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_THAT(journal.Lines(),
                ElementsAre("IsTarvix2007", "SetFrequency 100000 15", "SetFrequency 86000 0",
                            "SetMono", "SetStereo", "SetRDS \"PS00\" \"\"",
                            "SetRDS \"RT\" \"ROCK \\x22N\\x22 ROLL\""));
}

TEST_F(CardLoaderOnWindows, NeverLoadsTheLibraryFromTheWorkingFolderOrThePath) {
    ProgramFolder program("card_probe.exe", std::nullopt);
    // A loadable library lies in the working folder, which also leads PATH, while the program's
    // own folder has none. Finding it by either route would change the output.
    std::filesystem::copy_file(kVirtualCard, program.workingFolder() / "tarvixapi.dll");
    const std::string path = program.workingFolder().path().string() + ";" + std::getenv("PATH");
    const auto result = program.Run({"present"}, {{"PATH", path}});
    EXPECT_EQ(result.output, kLibraryMissing);
    EXPECT_EQ(result.exitStatus, 0);
    // The output alone would not show a library that was loaded and called before the message.
    EXPECT_TRUE(journal.Lines().empty());
}

TEST_F(CardLoaderOnWindows, AFileThatIsNoLibraryCannotBeLoaded) {
    TempFolder junkFolder;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the file is used. MZ is how a Windows executable begins, but no valid header follows.
    std::ofstream(junkFolder / "tarvixapi.dll") << "MZ not really a library";
    ProgramFolder program("card_probe.exe", junkFolder / "tarvixapi.dll");
    const auto result = program.Run({"present"});
    EXPECT_EQ(result.output, kLibraryMissing);
    EXPECT_EQ(result.exitStatus, 0);
}

TEST_F(CardLoaderOnWindows, ALibraryWithoutSetRdsIsTheWrongVersionAndIsNeverCalled) {
    ProgramFolder program("card_probe.exe", kCardWithoutSetRds);
    // The tune command follows the failed load; the empty journal below shows that neither command
    // reached the library.
    const auto result = program.Run({"present", "tune", "100000", "15"});
    EXPECT_EQ(result.output, "box: Incorrect version of TARVIXAPI.DLL.\nend: 0\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(journal.Lines().empty());
}

TEST_F(CardLoaderOnWindows, OnlyTheLowEightBitsOfThePresenceAnswerCount) {
    ProgramFolder program("card_probe.exe", kVirtualCard);
    // 256 is 0x100, whose low byte is 0, so the card is absent; 257 is 0x101, with low byte 1, and
    // -1 has low byte 0xFF, so both mean present.
    for (const auto& [answer, present] : std::vector<std::pair<std::string, std::string>>{
             {"1", "yes"}, {"0", "no"}, {"256", "no"}, {"257", "yes"}, {"-1", "yes"}}) {
        // Takes the place of the 1 that the fixture put in the environment.
        const auto result = program.Run({"present"}, {{"TARVIX_SIM_PRESENT", answer}});
        EXPECT_EQ(result.output, "present: " + present + "\ndone\n") << "answer " << answer;
    }
}

TEST_F(CardLoaderOnWindows, DestroyingTheCardUnloadsTheLibraryOnce) {
    // GetModuleHandleA adds no reference, so asking does not itself keep the library loaded.
    const auto loaded = [] { return GetModuleHandleA("tarvixapi.dll") != nullptr; };
    // A library already loaded here would make both checks below meaningless.
    ASSERT_FALSE(loaded());
    {
        TTarvixCard card;
        EXPECT_TRUE(loaded());
    }
    // A load without its matching release would leave the library in the process.
    EXPECT_FALSE(loaded());
}

}  // namespace
}  // namespace tarvix
