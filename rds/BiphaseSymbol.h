#pragma once

#include <vector>

#include "rds/MultiplexTiming.h"

namespace tarvix::rds {

// The shaped symbol is truncated this many bit periods before and after its own, where it has
// fallen below 1/6000 of its peak.
inline constexpr int kSymbolReachBits = 4;
inline constexpr int kSymbolSpanBits = 2 * kSymbolReachBits + 1;
inline constexpr int kSymbolSamples = kSymbolSpanBits * kSamplesPerBit;

// The RDS data symbol of a differentially coded 1 (IEC 62106), in baseband, sampled at the
// multiplex rate: a biphase pair of impulses, + at a quarter and - at three quarters of the bit
// period, passed through the encoder's half of the data spectrum shaping,
//     H_T(f) = cos(pi f t_d / 4) for 0 <= f <= 2 / t_d, and 0 above  (t_d = 1 / 1187.5 s).
// With the receiver's equal half, the shaping is a cosine roll-off of 100 % for the half-bit
// impulses, so neighbouring symbols do not disturb each other at a matched receiver.
// A 0 is the same symbol negated. Sample kSymbolReachBits * kSamplesPerBit is the start of the
// symbol's own bit period; each impulse's response through H_T peaks at 1.
std::vector<double> ShapedBiphaseSymbol();

}  // namespace tarvix::rds
