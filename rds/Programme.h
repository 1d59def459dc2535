#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "rds/Vocabulary.h"

namespace tarvix::rds {

// AF codes of IEC 62106: 1 … 204 are 87.6 … 107.9 MHz in steps of 100 kHz.
inline constexpr std::uint8_t kAfFiller = 205;
inline constexpr std::uint8_t kNoAf = 224;  // count code for "no AF"; 224 + n: n AFs follow

// What the encoder holds, as its items set it. Texts are in RDS codes.
struct Programme {
    bool encoderOn = false;                     // "PWR"
    std::array<std::string, kPsSlots> psNames;  // eight RDS codes each
    std::array<int, kPsSlots> durations{};      // seconds on air; 0 leaves the slot out
    std::string radiotext;                      // up to 64 RDS codes
    std::uint8_t programmeType = 0;
    bool trafficProgramme = false;
    bool trafficAnnouncement = false;
    bool music = false;
    std::uint8_t countryArea = 0;  // the PI's upper byte
    std::uint8_t reference = 0;    // the PI's lower byte
    std::optional<std::uint8_t> extendedCountry;
    std::array<bool, kDecoderIdBits> decoderId{};  // d0 … d3
    std::uint8_t afCount = kNoAf;
    std::array<std::uint8_t, kAlternativeFrequencies> afs{};  // AF codes; fillers at first

    Programme();
    std::uint16_t Pi() const { return static_cast<std::uint16_t>(countryArea << 8 | reference); }
    // A PI whose country code is 0 is no PI at all, and "CCAC" cannot give one, so a
    // programme has a PI once its "CCAC" came.
    bool HasPi() const { return countryArea != 0; }
};

// The frequency an AF code stands for, in tenths of a megahertz (1 → 876).
int AfTenthsOfMegahertz(std::uint8_t code);

}  // namespace tarvix::rds
