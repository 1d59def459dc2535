#pragma once

#include <cstdint>

#include "rds/Group.h"

namespace tarvix::rds {

// RDS runs at 1187.5 bit/s (the 57 kHz subcarrier divided by 48), so a group of 104 bits lasts
// 87.6 ms: about 11.4 groups a second. Air time is counted in whole groups from the start.

inline constexpr double kBitsPerSecond = 1187.5;

// Groups that fit in whole into `seconds` of air time.
constexpr std::uint64_t GroupsIn(std::uint64_t seconds) {
    return seconds * 2375 / (2 * std::uint64_t{kBitsPerGroup});
}

// Whether `groups` groups last at least `seconds` seconds.
constexpr bool LastAtLeast(std::uint64_t groups, std::uint64_t seconds) {
    return groups * 2 * kBitsPerGroup >= seconds * 2375;
}

// The air time at which a group starts, in seconds.
constexpr double SecondsAt(std::uint64_t group) {
    return static_cast<double>(group * kBitsPerGroup) / kBitsPerSecond;
}

}  // namespace tarvix::rds
