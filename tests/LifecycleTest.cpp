// The program's start, its start-up sequence and its close, on the real window and card.
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/Program.h"
#include "card/CardFailure.h"
#include "tests/support/PanelFixture.h"

namespace tarvix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

bool VirtualCardLoaded() {
    return test::LibraryLoaded(test::BinaryFolder() / "tarvixapi.dll");
}

// The program entry with these boxes. Should its message loop start, the loop ends once the
// events queued before it have run, instead of waiting for an operator to close the window.
int RunProgramUntilIdle(ErrorBoxes& boxes, const std::function<void()>& inTheLoop = {}) {
    QObject queued;
    if (inTheLoop) QTimer::singleShot(0, &queued, inTheLoop);
    QTimer::singleShot(0, &queued, [] { QCoreApplication::exit(0); });
    return RunProgram(boxes);
}

class Lifecycle : public test::PanelFixture {};

TEST_F(Lifecycle, CardThatDoesNotAnswerEndsTheProgramAfterOnlyThePresenceTest) {
    for (const char* answer : {"0", "256"}) {
        test::ScopedEnv present("TARVIX_SIM_PRESENT", answer);
        machine.ClearJournal();
        boxes.fatal.clear();
        EXPECT_EQ(RunProgramUntilIdle(boxes), 0) << "answer " << answer;
        EXPECT_THAT(boxes.fatal, ElementsAre("TARVIX2007+ card not found!"));
        EXPECT_THAT(machine.Journal(), ElementsAre("IsTarvix2007"));
        EXPECT_FALSE(VirtualCardLoaded()) << "the library must be unloaded";
        EXPECT_FALSE(machine.AnythingStored()) << "nothing may be stored";
    }
}

// The box comes first and the library goes after it, not the other way round.
TEST_F(Lifecycle, NoCardBoxIsUpWhileTheLibraryIsStillLoaded) {
    class LibraryWatchingBoxes final : public ErrorBoxes {
    public:
        void Show(const std::string& text) override {
            shown.push_back(text + (VirtualCardLoaded() ? ", library loaded" : ", library gone"));
        }
        void ShowApplicationError(const QString& text) override {
            ADD_FAILURE() << text.toStdString();
        }
        std::vector<std::string> shown;
    } watching;
    test::ScopedEnv present("TARVIX_SIM_PRESENT", "0");
    EXPECT_EQ(RunProgramUntilIdle(watching), 0);
    EXPECT_THAT(watching.shown, ElementsAre("TARVIX2007+ card not found!, library loaded"));
    EXPECT_FALSE(VirtualCardLoaded());
}

// A failure that makes the program useless, raised in a handler while the program runs, is
// not an ordinary error of that handler: it ends the message loop and is shown by the program
// entry, in the fatal box, and never as "Unexpected error".
TEST_F(Lifecycle, CardFailureInAHandlerEndsTheProgramWithItsOwnBox) {
    const int status = RunProgramUntilIdle(boxes, [] {
        RunGuarded([] { throw CardFailure("Incorrect version of TARVIXAPI.DLL."); });
    });
    EXPECT_EQ(status, 0);
    EXPECT_THAT(boxes.fatal, ElementsAre("Incorrect version of TARVIXAPI.DLL."));
    EXPECT_THAT(boxes.application, IsEmpty());
    EXPECT_FALSE(VirtualCardLoaded()) << "the window and its card go with the program";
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
