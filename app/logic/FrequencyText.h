#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvix {

inline constexpr std::uint32_t kBandBottomKHz = 86000;
inline constexpr std::uint32_t kBandTopKHz = 108000;

// The frequency as the display shows it and the store keeps it: whole megahertz, ".", the
// hundreds and tens of kilohertz, "0", "MHz" ("100.000MHz"). Units of kilohertz are dropped.
std::string FrequencyText(std::uint32_t kHz);

// Kilohertz read back from a display text: the first "MHz" and then the first "." removed,
// the rest read as a decimal integer; 10000 when it does not read as one.
std::int32_t FrequencyFromText(std::string_view text);

// A sum brought into the band: above the top it wraps to the bottom, then below the
// bottom to the top. A sum that came out negative counts as above the top.
std::uint32_t WrapToBand(std::uint32_t sum);

// The frequency a step of `stepKHz` leads to from the display text `text`.
std::uint32_t SteppedFrequency(std::string_view text, std::int32_t stepKHz);

// The notification-area hint: "Freq=<text> Mode=Stereo|Mono PS00=<ps00>".
std::string TrayHint(const std::string& frequencyText, bool stereo, const std::string& ps00);

}  // namespace tarvix
