/*
 * Keeps the link's on-air state in step with the stored schedule. Apply loads the text and its
 * switch, then follows them; from there one single-shot timer carries the work on. Wake decides
 * whether a deadline has come, Follow works out the present state and both deadlines, and Wait
 * arms the timer for the nearer one. Wait reads nextChange_ and clockCheckAt_, so Follow sets both
 * before calling it.
 */
#include "app/schedule/ScheduleRunner.h"

#include <algorithm>

#include "app/ErrorBoxes.h"
#include "app/Text8.h"
#include "app/playout/PlayoutLink.h"
#include "app/playout/PlayoutSettings.h"
#include "app/schedule/ScheduleSettings.h"
#include "platform/LocalTime.h"
#include "playout/Clock.h"
#include "schedule/OnAirState.h"
#include "schedule/Schedule.h"
#include "settings/Switches.h"

namespace tarvix {
namespace {

constexpr std::chrono::minutes kClockCheck{1};
// Errors named in the status and the log; the dialog lists them all.
constexpr std::size_t kErrorsNamed = 5;

// Seven errors give the text of the first five, then "; and 2 more".
QString ScheduleProblem(const std::vector<schedule::LineError>& errors) {
    QString text = QStringLiteral("The stored schedule does not read; the one before stays:");
    for (std::size_t i = 0; i < errors.size() && i < kErrorsNamed; ++i) {
        text += QLatin1Char(' ') + FromText8(schedule::ErrorText(errors[i])) + QLatin1Char(';');
    }
    // Each error was added with a semicolon after it; the last one goes.
    text.chop(1);
    if (errors.size() > kErrorsNamed) {
        text += QStringLiteral("; and %1 more").arg(errors.size() - kErrorsNamed);
    }
    return text;
}

}  // namespace

ScheduleRunner::ScheduleRunner(PlayoutLink& link, const playout::Clock& clock)
    : link_(link), clock_(clock) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { RunGuarded([this] { Wake(); }); });
}

void ScheduleRunner::Apply() {
    Load();
    Follow(!started_);
    // Set only after Follow returns: if it throws, the next Apply still sends every scheduled
    // item.
    started_ = true;
}

void ScheduleRunner::Load() {
    if (!ReadSwitch(kScheduleSwitch)) {
        // With no schedule, Follow hands over an empty state and Wait stops the timer.
        schedule_.reset();
        link_.SetScheduleProblem({});
        return;
    }
    const schedule::Reading reading = schedule::ReadSchedule(
        ReadScheduleText(), std::chrono::seconds(ReadPlayoutSettings().settings.holdSeconds));
    if (!reading.schedule) {
        // Returns with schedule_ untouched, so Follow carries on with the schedule in force, or
        // with none at the first start.
        link_.SetScheduleProblem(ScheduleProblem(reading.errors));
        return;
    }
    schedule_ = reading.schedule;
    link_.SetScheduleProblem({});
}

void ScheduleRunner::Follow(bool everyScheduled) {
    const auto now = std::chrono::floor<std::chrono::seconds>(clock_.Wall());
    const LocalTime& zone = MachineLocalTime();
    const playout::OnAir::ScheduleState state =
        schedule_ ? schedule::ForOnAir(schedule::StateAt(*schedule_, now, zone))
                  : playout::OnAir::ScheduleState{};
    if (everyScheduled || state != link_.Schedule()) {
        link_.SetSchedule(state, everyScheduled ? playout::OnAir::ScheduleSend::EveryScheduled
                                                : playout::OnAir::ScheduleSend::Changes);
    }
    // Cleared first, so that a schedule with no further change leaves no old deadline behind.
    nextChange_.reset();
    if (schedule_) {
        if (const auto next = schedule::NextChange(*schedule_, now, zone)) nextChange_ = *next;
    }
    clockCheckAt_ = clock_.Steady() + kClockCheck;
    Wait();
}

void ScheduleRunner::Wait() {
    if (!schedule_) {
        timer_.stop();
        return;
    }
    // The wait is counted on the steady clock, which a change of the wall clock does not move;
    // the look a minute on catches such a change, and bounds the wait for a change a year ahead.
    std::chrono::milliseconds wait = clock_.RealWaitUntil(clockCheckAt_);
    if (nextChange_) {
        // The change is a wall time: its distance from now is carried over to the steady clock. A
        // change 20 seconds ahead comes before a check 60 seconds ahead and sets the wait.
        const auto ahead = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            *nextChange_ - clock_.Wall());
        wait = std::min(wait, clock_.RealWaitUntil(clock_.Steady() + ahead));
    }
    timer_.start(static_cast<int>(wait.count()));
}

void ScheduleRunner::Wake() {
    // A timer that fires before either deadline only waits again for what is left.
    if ((nextChange_ && clock_.Wall() >= *nextChange_) || clock_.Steady() >= clockCheckAt_) {
        Follow(false);
    } else {
        Wait();
    }
}

}  // namespace tarvix
