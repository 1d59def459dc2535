#pragma once

#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "rds/Group.h"

namespace tarvix::test {

// A receiver's RDS demodulator of the project's own, written from what IEC 62106 says of the
// signal, not from how the encoder makes it: a 57 kHz subcarrier locked to the pilot's third
// harmonic, carrying differentially coded biphase symbols at 1187.5 bit/s, shaped so that the
// receiver's half of the shaping, H_R(f) = cos(pi f t_d / 4) up to 2 / t_d, completes a cosine
// roll-off. It finds the symbol timing by itself. The multiplex comes at 228 kHz, as fractions
// of full scale.

inline constexpr double kBandRate = 19000;  // of the band mixed down: 16 samples a bit

// The pilot's phase, of sin(2 pi 19 kHz t + phase) with t = 0 at the first sample, when the
// multiplex has a pilot.
std::optional<double> PilotPhase(std::span<const double> multiplex);

// The 57 kHz band mixed down to 0 Hz (by e^(-j 2 pi 57 kHz t)), at kBandRate.
std::vector<std::complex<double>> RdsBand(std::span<const double> multiplex);

// The phase of the subcarrier sin(2 pi 57 kHz t + phase) that the symbols ride on, found from
// the band alone, modulo pi: the axis along which the symbols lie.
double SubcarrierPhaseFromRds(std::span<const std::complex<double>> band);

struct RdsReception {
    // The phase of the 57 kHz carrier the band was mixed with: three times the pilot's phase
    // when there is a pilot, else SubcarrierPhaseFromRds.
    double carrierPhase = 0;
    std::vector<double> baseband;    // the band along that carrier, at kBandRate
    std::vector<bool> bits;          // after biphase and differential decoding
    std::vector<rds::Group> groups;  // found in the bits by the offset words
};

RdsReception ReceiveRds(std::span<const double> multiplex);

}  // namespace tarvix::test
