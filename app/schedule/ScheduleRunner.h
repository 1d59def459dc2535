#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

#include "schedule/Entry.h"

namespace tarvix {

namespace playout {
class Clock;
}  // namespace playout

class PlayoutLink;

// The station's schedule driving the air: the stored text and its switch read, what the
// schedule sets handed to the link's on-air model, which owns the rule between playout, the
// schedule and the panel. One timer waits for the next change, or at most a minute: that look at
// the wall clock follows the clock being set, a change of the zone's time or a resume. It waits
// on the link's clock, so that tests move it by hand.
class ScheduleRunner final : public QObject {
public:
    // Both must outlive the runner; tests pass a clock they move by hand.
    ScheduleRunner(PlayoutLink& link, const playout::Clock& clock);

    // Reads "Schedule" and "ScheduleOn" and follows them: at the start, after which every item
    // the schedule sets goes to the card, and whenever the stored text or the switch changed.
    // A stored text that does not read is a status line of the link; the schedule in force
    // stays.
    void Apply();

private:
    void Load();
    // Hands what the schedule sets now to the link and waits for the next change.
    void Follow(bool everyScheduled);
    void Wait();
    void Wake();

    PlayoutLink& link_;
    const playout::Clock& clock_;
    std::optional<schedule::Schedule> schedule_;  // the one in force, while the switch is on
    bool started_ = false;
    std::optional<std::chrono::system_clock::time_point> nextChange_;
    std::chrono::steady_clock::time_point clockCheckAt_;
    QTimer timer_;
};

}  // namespace tarvix
