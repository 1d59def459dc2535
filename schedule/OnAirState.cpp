/*
 * Copies what the schedule has in effect into the structure the on-air model takes, item by item;
 * a setting with nothing in effect is left as ScheduleState starts out.
 */
#include "schedule/OnAirState.h"

namespace tarvix::schedule {
namespace {

playout::OnAir::Scheduled Converted(const InEffect& inEffect) {
    return {inEffect.value, inEffect.line, std::chrono::system_clock::time_point(inEffect.since)};
}

}  // namespace

playout::OnAir::ScheduleState ForOnAir(const State& state) {
    playout::OnAir::ScheduleState converted;
    for (const playout::Item item : playout::kItems) {
        if (const auto& inEffect = state.Of(SettingOf(item))) {
            converted.items[static_cast<std::size_t>(item)] = Converted(*inEffect);
        }
    }
    // PLAYOUT=OFF is not one of the link's items, so the loop cannot reach it.
    if (const auto& off = state.Of(Setting::PlayoutOff)) converted.playoutOff = Converted(*off);
    return converted;
}

}  // namespace tarvix::schedule
