#include "rds/Multiplex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvix::rds {
namespace {

double Sine(std::size_t sample, std::size_t samplesPerCycle) {
    return std::sin(2.0 * std::numbers::pi * static_cast<double>(sample % samplesPerCycle) /
                    static_cast<double>(samplesPerCycle));
}

}  // namespace

Multiplex::Multiplex() {
    // Every bit period starts at the subcarrier's phase 0, so one modulated symbol serves all.
    const std::vector<double> shape = ShapedBiphaseSymbol();
    std::vector<double> modulated(shape.size());
    for (std::size_t n = 0; n < shape.size(); ++n) {
        modulated[n] = shape[n] * Sine(n, kSamplesPerSubcarrierCycle);
    }
    // The level is set by the worst case: every symbol that reaches a sample adding up there.
    double peak = 0;
    for (std::size_t n = 0; n < kSamplesPerBit; ++n) {
        double reach = 0;
        for (std::size_t at = n; at < modulated.size(); at += kSamplesPerBit) {
            reach += std::abs(modulated[at]);
        }
        peak = std::max(peak, reach);
    }
    const double gain = kRdsLevel * kFullScale / peak;
    for (std::size_t n = 0; n < symbol_.size(); ++n) {
        symbol_[n] = static_cast<float>(gain * modulated[n]);
    }
    for (std::size_t n = 0; n < pilot_.size(); ++n) {
        pilot_[n] = static_cast<float>(kPilotLevel * kFullScale * Sine(n, kSamplesPerPilotCycle));
    }
}

void Multiplex::Take(const AirSlot& slot, std::vector<std::int16_t>& samples) {
    std::bitset<kBitsPerGroup> bits;
    if (slot.group) bits = BitsOf(*slot.group);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        BitPeriod period{0.0f, slot.stereo, slot.onAir};
        if (slot.group) {
            codedLevel_ = codedLevel_ != bits[i];
            period.symbol = codedLevel_ ? 1.0f : -1.0f;
        }
        Push(period, samples);
        last_ = period;
    }
}

void Multiplex::Finish(std::vector<std::int16_t>& samples) {
    // No symbol follows the last slot's; the carrier and the pilot stay as they were while
    // its last symbols fade.
    const BitPeriod after{0.0f, last_.stereo, last_.onAir};
    for (int i = 0; i < 2 * kSymbolReachBits; ++i) Push(after, samples);
}

void Multiplex::Push(const BitPeriod& period, std::vector<std::int16_t>& samples) {
    window_[oldest_] = period;
    oldest_ = (oldest_ + 1) % window_.size();
    // The first kSymbolReachBits pushes fill the window's later half; the periods before the
    // stream began stand in its first half, without symbols and not on the air.
    if (++pushed_ > kSymbolReachBits) Synthesize(samples);
}

void Multiplex::Synthesize(std::vector<std::int16_t>& samples) const {
    std::array<float, kSamplesPerBit> sum{};
    const BitPeriod& middle = window_[(oldest_ + kSymbolReachBits) % window_.size()];
    if (middle.onAir) {
        // The k-th oldest symbol of the window is 2 * kSymbolReachBits - k bit periods into
        // its own span when the middle period is sent.
        for (std::size_t k = 0; k < window_.size(); ++k) {
            const float symbol = window_[(oldest_ + k) % window_.size()].symbol;
            if (symbol == 0.0f) continue;
            const float* part = symbol_.data() + (window_.size() - 1 - k) * kSamplesPerBit;
            for (std::size_t n = 0; n < sum.size(); ++n) sum[n] += symbol * part[n];
        }
        if (middle.stereo) {
            for (std::size_t n = 0; n < sum.size(); ++n) sum[n] += pilot_[n];
        }
    }
    const std::size_t start = samples.size();
    samples.resize(start + sum.size());
    for (std::size_t n = 0; n < sum.size(); ++n) {
        samples[start + n] = static_cast<std::int16_t>(std::lrint(sum[n]));
    }
}

}  // namespace tarvix::rds
