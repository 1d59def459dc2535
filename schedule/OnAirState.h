#pragma once

#include "playout/OnAir.h"
#include "schedule/State.h"

namespace tarvix::schedule {

// What the schedule sets at an instant, as the on-air model takes it.
playout::OnAir::ScheduleState ForOnAir(const State& state);

}  // namespace tarvix::schedule
