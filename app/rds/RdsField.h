#pragma once

#include <compare>

namespace tarvix {

// The families of values in the RDS data set. A family of several numbers them as the encoder
// numbers its items: programme-service name 03 is {ServiceName, 3}, sent as "PS03".
enum class RdsFamily {
    ServiceName,  // 00 … 39; the operator edits 00 … 16, the upload fills the rest
    Duration,     // 00 … 39, as the names
    Radiotext,
    ProgrammeType,
    TrafficProgramme,
    TrafficAnnouncement,
    MusicSpeech,
    CountryCode,
    AreaCoverage,
    ExtendedCountryCode,
    ProgrammeReference,
    DecoderIdentification,  // 0 … 3; the operator chooses 0 (mono/stereo) and 2 (compression)
    AlternativeFrequency,   // 0 … 7; the operator chooses 1, the others are fixed
};

// One value of the RDS data set: a control of the panel, or a fixed value that the upload sends
// beside them. Its place in the field table and in the fixed orders is found by this.
struct RdsField {
    RdsFamily family;
    int number = 0;

    auto operator<=>(const RdsField&) const = default;
};

}  // namespace tarvix
