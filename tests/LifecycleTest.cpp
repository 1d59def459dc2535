// The program's start, its start-up sequence and its close, on the real window and card.
#include <gmock/gmock.h>

#include "tests/support/PanelFixture.h"

namespace tarvix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

bool VirtualCardLoaded() {
    return test::LibraryLoaded(test::BinaryFolder() / "tarvixapi.dll");
}

class Lifecycle : public test::PanelFixture {};

TEST_F(Lifecycle, CardThatDoesNotAnswerEndsTheProgramAfterOnlyThePresenceTest) {
    for (const char* answer : {"0", "256"}) {
        test::ScopedEnv present("TARVIX_SIM_PRESENT", answer);
        machine.ClearJournal();
        boxes.fatal.clear();
        try {
            Create();
            FAIL() << "the window was created without a card, answer " << answer;
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, 0);
        }
        EXPECT_THAT(boxes.fatal, ElementsAre("TARVIX2007+ card not found!"));
        EXPECT_THAT(machine.Journal(), ElementsAre("IsTarvix2007"));
        EXPECT_FALSE(VirtualCardLoaded()) << "the library must be unloaded";
        EXPECT_FALSE(machine.AnythingStored()) << "nothing may be stored";
    }
}

TEST_F(Lifecycle, CreatingTheWindowOnlyTestsForTheCard) {
    Create();
    EXPECT_THAT(machine.Journal(), ElementsAre("IsTarvix2007"));
    EXPECT_FALSE(window->StartupDone());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarvix 2007+ v2 RDS"));
}

TEST_F(Lifecycle, FirstStartWithAnEmptyStoreEndsWithoutAnError) {
    Start();
    EXPECT_THAT(boxes.application, IsEmpty());
    EXPECT_THAT(boxes.fatal, IsEmpty());
}

TEST_F(Lifecycle, StartupSequenceRunsOnlyAtTheFirstActivation) {
    Start();
    const auto journal = machine.Journal();
    window->hide();
    ProcessEvents(20);
    window->show();
    window->activateWindow();
    ProcessEvents(50);
    EXPECT_EQ(machine.Journal(), journal);
}

TEST_F(Lifecycle, ClosingUnloadsTheLibrary) {
    Start();
    ASSERT_TRUE(VirtualCardLoaded());
    Close();
    EXPECT_FALSE(VirtualCardLoaded());
}

}  // namespace
}  // namespace tarvix
