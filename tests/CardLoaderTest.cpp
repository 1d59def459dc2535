// The card object through the real loader and the real virtual card library.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "card/PCICard.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

using test::IsolatedMachine;
using test::ProgramFolder;
using test::TempFolder;
using ::testing::ElementsAre;

// Checks how the card object finds, refuses, calls and releases its library. Loading and refusal
// are tried in a child process: ProgramFolder sets card_probe beside a chosen library, and the
// test reads the probe's output and exit status. The last two tests build a TTarvixCard in the
// test process itself. The machine's journal shows which entry points were reached and with what
// arguments.
const std::filesystem::path kVirtualCard = test::VirtualCard();
const std::filesystem::path kCardWithoutSetRds = test::VirtualCardWithoutSetRds();

class CardLoader : public ::testing::Test {
protected:
    IsolatedMachine machine;
};

TEST_F(CardLoader, FindsTheLibraryInTheProgramsFolderAndCallsItsEntryPoints) {
    ProgramFolder program("card_probe", kVirtualCard);
    const auto result = program.Run({"present", "tune", "100000", "15", "off", "mono", "stereo"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, "present: yes\ndone\n");
    // The probe's "off" reaches the library as a tuning to 86000 at level 0, not as a call of its
    // own.
    EXPECT_THAT(machine.Journal(), ElementsAre("IsTarvix2007", "SetFrequency 100000 15",
                                               "SetFrequency 86000 0", "SetMono", "SetStereo"));
}

TEST_F(CardLoader, NeverLoadsALibraryFromTheWorkingFolder) {
    ProgramFolder program("card_probe", std::nullopt);
    std::filesystem::copy_file(kVirtualCard, program.workingFolder() / "tarvixapi.dll");
    // The search path points at the working folder, so a search by bare name could find the copy
    // there; the box and the empty journal show that it was not used.
    const auto result = program.Run({"present"}, {{"LD_LIBRARY_PATH", "."}});
    EXPECT_EQ(result.output,
              "box: Unable to load TARVIXAPI.DLL. Put this dll to the same folder where the "
              "program is located.\nend: 0\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(machine.Journal().empty());
}

TEST_F(CardLoader, LibraryThatIsNoLibraryCannotBeLoaded) {
    TempFolder junkFolder;
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // ProgramFolder takes it.
    std::ofstream(junkFolder / "tarvixapi.dll") << "MZ not really a library";
    ProgramFolder program("card_probe", junkFolder / "tarvixapi.dll");
    const auto result = program.Run({"present"});
    EXPECT_THAT(result.output, ::testing::StartsWith("box: Unable to load TARVIXAPI.DLL."));
    EXPECT_EQ(result.exitStatus, 0);
}

TEST_F(CardLoader, MissingEntryPointIsAWrongVersionAndNoCallIsMade) {
    ProgramFolder program("card_probe", kCardWithoutSetRds);
    const auto result = program.Run({"present"});
    EXPECT_EQ(result.output, "box: Incorrect version of TARVIXAPI.DLL.\nend: 0\n");
    EXPECT_EQ(result.exitStatus, 0);
    // The probe asked for presence, yet even that call is absent: the missing entry point is
    // noticed before another one is used.
    EXPECT_TRUE(machine.Journal().empty());
}

TEST_F(CardLoader, OnlyTheLowEightBitsOfThePresenceAnswerCount) {
    ProgramFolder program("card_probe", kVirtualCard);
    // 256 is hex 100, whose low byte is 0, hence "no"; 257 leaves 1 and -1 leaves 255, hence
    // "yes".
    for (const auto& [answer, present] :
         std::vector<std::pair<std::string, std::string>>{{"1", "yes"},
                                                          {"0", "no"},
                                                          {"256", "no"},
                                                          {"257", "yes"},
                                                          {"-256", "no"},
                                                          {"-1", "yes"}}) {
        const auto result = program.Run({"present"}, {{"TARVIX_SIM_PRESENT", answer}});
        EXPECT_EQ(result.output, "present: " + present + "\ndone\n") << "answer " << answer;
    }
}

TEST_F(CardLoader, RdsItemsPassAsZeroTerminatedBytesUnchanged) {
    ProgramFolder program("card_probe", kVirtualCard);
    program.Run({"rds", "PS00", "", "rds", "ECC", "\x05", "rds", "PS01", "A\"\\\xE9 "});
    EXPECT_THAT(machine.Journal(), ElementsAre("SetRDS \"PS00\" \"\"", "SetRDS \"ECC\" \"\\x05\"",
                                               "SetRDS \"PS01\" \"A\\x22\\x5C\\xE9 \""));
}

TEST_F(CardLoader, LevelReachesTheCardWidenedWithZeros) {
    TTarvixCard card;
    // The cast keeps the low eight bits: 300 - 256 = 44. The 255 below would arrive as -1 if it
    // were widened with its sign.
    card.Tune(100000, static_cast<std::uint8_t>(300));
    card.Tune(108000, 255);
    EXPECT_THAT(machine.Journal(),
                ElementsAre("SetFrequency 100000 44", "SetFrequency 108000 255"));
}

TEST_F(CardLoader, DestroyingTheCardUnloadsTheLibraryOnce) {
    const auto loaded = [] {
        // RTLD_NOLOAD gives a handle only for a library that is already loaded, but the handle
        // counts as one more use. Without dlclose() the question itself would keep the library in
        // memory and the last check would fail.
        void* handle = dlopen(kVirtualCard.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    };
    ASSERT_FALSE(loaded());
    {
        TTarvixCard card;
        EXPECT_TRUE(loaded());
    }
    EXPECT_FALSE(loaded());
}

}  // namespace
}  // namespace tarvix
