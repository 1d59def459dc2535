// The shaped biphase symbol against IEC 62106's description of its spectrum.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "rds/BiphaseSymbol.h"

namespace tarvix {
namespace {

constexpr double kBitTime = 1 / 1187.5;  // t_d

double Magnitude(const std::vector<double>& symbol, double frequency) {
    std::complex<double> sum = 0;
    const double step = 2.0 * std::numbers::pi * frequency / rds::kMultiplexRate;
    for (std::size_t n = 0; n < symbol.size(); ++n) {
        sum += symbol[n] * std::polar(1.0, -step * static_cast<double>(n));
    }
    return std::abs(sum);
}

// An impulse and its negative half a bit later, |2 sin(pi f t_d / 2)|, through the encoder's
// half of the shaping, cos(pi f t_d / 4) up to 2 / t_d and nothing above.
double Expected(double frequency) {
    if (frequency >= 2 / kBitTime) return 0;
    return std::abs(2 * std::sin(std::numbers::pi * frequency * kBitTime / 2)) *
           std::cos(std::numbers::pi * frequency * kBitTime / 4);
}

TEST(BiphaseSymbol, SpectrumIsTheBiphasePairThroughTheCosineShaping) {
    const std::vector<double> symbol = rds::ShapedBiphaseSymbol();
    ASSERT_EQ(symbol.size(), static_cast<std::size_t>(rds::kSymbolSamples));
    // The spectrum's scale depends on the sampling; its shape does not.
    const double scale = Magnitude(symbol, 1187.5) / Expected(1187.5);
    for (const double frequency : {50.0, 250.0, 500.0, 800.0, 1000.0, 1187.5, 1500.0, 1800.0,
                                   2000.0, 2200.0, 2375.0, 2500.0, 3000.0, 4750.0, 19000.0}) {
        EXPECT_NEAR(Magnitude(symbol, frequency) / scale, Expected(frequency), 0.003)
            << frequency << " Hz";
    }
}

// Both halves carry the same energy with opposite signs: the symbol is the negative of itself
// mirrored about the middle of its bit.
TEST(BiphaseSymbol, SecondHalfMirrorsTheFirstNegated) {
    const std::vector<double> symbol = rds::ShapedBiphaseSymbol();
    const std::size_t middle =
        rds::kSymbolReachBits * rds::kSamplesPerBit + rds::kSamplesPerBit / 2;
    for (std::size_t offset = 1; offset < middle; ++offset) {
        ASSERT_NEAR(symbol[middle + offset], -symbol[middle - offset], 1e-12) << offset;
    }
}

}  // namespace
}  // namespace tarvix
