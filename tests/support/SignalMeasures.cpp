/*
 * Measures test signals in two ways. Sinusoid correlates with one known frequency and gives its
 * amplitude and phase, while Spectrum windows and transforms the whole signal once, then answers
 * questions about power shares and peaks from the stored bins. ToFullScale turns 16-bit samples
 * into the fractions that both can take.
 */
#include "tests/support/SignalMeasures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace tarvix::test {
namespace {

using Complex = std::complex<double>;

// An in-place radix-2 FFT; the size is a power of two.
void Transform(std::vector<Complex>& values) {
    const std::size_t size = values.size();
    // Puts the values in bit-reversed order, with j counting in reverse: for size 8, index 1 pairs
    // with 4 and 3 with 6. The test i < j swaps each pair once; without it a second swap would
    // undo the first.
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(values[i], values[j]);
    }
    for (std::size_t length = 2; length <= size; length <<= 1) {
        const Complex step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
        for (std::size_t start = 0; start < size; start += length) {
            Complex turn = 1.0;
            for (std::size_t k = 0; k < length / 2; ++k) {
                const Complex odd = values[start + k + length / 2] * turn;
                // The upper half is written first, because it needs the lower value before `odd`
                // is added to it.
                values[start + k + length / 2] = values[start + k] - odd;
                values[start + k] += odd;
                turn *= step;
            }
        }
    }
}

}  // namespace

std::vector<double> ToFullScale(std::span<const std::int16_t> samples) {
    std::vector<double> values(samples.size());
    std::transform(samples.begin(), samples.end(), values.begin(),
                   [](std::int16_t sample) { return sample / 32767.0; });
    return values;
}

Complex Sinusoid(std::span<const double> signal, double frequency, double rate) {
    Complex sum = 0;
    Complex turn = 1.0;
    const Complex step = std::polar(1.0, -2.0 * std::numbers::pi * frequency / rate);
    // The absolute value of the result is the amplitude and its argument the phase at the first
    // sample. This is exact over whole cycles, such as multiples of 12 samples for 19 kHz at 228
    // kHz. The signal must not be empty, as the sum is divided by its length.
    for (const double value : signal) {
        sum += value * turn;
        turn *= step;
    }
    // A sin(wt + phi) correlates to (A/2) e^(j(phi - pi/2)) per sample.
    return 2.0 * sum / static_cast<double>(signal.size()) * Complex(0, 1);
}

Spectrum::Spectrum(std::span<const double> signal, double rate) {
    std::size_t size = 1;
    while (size < signal.size()) size <<= 1;
    std::vector<Complex> values(size);
    const double span = static_cast<double>(signal.size());
    for (std::size_t n = 0; n < signal.size(); ++n) {
        // The window spans the signal itself, not the zeros that pad it: 1000 samples are faded
        // over 1000 and then filled up to 1024. Fading the ends keeps a strong tone from leaking
        // into distant bins.
        const double hann =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(n) / span);
        values[n] = signal[n] * hann;
    }
    Transform(values);
    // The input is real, so the upper half of the transform mirrors the lower; bins 0 to size / 2
    // hold everything.
    power_.resize(size / 2 + 1);
    for (std::size_t k = 0; k < power_.size(); ++k) power_[k] = std::norm(values[k]);
    binWidth_ = rate / static_cast<double>(size);
    total_ = std::accumulate(power_.begin(), power_.end(), 0.0);
}

std::size_t Spectrum::Bin(double frequency) const {
    // Rounds to the nearest bin and stops at the last one, half the sample rate. The frequency
    // must not be negative.
    return std::min(power_.size() - 1,
                    static_cast<std::size_t>(std::lround(frequency / binWidth_)));
}

double Spectrum::Share(double from, double to) const {
    // The bin of `to` is left out, so adjoining ranges count no bin twice, and a range within one
    // bin gives 0. The signal needs some power, since the total is the divisor.
    return std::accumulate(power_.begin() + static_cast<std::ptrdiff_t>(Bin(from)),
                           power_.begin() + static_cast<std::ptrdiff_t>(Bin(to)), 0.0) /
           total_;
}

double Spectrum::PeakFrequency(double from, double to) const {
    // `from` must land on bin 1 or higher and below the bin of `to`, because the peak's neighbours
    // on both sides are read.
    const auto first = power_.begin() + static_cast<std::ptrdiff_t>(Bin(from));
    const auto last = power_.begin() + static_cast<std::ptrdiff_t>(Bin(to));
    const auto peak = std::max_element(first, last);
    const auto k = static_cast<std::size_t>(peak - power_.begin());
    // The vertex of the parabola through the peak and its neighbours, on a log scale.
    const double left = std::log(power_[k - 1]), middle = std::log(power_[k]),
                 right = std::log(power_[k + 1]);
    // The offset is in bins, towards the stronger neighbour: logs of -1, 0 and -0.5 give 0.5 *
    // -0.5 / -1.5, a sixth of a bin upwards.
    const double offset = 0.5 * (left - right) / (left - 2.0 * middle + right);
    return (static_cast<double>(k) + offset) * binWidth_;
}

}  // namespace tarvix::test
