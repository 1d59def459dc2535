/*
 * Steps a station through a number of slots, collecting the groups sent and the samples made from
 * them.
 */
#include "tests/support/MultiplexRecording.h"

#include "rds/Multiplex.h"

namespace tarvix::test {

MultiplexRecording RecordMultiplex(
    RdsStation& station, std::size_t slots,
    const std::function<void(std::size_t slot, RdsStation& station)>& change) {
    MultiplexRecording recording;
    rds::Multiplex multiplex;
    for (std::size_t i = 0; i < slots; ++i) {
        // Runs before Next, so a change already counts for the slot of that number.
        if (change) change(i, station);
        const rds::AirSlot slot = station.air.Next(station.card);
        // Slots without a group still go to the multiplex, so groups can be fewer than slots.
        if (slot.group) recording.groups.push_back(*slot.group);
        multiplex.Take(slot, recording.samples);
    }
    multiplex.Finish(recording.samples);
    return recording;
}

}  // namespace tarvix::test
