#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvix::test {

// The samples as fractions of full scale.
std::vector<double> ToFullScale(std::span<const std::int16_t> samples);

// The sinusoid of `frequency` in the signal, as the complex amplitude c such that the signal
// holds |c| sin(2 pi f t + arg(c)), t = 0 at the first sample. Exact when the signal holds
// whole cycles of it.
std::complex<double> Sinusoid(std::span<const double> signal, double frequency, double rate);

// Where the signal's energy lies: a periodogram through a Hann window.
class Spectrum {
public:
    Spectrum(std::span<const double> signal, double rate);
    // The energy between the two frequencies, as a fraction of the whole.
    double Share(double from, double to) const;
    // The frequency of the strongest bin between the two, refined between its neighbours.
    double PeakFrequency(double from, double to) const;

private:
    std::size_t Bin(double frequency) const;

    std::vector<double> power_;  // from 0 Hz to half the rate
    double binWidth_;
    double total_ = 0;
};

}  // namespace tarvix::test
