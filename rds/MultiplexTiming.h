#pragma once

#include "rds/Group.h"

namespace tarvix::rds {

// The FM multiplex is sampled at 228 kHz: twelve samples per cycle of the 19 kHz pilot, four
// per cycle of the 57 kHz RDS subcarrier and 192 per RDS bit (1187.5 bit/s is 57 kHz / 48).
// A bit period therefore holds whole cycles of both (16 and 48), and every bit period starts
// at the same phase of the pilot and of the subcarrier.
inline constexpr int kMultiplexRate = 228000;
inline constexpr int kSamplesPerPilotCycle = 12;
inline constexpr int kSamplesPerSubcarrierCycle = 4;
inline constexpr int kSamplesPerBit = 192;
inline constexpr int kSamplesPerGroup = kSamplesPerBit * kBitsPerGroup;  // 19968

}  // namespace tarvix::rds
