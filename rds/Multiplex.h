#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rds/AirStream.h"
#include "rds/BiphaseSymbol.h"
#include "rds/MultiplexTiming.h"

namespace tarvix::rds {

// Full scale of a sample is full deviation (75 kHz). The card's multiplex carries no
// programme audio here, only what the card adds to it:
inline constexpr double kPilotLevel = 0.09;  // the pilot's amplitude
inline constexpr double kRdsLevel = 0.04;    // the largest excursion the RDS signal can reach
inline constexpr double kFullScale = 32767.0;

// The FM multiplex baseband the card sends to its modulator, as 16-bit samples at 228 kHz,
// slot after slot of the air stream:
//  - while the card is in stereo, the 19 kHz pilot, sin(2 pi 19 kHz t);
//  - while a slot carries a group, its bits differentially coded (a 1 inverts the coded
//    level, a 0 keeps it) and sent as shaped biphase symbols (BiphaseSymbol.h) on a 57 kHz
//    subcarrier, sin(2 pi 57 kHz t): in phase with the pilot's third harmonic, as IEC 62106
//    asks, and sent the same way in mono;
//  - while the transmitter is off, silence.
// A symbol reaches kSymbolReachBits bit periods beyond its own on either side, so the samples
// of a bit period are complete only once the bits after it are known: each Take gives the
// samples up to that point, and Finish the rest. The memory used stays the same however long
// the air runs.
// After the last slot, the bit periods that its last symbols reach into.
inline constexpr int kTailSamples = kSymbolReachBits * kSamplesPerBit;

class Multiplex {
public:
    Multiplex();

    // Appends to `samples` the bit periods that the slot completes.
    void Take(const AirSlot& slot, std::vector<std::int16_t>& samples);
    // The air ends after the slots taken: appends the bit periods still due, so that every
    // slot taken has given kSamplesPerGroup samples in all, and then the kTailSamples in which
    // the last symbols fade out: a receiver's filters need them to read the last bits.
    void Finish(std::vector<std::int16_t>& samples);

private:
    struct BitPeriod {
        float symbol = 0;  // +1 or -1 for a coded 1 or 0; 0 where no bit is sent
        bool stereo = false;
        bool onAir = false;
    };
    void Push(const BitPeriod& period, std::vector<std::int16_t>& samples);
    // Appends the samples of the bit period in the middle of the window.
    void Synthesize(std::vector<std::int16_t>& samples) const;

    // The modulated symbol of a coded 1 at its level, and one bit period of the pilot.
    std::array<float, kSymbolSamples> symbol_{};
    std::array<float, kSamplesPerBit> pilot_{};

    // The bit periods whose symbols reach the one in the middle, oldest first, from `oldest_`
    // on round the ring.
    std::array<BitPeriod, kSymbolSpanBits> window_{};
    std::size_t oldest_ = 0;
    std::uint64_t pushed_ = 0;
    bool codedLevel_ = false;  // of the differential coding
    BitPeriod last_;           // the latest period of a slot
};

}  // namespace tarvix::rds
