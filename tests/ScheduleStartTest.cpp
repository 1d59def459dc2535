// The stored schedule at the panel's start and at its changes, in the machine's own zone: built
// for Windows too, where the local time comes from the system's time zone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/LocalTime.h"
#include "schedule/Changes.h"
#include "tests/support/PlayoutFixture.h"

namespace tarvix {
namespace {

using namespace std::chrono_literals;

class ScheduleInTheMachinesZone : public test::PlayoutFixture {
protected:
    // The machine's local time `ahead` of the link's clock, as a schedule writes it ("HH:MM").
    std::string LocalClockTime(std::chrono::minutes ahead) const {
        const auto instant = std::chrono::floor<std::chrono::seconds>(clock.Wall() + ahead);
        return schedule::ClockTime(MachineLocalTime().ToLocal(instant));
    }
};

TEST_F(ScheduleInTheMachinesZone, TheStoredScheduleIsOnTheAirFromTheStartAndFollowsTheClock) {
    StoreSchedule("[daily 00:00]\nPTY=11\n[daily " + LocalClockTime(2min) + "-" +
                  LocalClockTime(3min) + "]\nPTY=05\n");
    StartLinked();
    EXPECT_TRUE(WaitForOnAir("PTY", "11"));
    clock.Advance(2min);
    EXPECT_TRUE(WaitForOnAir("PTY", "05"));
    clock.Advance(1min);
    EXPECT_TRUE(WaitForOnAir("PTY", "11"));
}

}  // namespace
}  // namespace tarvix
