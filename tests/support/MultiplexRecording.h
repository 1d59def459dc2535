#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rds/Group.h"
#include "tests/support/RdsStation.h"

namespace tarvix::test {

// What a station sends in a number of group times: the multiplex, whole, and the groups.
struct MultiplexRecording {
    std::vector<std::int16_t> samples;
    std::vector<rds::Group> groups;
};

// `change`, when given, may change the station before each slot, numbered from 0.
// Names the cases of a test run in stereo (true) and in mono (false).
inline std::string StereoOrMono(const ::testing::TestParamInfo<bool>& stereo) {
    return stereo.param ? "Stereo" : "Mono";
}

MultiplexRecording RecordMultiplex(
    RdsStation& station, std::size_t slots,
    const std::function<void(std::size_t slot, RdsStation& station)>& change = {});

}  // namespace tarvix::test
