// The FM multiplex measured on the signal itself: the pilot, where the RDS energy lies, its
// bit rate, levels, the subcarrier's phase against the pilot, and silence when nothing is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "rds/Multiplex.h"
#include "rds/MultiplexTiming.h"
#include "tests/support/MultiplexRecording.h"
#include "tests/support/RdsDemodulator.h"
#include "tests/support/SignalMeasures.h"

namespace tarvix {
namespace {

constexpr double kRate = rds::kMultiplexRate;
constexpr std::size_t kSlots = 115;         // 10 s
constexpr std::size_t kSpectrumSlots = 26;  // 2.3 s, just under 2^19 samples

void SetStation(test::RdsStation& station, bool stereo) {
    if (stereo) {
        station.card.SetStereo();
    } else {
        station.card.SetMono();
    }
    station.Set("CCAC", "098").Set("PREF", "004").Set("PS00", "MULTIPLX").Set("PD00", "2");
    station.Set("PS01", "MEASURED").Set("PD01", "1").Set("RT", "Measured on the produced signal");
}

std::vector<double> Multiplex(bool stereo, std::size_t slots = kSlots) {
    test::RdsStation station;
    SetStation(station, stereo);
    const test::MultiplexRecording recording = test::RecordMultiplex(station, slots);
    EXPECT_EQ(recording.samples.size(), slots * rds::kSamplesPerGroup + rds::kTailSamples);
    return test::ToFullScale(recording.samples);
}

class MultiplexSignal : public ::testing::TestWithParam<bool> {};  // stereo or mono

// The air ends once the last group's last symbol has gone out whole: the end holds exactly what
// the same air holds there when a slot without RDS follows it.
TEST_P(MultiplexSignal, TheLastSymbolFadesOutWhole) {
    constexpr std::size_t kGroups = 12;
    test::RdsStation ending;
    SetStation(ending, GetParam());
    const test::MultiplexRecording ended = test::RecordMultiplex(ending, kGroups);
    test::RdsStation continuing;
    SetStation(continuing, GetParam());
    const test::MultiplexRecording continued = test::RecordMultiplex(
        continuing, kGroups + 1, [](std::size_t slot, test::RdsStation& station) {
            if (slot == kGroups) station.Set("PWR", "0");
        });
    ASSERT_EQ(ended.samples.size(), kGroups * rds::kSamplesPerGroup + rds::kTailSamples);
    const auto end = continued.samples.begin() + static_cast<std::ptrdiff_t>(ended.samples.size());
    EXPECT_TRUE(std::equal(continued.samples.begin(), end, ended.samples.begin()));
    const auto lastBit = ended.samples.end() - rds::kTailSamples - rds::kSamplesPerBit;
    EXPECT_TRUE(std::any_of(lastBit, ended.samples.end(), [](std::int16_t s) { return s != 0; }));
}

TEST_P(MultiplexSignal, PilotAt19kHzOnlyInStereo) {
    const bool stereo = GetParam();
    const std::vector<double> multiplex = Multiplex(stereo, kSpectrumSlots);
    const double pilot = std::abs(test::Sinusoid(multiplex, 19000, kRate));
    const test::Spectrum spectrum(multiplex, kRate);
    if (stereo) {
        EXPECT_NEAR(pilot, 0.09, 0.0005);
        EXPECT_NEAR(spectrum.PeakFrequency(5000, 50000), 19000, 0.5);
    } else {
        EXPECT_LT(pilot, 0.0005);
        EXPECT_LT(spectrum.Share(18000, 20000), 1e-6);
    }
}

TEST_P(MultiplexSignal, RdsEnergyLiesAround57kHzWithTheCarrierItselfBare) {
    const test::Spectrum spectrum(Multiplex(GetParam(), kSpectrumSlots), kRate);
    const double rds = 1.0 - spectrum.Share(18900, 19100);
    const double lower = spectrum.Share(57000 - 2400, 57000);
    const double upper = spectrum.Share(57000, 57000 + 2400);
    EXPECT_GT((lower + upper) / rds, 0.9999);
    EXPECT_NEAR(lower / upper, 1.0, 0.02);
    // Biphase symbols have no energy at 0 Hz, so none at the carrier once modulated.
    EXPECT_LT(spectrum.Share(56900, 57100) / rds, 0.005);
}

// The squared baseband of biphase symbols dips at every change of sign: always in the middle
// of a bit, at its edges only sometimes. Its strongest line near 1 kHz is the bit rate.
TEST_P(MultiplexSignal, BitRateIs1187AndAHalf) {
    const test::RdsReception reception = test::ReceiveRds(Multiplex(GetParam()));
    std::vector<double> squares(reception.baseband.size());
    std::transform(reception.baseband.begin(), reception.baseband.end(), squares.begin(),
                   [](double value) { return value * value; });
    const test::Spectrum spectrum(squares, test::kBandRate);
    EXPECT_NEAR(spectrum.PeakFrequency(800, 1600), 1187.5, 0.05);
}

INSTANTIATE_TEST_SUITE_P(StereoAndMono, MultiplexSignal, ::testing::Bool(), test::StereoOrMono);

TEST(MultiplexLevels, RdsReachesFourPercentAndNoMore) {
    const std::vector<double> rds = Multiplex(false);
    const double peak = std::abs(*std::max_element(
        rds.begin(), rds.end(), [](double a, double b) { return std::abs(a) < std::abs(b); }));
    EXPECT_LE(peak, 0.04 + 1.0 / 32767);
    EXPECT_GT(peak, 0.035);
}

// IEC 62106 locks the subcarrier to the pilot's third harmonic, in phase or in quadrature;
// this encoder sends it in phase, and it stays so from the first second to the last.
TEST(MultiplexLevels, SubcarrierStaysInPhaseWithThePilotsThirdHarmonic) {
    const std::vector<double> multiplex = Multiplex(true);
    const std::span<const double> all(multiplex);
    for (const std::size_t second : {0u, 4u, 8u}) {
        const auto part = all.subspan(second * rds::kMultiplexRate, rds::kMultiplexRate);
        const std::optional<double> pilot = test::PilotPhase(part);
        ASSERT_TRUE(pilot);
        const double subcarrier = test::SubcarrierPhaseFromRds(test::RdsBand(part));
        const double apart = std::remainder(3.0 * *pilot - subcarrier, std::numbers::pi);
        EXPECT_NEAR(apart * 180 / std::numbers::pi, 0, 10) << "in second " << second;
    }
}

struct Silence {
    const char* what;
    std::function<void(test::RdsStation&)> make;
    bool pilot;
};

TEST(MultiplexLevels, NothingButThePilotWhenNothingIsSent) {
    const std::vector<Silence> cases{
        {"transmitter off", [](test::RdsStation& s) { s.card.SetFrequency(86000, 0); }, false},
        {"encoder off, mono", [](test::RdsStation& s) { s.Set("PWR", "0"); }, false},
        {"encoder off, stereo",
         [](test::RdsStation& s) {
             s.Set("PWR", "0");
             s.card.SetStereo();
         },
         true}};
    for (const Silence& silence : cases) {
        SCOPED_TRACE(silence.what);
        test::RdsStation station;
        SetStation(station, false);
        silence.make(station);
        const test::MultiplexRecording recording = test::RecordMultiplex(station, 12);
        EXPECT_TRUE(recording.groups.empty());
        ASSERT_EQ(recording.samples.size(), 12 * rds::kSamplesPerGroup + rds::kTailSamples);
        const std::vector<double> multiplex = test::ToFullScale(recording.samples);
        if (!silence.pilot) {
            EXPECT_TRUE(std::all_of(recording.samples.begin(), recording.samples.end(),
                                    [](std::int16_t sample) { return sample == 0; }));
            continue;
        }
        EXPECT_NEAR(std::abs(test::Sinusoid(multiplex, 19000, kRate)), 0.09, 0.0005);
        EXPECT_LT(test::Spectrum(multiplex, kRate).Share(50000, 64000), 1e-6);
    }
}

}  // namespace
}  // namespace tarvix
