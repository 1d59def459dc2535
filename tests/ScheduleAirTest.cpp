// The station's schedule driving the air, end to end: the stored text and switch read at the
// start, the runner's timer on the link's clock, the virtual card's journal.
#include <gmock/gmock.h>

#include <QFile>
#include <QTest>
#include <cstdint>
#include <optional>

#include "app/playout/OnAirView.h"
#include "app/playout/PlayoutLink.h"
#include "app/rds/RdsPanel.h"
#include "app/schedule/ScheduleSettings.h"
#include "rds/AirTime.h"
#include "settings/Switches.h"
#include "tests/support/PanelSteps.h"
#include "tests/support/PlayoutFixture.h"
#include "tests/support/RdsAirBits.h"
#include "tests/support/ZoneScope.h"

namespace tarvix {
namespace {

using namespace std::chrono_literals;
using test::Store;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The link's clock starts on Wednesday 2026-12-16 at 01:00 in Berlin.
class ScheduleOnTheAir : public test::PlayoutFixture {
protected:
    void StoreSchedule(const std::string& text) {
        Store(kScheduleSetting, text);
        Store(kScheduleSwitch.name, SwitchText(true));
    }
    QString Log() const {
        QFile file(QString::fromStdString((machine.folder() / "playout.log").string()));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    test::ZoneScope zone{"Europe/Berlin"};
};

TEST_F(ScheduleOnTheAir, AStartInTheMiddleOfAWindowPutsItsValuesOnTheAirWithTheLinkOff) {
    StoreSchedule(
        "[daily 00:30-02:00]\n"  // 1
        "PTY=11\n"               // 2
        "TEXT=Night show\n");    // 3
    StartLinked();
    EXPECT_TRUE(WaitForOnAir("PTY", "11"));
    EXPECT_TRUE(WaitForOnAir("RT", "Night show"));
    const playout::OnAir::Now pty = window->Playout().OnAirNow(playout::Item::PTY);
    EXPECT_EQ(pty.road, playout::OnAir::Road::Schedule);
    EXPECT_EQ(pty.line, 2);
    EXPECT_EQ(OnAirView::Source(pty), QStringLiteral("the schedule, line 2"));
    EXPECT_TRUE(Log().contains(QStringLiteral("the schedule's PTY \"11\" from line 2")));
}

TEST_F(ScheduleOnTheAir, ADayOfChangesReachesTheCardInItsOrder) {
    StoreSchedule(
        "[daily 01:10-01:20]\n"  // 1
        "PTY=05\n"               // 2
        "[daily 01:15-01:16]\n"  // 3
        "PTY=07\n"               // 4
        "[daily 01:30]\n"        // 5
        "MS=0\n");               // 6
    StartLinked();
    // MS=0 stands from yesterday's 01:30: the start sends it, and each day's 01:30 changes
    // nothing on the air.
    EXPECT_TRUE(WaitForOnAir("MS", "0"));
    machine.ClearJournal();
    const std::string ownPty = window->Rds().ItemValueNamed("PTY");
    ASSERT_NE(ownPty, "05");
    // A minute at a time through each day's changes, letting the timer look after each step.
    const auto minutes = [this](int count) {
        for (int minute = 0; minute < count; ++minute) {
            clock.Advance(1min);
            ProcessEvents(15);
        }
    };
    minutes(40);                 // to 01:40
    clock.Advance(23h + 20min);  // to 01:00 the next day
    ProcessEvents(15);
    minutes(40);
    EXPECT_THAT(
        ItemCalls("PTY"),
        ElementsAre(Call("PTY", "05"), Call("PTY", "07"), Call("PTY", "05"), Call("PTY", ownPty),
                    Call("PTY", "05"), Call("PTY", "07"), Call("PTY", "05"), Call("PTY", ownPty)));
    EXPECT_THAT(ItemCalls("MS"), IsEmpty());
}

TEST_F(ScheduleOnTheAir, AReceiverHearsTheScheduledPtyFromTheSecondOfItsTime) {
    Store("PowerOn", "Yes");
    Store("Rds", "Yes");
    Store("PIC", "12");
    Store("PIA", "3");
    Store("PIP", "66");
    Store("PTY", "10");                             // Pop music, the panel's own
    StoreSchedule("[daily 01:02-01:07]\nPTY=1\n");  // News
    StartLinked();
    QTest::mouseClick(window->Rds().Button1, Qt::LeftButton);  // "Update RDS"
    // What a receiver reads from two seconds of the card's air, the card as its calls left it.
    const auto heardPty = [this]() -> std::optional<std::uint8_t> {
        rds::CardState card = test::CardFromJournal(machine.Journal());
        if (!card.RdsOnAir()) {
            ADD_FAILURE() << "no RDS on the air: " << ::testing::PrintToString(machine.Journal());
            return std::nullopt;
        }
        std::size_t groups = 0;
        return test::ReceiveBits(test::AirBits(card, 2), 0, &groups).programmeType;
    };
    clock.Advance(1min + 59s);  // 01:01:59
    ProcessEvents(15);
    EXPECT_EQ(heardPty(), 10);
    clock.Advance(1s);
    ProcessEvents(15);
    EXPECT_EQ(heardPty(), 1);
    clock.Advance(4min + 59s);  // 01:06:59
    ProcessEvents(15);
    EXPECT_EQ(heardPty(), 1);
    clock.Advance(1s);
    ProcessEvents(15);
    EXPECT_EQ(heardPty(), 10);
}

TEST_F(ScheduleOnTheAir, AClockSetByHandIsFollowedWithinAMinute) {
    Store("PTY", "10");
    StoreSchedule("[daily 03:00-04:00]\nPTY=05\n");
    StartLinked();  // 01:00
    // Forward to 03:30 (or a resume from sleep): what fell due at 03:00 goes at once.
    clock.SetWall(clock.Wall() + 2h + 30min);
    EXPECT_TRUE(WaitForOnAir("PTY", "05"));
    // Back to 02:30: no change falls due, yet the window no longer stands. The look at the wall
    // clock a minute after the last finds it.
    clock.SetWall(clock.Wall() - 1h);
    clock.Advance(59s);
    ProcessEvents(50);
    EXPECT_EQ(ItemCalls("PTY").back(), Call("PTY", "05"));
    clock.Advance(1s);
    EXPECT_TRUE(WaitForOnAir("PTY", "10"));
}

TEST_F(ScheduleOnTheAir, AWrongStoredScheduleIsAStatusAndThePanelStarts) {
    StoreSchedule("[daily 25:00]\nPTY=11\n");
    StartLinked();
    EXPECT_TRUE(Has(LinkStatus(), "line 1"));
    EXPECT_TRUE(Log().contains(QStringLiteral("line 1")));
    EXPECT_EQ(window->Playout().OnAirNow(playout::Item::PTY).road, playout::OnAir::Road::Panel);
}

TEST_F(ScheduleOnTheAir, AStoredScheduleOfManyErrorsNamesAFewInTheStatus) {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "[]\n";
    StoreSchedule(text);
    StartLinked();
    EXPECT_TRUE(Has(LinkStatus(), "line 1"));
    EXPECT_TRUE(Has(LinkStatus(), " more"));
    EXPECT_LT(LinkStatus().size(), 2000u) << "the status once named every one of the errors";
}

}  // namespace
}  // namespace tarvix
