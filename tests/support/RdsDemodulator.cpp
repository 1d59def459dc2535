#include "tests/support/RdsDemodulator.h"

#include <array>
#include <cmath>
#include <numbers>

#include "rds/GroupSync.h"
#include "tests/support/SignalMeasures.h"

namespace tarvix::test {
namespace {

using Complex = std::complex<double>;

constexpr double kMultiplexRate = 228000;
constexpr double kBitRate = 1187.5;
constexpr std::size_t kDecimation = 12;
constexpr std::size_t kSamplesPerBit = 16;  // at kBandRate
constexpr std::size_t kReachBits = 4;       // of the receive filter, either side

// The receive filter at kBandRate, from its frequency response by the inverse Fourier
// integral (the response is real and even), summed on a fine grid.
std::vector<double> ReceiveFilter() {
    const double top = 2.0 * kBitRate;
    constexpr int kSteps = 4000;
    const double step = top / kSteps;
    std::vector<double> taps(2 * kReachBits * kSamplesPerBit + 1);
    const double middle = static_cast<double>(taps.size() / 2);
    for (std::size_t k = 0; k < taps.size(); ++k) {
        const double t = (static_cast<double>(k) - middle) / kBandRate;
        double sum = 0;
        for (int i = 0; i < kSteps; ++i) {
            const double f = (i + 0.5) * step;
            sum += std::cos(std::numbers::pi * f / (4.0 * kBitRate)) *
                   std::cos(2.0 * std::numbers::pi * f * t);
        }
        taps[k] = sum * step;
    }
    return taps;
}

std::vector<double> Filter(const std::vector<double>& signal, const std::vector<double>& taps) {
    std::vector<double> out(signal.size());
    const std::size_t half = taps.size() / 2;
    for (std::size_t n = 0; n < signal.size(); ++n) {
        double sum = 0;
        for (std::size_t k = 0; k < taps.size(); ++k) {
            if (n + half >= k && n + half - k < signal.size())
                sum += taps[k] * signal[n + half - k];
        }
        out[n] = sum;
    }
    return out;
}

// The biphase decisions: a symbol's two halves, a half bit apart, subtracted. The timing is
// the phase within the bit at which the decisions stand clearest; the other half-bit phase
// would pair halves of neighbouring symbols, which cancel whenever the level changes.
std::vector<double> BiphaseDecisions(const std::vector<double>& filtered) {
    constexpr std::size_t kHalf = kSamplesPerBit / 2;
    const auto decisions = [&](std::size_t phase) {
        std::vector<double> values;
        for (std::size_t n = phase; n + kHalf < filtered.size(); n += kSamplesPerBit) {
            values.push_back(filtered[n] - filtered[n + kHalf]);
        }
        return values;
    };
    std::vector<double> best;
    double clearest = -1;
    for (std::size_t phase = 0; phase < kSamplesPerBit; ++phase) {
        std::vector<double> values = decisions(phase);
        double clearness = 0;
        for (const double value : values) clearness += std::abs(value);
        if (clearness > clearest) {
            clearest = clearness;
            best = std::move(values);
        }
    }
    return best;
}

}  // namespace

std::optional<double> PilotPhase(std::span<const double> multiplex) {
    const Complex pilot = Sinusoid(multiplex, 19000, kMultiplexRate);
    if (std::abs(pilot) < 0.01) return std::nullopt;
    return std::arg(pilot);
}

std::vector<Complex> RdsBand(std::span<const double> multiplex) {
    // Averaging twelve samples nulls 19 kHz and its multiples: the pilot's products at 38 and
    // 76 kHz and the image at 114 kHz. The matched filter takes away what is left.
    // At 228 kHz, e^(-j 2 pi 57 kHz t) takes four values in turn.
    const std::array<Complex, 4> mixer{1.0, Complex(0, -1), -1.0, Complex(0, 1)};
    std::vector<Complex> band(multiplex.size() / kDecimation);
    for (std::size_t j = 0; j < band.size(); ++j) {
        Complex sum = 0;
        for (std::size_t i = 0; i < kDecimation; ++i) {
            const std::size_t n = j * kDecimation + i;
            sum += multiplex[n] * mixer[n % mixer.size()];
        }
        band[j] = sum / static_cast<double>(kDecimation);
    }
    return band;
}

double SubcarrierPhaseFromRds(std::span<const Complex> band) {
    // m(t) sin(w t + phase), mixed down, is m(t) e^(j (phase - pi/2)) / 2: squaring takes
    // away the sign of m and leaves twice the angle.
    Complex squares = 0;
    for (const Complex value : band) squares += value * value;
    return std::remainder(std::arg(squares) / 2.0 + std::numbers::pi / 2.0, std::numbers::pi);
}

RdsReception ReceiveRds(std::span<const double> multiplex) {
    RdsReception reception;
    const std::vector<Complex> band = RdsBand(multiplex);
    const std::optional<double> pilot = PilotPhase(multiplex);
    reception.carrierPhase = pilot ? 3.0 * *pilot : SubcarrierPhaseFromRds(band);
    const Complex along = std::polar(1.0, -(reception.carrierPhase - std::numbers::pi / 2.0));
    for (const Complex value : band) reception.baseband.push_back(std::real(value * along));

    const std::vector<double> decisions =
        BiphaseDecisions(Filter(reception.baseband, ReceiveFilter()));
    rds::GroupSync sync;
    for (std::size_t i = 1; i < decisions.size(); ++i) {
        // A data 1 is a change of the coded level.
        const bool bit = (decisions[i] > 0) != (decisions[i - 1] > 0);
        reception.bits.push_back(bit);
        if (const auto group = sync.Push(bit)) reception.groups.push_back(*group);
    }
    return reception;
}

}  // namespace tarvix::test
