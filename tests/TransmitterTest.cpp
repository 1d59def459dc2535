// Tuning, the transmitter switches and the output power on the real window and card.
#include <gmock/gmock.h>

#include <QTest>

#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrMatrix.h"
#include "app/controls/TVrMediaButton.h"
#include "app/controls/TVrTrackBar.h"
#include "app/controls/TVrTrayIcon.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PanelSteps.h"

namespace tarvix {
namespace {

using test::Store;
using test::Stored;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the main window with clicks, keys and stored settings, and compares the calls recorded in
// machine.Journal() with exact, ordered lists. Settings that a start should restore go in through
// Store() before Start(). After that, an action is checked by the calls it sends, the values it
// stores and what the controls show. ElementsAre covers the whole journal, so an extra or repeated
// call fails a test, and the journal keeps growing until ClearJournal() is called. Tuning appears
// as SetFrequency with kilohertz and level, switching off as SetFrequency 86000 0.
class Transmitter : public test::PanelFixture {
protected:
    // Starts the window and forgets the calls the start made.
    TfoMain& StartQuietly() {
        Start();
        machine.ClearJournal();
        return *window;
    }
    // Given no position, QTest clicks the centre of the control.
    static void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    std::string Display() const { return window->VrMatrix1->Text().toStdString(); }
};

// With nothing stored, the window shows and stores 100.000MHz and level 2, but the card gets only
// the switch-off call. PowerOn stays absent, because starting up does not write it.
TEST_F(Transmitter, FirstStartSwitchesOffAndSendsNothingOnAir) {
    Start();
    EXPECT_THAT(machine.Journal(), ElementsAre("IsTarvix2007", "SetFrequency 86000 0", "SetMono",
                                               "SetRDS \"PWR\" \"0\""));
    EXPECT_EQ(Display(), "100.000MHz");
    EXPECT_EQ(Stored("Freq"), "100.000MHz");
    EXPECT_EQ(Stored("Power"), "2");
    EXPECT_EQ(Stored("PowerOn"), "<absent>");
    EXPECT_EQ(window->VrTrackBar1->Position(), 2);
    EXPECT_FALSE(window->VrCheckLed2->Checked());
    EXPECT_EQ(window->VrTrayIcon2->Hint().toStdString(), "Freq=100.000MHz Mode=Mono PS00=PC RADIO");
    EXPECT_THAT(boxes.application, IsEmpty());
}

TEST_F(Transmitter, StartWithPowerOnRestoresAndSendsEverything) {
    Store("PowerOn", "Yes");
    Store("Freq", "95.000MHz");
    Store("Power", "5");
    Store("Stereo", "Yes");
    Store("Rds", "Yes");
    Store("ShutDownAtExit", "Yes");
    Start();
    // Restoring repeats calls: the stereo and RDS switches each send twice when stored as Yes, but
    // once in a start that leaves them off. The order is part of the check, with tuning first,
    // then stereo, then RDS.
    EXPECT_THAT(machine.Journal(),
                ElementsAre("IsTarvix2007", "SetFrequency 95000 5", "SetFrequency 95000 5",
                            "SetFrequency 95000 5", "SetStereo", "SetStereo",
                            "SetRDS \"PWR\" \"1\"", "SetRDS \"PWR\" \"1\""));
    EXPECT_TRUE(window->VrCheckLed2->Checked());
    EXPECT_TRUE(window->VrCheckLed1->Checked());
    EXPECT_TRUE(window->VrCheckLed7->Checked());
    EXPECT_TRUE(window->VrCheckLed3->Checked());
    EXPECT_EQ(window->VrTrackBar1->Position(), 5);
    EXPECT_EQ(Stored("PowerOn"), "Yes");
    // The hint was built before the stereo switch was restored.
    EXPECT_EQ(window->VrTrayIcon2->Hint().toStdString(), "Freq=95.000MHz Mode=Mono PS00=PC RADIO");
}

// Only the exact spelling Yes counts as on, so the calls are the same as on a first start.
TEST_F(Transmitter, PowerStoredAsLowerCaseYesCountsAsOff) {
    Store("PowerOn", "yes");
    Store("Power", "0");
    Start();
    EXPECT_FALSE(window->VrCheckLed2->Checked());
    EXPECT_THAT(machine.Journal(), ElementsAre("IsTarvix2007", "SetFrequency 86000 0", "SetMono",
                                               "SetRDS \"PWR\" \"0\""));
}

TEST_F(Transmitter, PowerSwitchTunesAndSwitchesOff) {
    Store("Freq", "98.300MHz");
    Store("Power", "7");
    StartQuietly();
    Click(window->VrCheckLed2);
    EXPECT_THAT(machine.Journal(), ElementsAre("SetFrequency 98300 7"));
    EXPECT_EQ(Stored("PowerOn"), "Yes");
    Click(window->VrCheckLed2);
    // The journal was not cleared between the clicks, so the first call is listed again before the
    // switch-off.
    EXPECT_THAT(machine.Journal(), ElementsAre("SetFrequency 98300 7", "SetFrequency 86000 0"));
    EXPECT_EQ(Stored("PowerOn"), "No");
}

TEST_F(Transmitter, StereoRdsAndExitSwitchesSendAndStore) {
    StartQuietly();
    const QSize size = window->size();
    Click(window->VrCheckLed1);
    Click(window->VrCheckLed7);
    Click(window->VrCheckLed3);
    // Three clicks give two calls: the exit switch only stores its setting.
    EXPECT_THAT(machine.Journal(), ElementsAre("SetStereo", "SetRDS \"PWR\" \"1\""));
    EXPECT_EQ(Stored("Stereo"), "Yes");
    EXPECT_EQ(Stored("Rds"), "Yes");
    EXPECT_EQ(Stored("ShutDownAtExit"), "Yes");
    EXPECT_EQ(window->size(), size) << "switching RDS never resizes the window";
    Click(window->VrCheckLed1);
    Click(window->VrCheckLed7);
    Click(window->VrCheckLed3);
    EXPECT_THAT(machine.Journal(), ElementsAre("SetStereo", "SetRDS \"PWR\" \"1\"", "SetMono",
                                               "SetRDS \"PWR\" \"0\""));
    EXPECT_EQ(Stored("Stereo"), "No");
    EXPECT_EQ(Stored("Rds"), "No");
    EXPECT_EQ(Stored("ShutDownAtExit"), "No");
}

// One button press: the text shown before it, the object name of the button, and the text expected
// afterwards both on the display and in Freq.
struct StepCase {
    const char* before;
    const char* button;
    const char* after;
};

TEST_F(Transmitter, StepButtonsWrapAtTheBandEdges) {
    Store("PowerOn", "Yes");
    Store("Power", "4");
    StartQuietly();
    // Buttons 2 and 4 step by 0.050 and buttons 3 and 1 by 1.000, up and down respectively. A step
    // past an edge lands on the opposite edge and carries no remainder: 107.500 plus 1.000 would
    // be 108.500, so it becomes 86.000, not 86.500.
    const std::vector<StepCase> cases{{"86.000MHz", "VrMediaButton4", "108.000MHz"},
                                      {"86.000MHz", "VrMediaButton1", "108.000MHz"},
                                      {"108.000MHz", "VrMediaButton2", "86.000MHz"},
                                      {"108.000MHz", "VrMediaButton3", "86.000MHz"},
                                      {"107.500MHz", "VrMediaButton3", "86.000MHz"},
                                      {"86.500MHz", "VrMediaButton1", "108.000MHz"},
                                      {"100.000MHz", "VrMediaButton2", "100.050MHz"},
                                      {"100.000MHz", "VrMediaButton4", "99.950MHz"},
                                      {"100.000MHz", "VrMediaButton3", "101.000MHz"},
                                      {"100.000MHz", "VrMediaButton1", "99.000MHz"}};
    for (const auto& [before, button, after] : cases) {
        // The press starts from the text on display, so setting it is enough to prepare a case.
        // The journal is cleared afterwards so that it holds the press alone.
        window->VrMatrix1->SetText(QString::fromLatin1(before));
        machine.ClearJournal();
        Click(window->findChild<TVrMediaButton*>(QString::fromLatin1(button)));
        EXPECT_EQ(Display(), after) << before << " " << button;
        EXPECT_EQ(Stored("Freq"), after);
        // Turns the display text into the kilohertz sent: 99.950MHz loses its last three letters,
        // then the point, and becomes 99950.
        std::string kHz = std::string(after).substr(0, std::string(after).size() - 3);
        kHz.erase(kHz.find('.'), 1);
        EXPECT_THAT(machine.Journal(), ElementsAre("SetFrequency " + kHz + " 4"))
            << before << " " << button;
    }
    EXPECT_EQ(window->VrTrayIcon2->Hint().toStdString(), "Freq=99.000MHz Mode=Mono PS00=PC RADIO");
}

TEST_F(Transmitter, WhilePowerIsOffStepsAndPowerChangesSendNothing) {
    StartQuietly();
    Click(window->VrMediaButton3);
    window->VrTrackBar1->SetPosition(9);
    EXPECT_EQ(Display(), "101.000MHz");
    EXPECT_EQ(Stored("Freq"), "101.000MHz");
    EXPECT_EQ(Stored("Power"), "9");
    EXPECT_THAT(machine.Journal(), IsEmpty()) << "the transmitter must stay off the air";
    // Switching on sends the frequency and level chosen while the power was off.
    Click(window->VrCheckLed2);
    EXPECT_THAT(machine.Journal(), ElementsAre("SetFrequency 101000 9"));
}

TEST_F(Transmitter, OutputPowerControlSendsEveryChangeOfPosition) {
    Store("PowerOn", "Yes");
    Store("Power", "4");
    StartQuietly();
    TVrTrackBar* bar = window->VrTrackBar1;
    // Mouse: a drag from 4 to 7 reports each position on the way.
    const auto yOf = [bar](int position) {
        // Finds a height for a position by clicking down the bar from the top until the bar
        // reports it, or gives -1 if none does. The clicks really move the bar and send calls, so
        // the position and the journal have to be reset afterwards.
        for (int y = 0; y < bar->height(); ++y) {
            QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(12, y));
            QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(12, y));
            if (bar->Position() == position) return y;
        }
        return -1;
    };
    const int y4 = yOf(4);
    const int y7 = yOf(7);
    ASSERT_GE(y4, 0);
    ASSERT_GE(y7, 0);
    bar->SetPosition(4);
    machine.ClearJournal();
    // Pressing where the bar already stands sends nothing, so the list below starts at 5.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(12, y4));
    // Counts y downwards because higher levels lie nearer the top of the bar.
    for (int y = y4; y >= y7; --y) {
        // Built by hand so that the move carries the left button as held down. The button that
        // caused the event is NoButton, as is usual for a move, and sendEvent delivers it before
        // the loop goes on.
        QMouseEvent move(QEvent::MouseMove, QPointF(12, y),
                         QPointF(bar->mapToGlobal(QPoint(12, y))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(12, y7));
    EXPECT_THAT(machine.Journal(), ElementsAre("SetFrequency 100000 5", "SetFrequency 100000 6",
                                               "SetFrequency 100000 7"));
    EXPECT_EQ(Stored("Power"), "7");

    // Keys: Up and Down by 3, Home to 15, End to 0, clamped at the ends.
    machine.ClearJournal();
    // Six keys give three calls from position 7: Up to 10, Home to 15, Up stays at 15, End to 0,
    // and both Downs stay at 0.
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Up);
    QTest::keyClick(bar, Qt::Key_Home);
    QTest::keyClick(bar, Qt::Key_Up);
    QTest::keyClick(bar, Qt::Key_End);
    QTest::keyClick(bar, Qt::Key_Down);
    QTest::keyClick(bar, Qt::Key_Down);
    EXPECT_THAT(machine.Journal(), ElementsAre("SetFrequency 100000 10", "SetFrequency 100000 15",
                                               "SetFrequency 100000 0"));
    EXPECT_EQ(Stored("Power"), "0");

    // Code: one change, one call; the same position, none.
    machine.ClearJournal();
    bar->SetPosition(12);
    bar->SetPosition(12);
    // A position beyond the range is clamped, so 99 is sent as 15.
    bar->SetPosition(99);
    EXPECT_THAT(machine.Journal(), ElementsAre("SetFrequency 100000 12", "SetFrequency 100000 15"));
}

TEST_F(Transmitter, StoredPowerThatIsNoNumberEndsTheStartup) {
    Store("Power", "x");
    Start();
    EXPECT_THAT(boxes.application, ElementsAre("'x' is not a valid integer value."));
    // The switch-off call needs no level, so it still goes out before the bad value is met;
    // SetMono and SetRDS never follow.
    EXPECT_THAT(machine.Journal(), ElementsAre("IsTarvix2007", "SetFrequency 86000 0"))
        << "the steps after the output power do not run";
    EXPECT_EQ(Stored("Freq"), "100.000MHz");
}

TEST_F(Transmitter, StoredPowerThatIsNoNumberStopsTuningWithPowerOn) {
    Store("PowerOn", "Yes");
    Store("Power", "x");
    Start();
    EXPECT_THAT(boxes.application, ElementsAre("'x' is not a valid integer value."));
    // With the power on, tuning needs the level at once, so not even the first SetFrequency is
    // sent, though the switch still shows as on.
    EXPECT_THAT(machine.Journal(), ElementsAre("IsTarvix2007"));
    EXPECT_TRUE(window->VrCheckLed2->Checked());
    // Moving the output power stores a valid level first, and tuning works again.
    machine.ClearJournal();
    window->VrTrackBar1->SetPosition(3);
    EXPECT_THAT(machine.Journal(), ElementsAre("SetFrequency 100000 3"));
}

TEST_F(Transmitter, LevelSentIsAlwaysWithinTheRange) {
    for (const auto& [stored, sent, position] :
         std::vector<std::tuple<std::string, std::string, int>>{
             {"300", "15", 15}, {"-1", "0", 0}, {"16", "15", 15}}) {
        // Gives each stored value a fresh machine, so its journal holds one start only. It must
        // exist before the Store() calls, and the calls are read from it rather than from the
        // fixture's machine.
        test::IsolatedMachine isolated;
        Store("PowerOn", "Yes");
        Store("Power", stored);
        // Drops the window of the previous round before Start() makes the next one.
        window.reset();
        Start();
        // Stops the test before the journal is indexed below. Entry 0 is IsTarvix2007 and entry 1
        // the first tuning call.
        ASSERT_GE(isolated.Journal().size(), 3u) << stored;
        EXPECT_EQ(isolated.Journal()[1], "SetFrequency 100000 " + sent) << stored;
        EXPECT_EQ(window->VrTrackBar1->Position(), position) << stored;
        // Closes the window while this round's machine still exists.
        Close();
    }
}

TEST_F(Transmitter, StoredFrequencyWithAKilohertzDigitIsSentWholeAndShownTruncated) {
    Store("PowerOn", "Yes");
    Store("Power", "0");
    Store("Freq", "100.005MHz");
    Start();
    // The power switch sends the stored kilohertz; its call already shows the text
    // normalised, so the restore's own call sends 100000.
    EXPECT_THAT(machine.Journal(),
                ElementsAre("IsTarvix2007", "SetFrequency 100005 0", "SetFrequency 100000 0",
                            "SetMono", "SetRDS \"PWR\" \"0\""));
    EXPECT_EQ(Display(), "100.000MHz");
    machine.ClearJournal();
    // The step starts from the truncated display, so 100.000 plus 0.050 sends 100050 and the
    // stored 5 kHz is gone.
    Click(window->VrMediaButton2);
    EXPECT_THAT(machine.Journal(), ElementsAre("SetFrequency 100050 0"));
}

TEST_F(Transmitter, ClosingWithTheExitOptionSwitchesOffAndKeepsPowerOn) {
    Store("PowerOn", "Yes");
    StartQuietly();
    Click(window->VrCheckLed3);
    Close();
    // The card is switched off but PowerOn stays Yes, so the next start goes back on the air.
    EXPECT_THAT(machine.Journal(), ElementsAre("SetFrequency 86000 0"));
    EXPECT_EQ(Stored("PowerOn"), "Yes");
}

TEST_F(Transmitter, ClosingWithoutTheExitOptionMakesNoCall) {
    Store("PowerOn", "Yes");
    Store("ShutDownAtExit", "Yes");
    StartQuietly();
    // The option was restored as on, so this click turns it off; closing then leaves the
    // transmitter running.
    Click(window->VrCheckLed3);
    Close();
    EXPECT_THAT(machine.Journal(), IsEmpty());
}

}  // namespace
}  // namespace tarvix
