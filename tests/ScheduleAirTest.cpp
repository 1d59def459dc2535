// The station's schedule driving the air, end to end: the stored text and switch read at the
// start, the runner's timer on the link's clock, the virtual card's journal.
#include <gmock/gmock.h>

#include <QFile>
#include <QTest>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "app/playout/OnAirView.h"
#include "app/playout/PlayoutLink.h"
#include "app/rds/RdsPanel.h"
#include "platform/LocalTime.h"
#include "rds/AirTime.h"
#include "tests/support/PanelSteps.h"
#include "tests/support/PlayoutFixture.h"
#include "tests/support/RdsAirBits.h"
#include "tests/support/ZoneScope.h"

namespace tarvix {
namespace {

using namespace std::chrono_literals;
using test::Store;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The link's clock starts on Wednesday 2026-12-16 at 01:00 in Berlin.
class ScheduleOnTheAir : public test::PlayoutFixture {
protected:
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

TEST_F(ScheduleOnTheAir, AStartWithTheLinkOnSendsEachScheduledItemOnce) {
    StoreLink(test::FreeLoopbackPort());
    StoreSchedule(
        "[daily 00:00]\n"  // 1
        "PTY=11\n"         // 2
        "MS=0\n");         // 3
    StartLinked();
    ASSERT_TRUE(WaitUntil([this] { return Log().contains(QStringLiteral("own values")); }));
    EXPECT_THAT(ItemCalls("PTY"), ElementsAre(Call("PTY", "11")));
    EXPECT_THAT(ItemCalls("MS"), ElementsAre(Call("MS", "0")));
    EXPECT_EQ(Log().count(QStringLiteral("the schedule's PTY")), 1);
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

// "Fri 22:00": the day and time the zone's clocks show at the clock's instant.
std::string LocalLabel(std::chrono::system_clock::time_point wall) {
    using namespace std::chrono;
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const local_seconds local = MachineLocalTime().ToLocal(floor<seconds>(wall));
    const local_days day = floor<days>(local);
    const hh_mm_ss time{local - day};
    char text[16];
    std::snprintf(text, sizeof text, "%s %02d:%02d", kDays[weekday{day}.c_encoding()],
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    return text;
}

TEST_F(ScheduleOnTheAir, AWeekOfChangesReachesTheCardEachAtItsTime) {
    Store("PTY", "10");
    StoreSchedule(
        "[mon-fri 07:00-09:00]\n"
        "PTY=01\n"
        "TEXT=Breakfast\n"
        "[fri 22:00-02:00]\n"
        "PTY=11\n"
        "[sat,sun 10:00-12:00]\n"
        "PTY=05\n"
        "[2026-12-20 11:00-11:30]\n"  // a Sunday
        "PTY=07\n");
    StartLinked();  // Wednesday 01:00
    const std::string ownRt = window->Rds().ItemValueNamed("RT");
    machine.ClearJournal();
    // A week in quarter hours, each call labelled with the time it was made at.
    std::vector<std::string> pty;
    std::vector<std::string> rt;
    std::size_t seen = 0;
    for (int quarter = 0; quarter < 7 * 24 * 4; ++quarter) {
        clock.Advance(15min);
        ProcessEvents(15);
        const std::vector<std::string> journal = machine.Journal();
        for (; seen < journal.size(); ++seen) {
            const std::string labelled = LocalLabel(clock.Wall()) + " " + journal[seen];
            if (journal[seen].rfind("SetRDS \"PTY\"", 0) == 0) {
                pty.push_back(labelled);
            } else if (journal[seen].rfind("SetRDS \"RT\"", 0) == 0) {
                rt.push_back(labelled);
            } else {
                ADD_FAILURE() << labelled;
            }
        }
    }
    const auto at = [](const char* time, const std::string& item, const std::string& value) {
        return std::string(time) + " " + Call(item, value);
    };
    EXPECT_THAT(pty, ElementsAre(at("Wed 07:00", "PTY", "01"), at("Wed 09:00", "PTY", "10"),
                                 at("Thu 07:00", "PTY", "01"), at("Thu 09:00", "PTY", "10"),
                                 at("Fri 07:00", "PTY", "01"), at("Fri 09:00", "PTY", "10"),
                                 at("Fri 22:00", "PTY", "11"), at("Sat 02:00", "PTY", "10"),
                                 at("Sat 10:00", "PTY", "05"), at("Sat 12:00", "PTY", "10"),
                                 at("Sun 10:00", "PTY", "05"), at("Sun 11:00", "PTY", "07"),
                                 at("Sun 11:30", "PTY", "05"), at("Sun 12:00", "PTY", "10"),
                                 at("Mon 07:00", "PTY", "01"), at("Mon 09:00", "PTY", "10"),
                                 at("Tue 07:00", "PTY", "01"), at("Tue 09:00", "PTY", "10")));
    std::vector<std::string> expectedRt;
    for (const char* day : {"Wed", "Thu", "Fri", "Mon", "Tue"}) {
        expectedRt.push_back(at((std::string(day) + " 07:00").c_str(), "RT", "Breakfast"));
        expectedRt.push_back(at((std::string(day) + " 09:00").c_str(), "RT", ownRt));
    }
    EXPECT_THAT(rt, ElementsAreArray(expectedRt));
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
    // The second before and the second of each end of the window.
    const struct {
        std::chrono::seconds by;  // how far the clock moves
        int pty;                  // what is heard then
        const char* time;
    } steps[] = {{1min + 59s, 10, "01:01:59"},
                 {1s, 1, "01:02:00"},
                 {4min + 59s, 1, "01:06:59"},
                 {1s, 10, "01:07:00"}};
    for (const auto& step : steps) {
        clock.Advance(step.by);
        ProcessEvents(15);
        EXPECT_EQ(heardPty(), step.pty) << step.time;
    }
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

TEST_F(ScheduleOnTheAir, PlayoutStandsOnTopUnlessAWindowHoldsItBack) {
    const int port = test::FreeLoopbackPort();
    StoreLink(port);
    Store("PTY", "10");
    StoreSchedule(
        "[daily 00:00]\n"        // 1
        "PTY=11\n"               // 2
        "[daily 01:05-01:10]\n"  // 3
        "PTY=01\n"               // 4
        "PLAYOUT=OFF\n");        // 5
    StartLinked();               // 01:00
    EXPECT_TRUE(WaitForOnAir("PTY", "11"));
    EXPECT_EQ(TcpExchange(port, "PTY=5\r\n", 4), QByteArray("OK\r\n"));
    EXPECT_TRUE(WaitForOnAir("PTY", "05"));
    EXPECT_EQ(window->Playout().OnAirNow(playout::Item::PTY).road, playout::OnAir::Road::Playout);
    // 01:05: the window holds playout back; its own PTY goes on the air.
    clock.Advance(5min);
    EXPECT_TRUE(WaitForOnAir("PTY", "01"));
    const playout::OnAir::Now held = window->Playout().OnAirNow(playout::Item::PTY);
    EXPECT_EQ(held.road, playout::OnAir::Road::Schedule);
    EXPECT_EQ(held.line, 4);
    // 01:10: playout's value, still standing, comes back on top.
    clock.Advance(5min);
    EXPECT_TRUE(WaitForOnAir("PTY", "05"));
    EXPECT_THAT(ItemCalls("PTY"), testing::Contains(Call("PTY", "11")));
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
