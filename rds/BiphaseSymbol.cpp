#include "rds/BiphaseSymbol.h"

#include <cmath>
#include <numbers>

namespace tarvix::rds {
namespace {

// The response of H_T to a unit impulse, at `x` half-bit periods from it, scaled to a peak of
// 1. H_T is the root of a raised cosine of 100 % roll-off for impulses every half bit; its
// closed form cos(2 pi x) / (1 - 16 x^2) is 0/0 at x = +-1/4, where its limit is pi/4.
double ImpulseResponse(double x) {
    const double denominator = 1.0 - 16.0 * x * x;
    if (std::abs(denominator) < 1e-9) return std::numbers::pi / 4.0;
    return std::cos(2.0 * std::numbers::pi * x) / denominator;
}

}  // namespace

std::vector<double> ShapedBiphaseSymbol() {
    constexpr double kSamplesPerHalfBit = kSamplesPerBit / 2.0;
    constexpr double kOwnStart = kSymbolReachBits * kSamplesPerBit;
    constexpr double kPositive = kOwnStart + kSamplesPerBit / 4.0;
    constexpr double kNegative = kOwnStart + kSamplesPerBit * 3.0 / 4.0;
    std::vector<double> symbol(kSymbolSamples);
    for (std::size_t n = 0; n < symbol.size(); ++n) {
        const double at = static_cast<double>(n);
        symbol[n] = ImpulseResponse((at - kPositive) / kSamplesPerHalfBit) -
                    ImpulseResponse((at - kNegative) / kSamplesPerHalfBit);
    }
    return symbol;
}

}  // namespace tarvix::rds
