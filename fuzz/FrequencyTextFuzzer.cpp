// The frequency text: every frequency prints in the display's form and reads back truncated to
// 10 kHz; any text, with any step, tunes to a frequency inside the band.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

#include "app/logic/FrequencyText.h"
#include "fuzz/FuzzCheck.h"

namespace {

using tarvix::fuzz::Require;

// Both ends of the band count as inside. The same test judges the results of WrapToBand and
// SteppedFrequency and tells whether a frequency needed wrapping at all.
bool InBand(std::uint32_t kHz) {
    return kHz >= tarvix::kBandBottomKHz && kHz <= tarvix::kBandTopKHz;
}

// Whole megahertz, ".", two digits, "0MHz".
bool InDisplayForm(const std::string& text) {
    // The 7 is the point, two digits and the four characters of "0MHz": "100.050MHz" has its point
    // at 3 and is 10 long. Checking the length first keeps the reads after the point inside the
    // text.
    const auto point = text.find('.');
    if (point == std::string::npos || point == 0 || text.size() != point + 7) return false;
    for (std::size_t i = 0; i < point; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return std::isdigit(static_cast<unsigned char>(text[point + 1])) &&
           std::isdigit(static_cast<unsigned char>(text[point + 2])) &&
           text.compare(point + 3, 4, "0MHz") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Drawn from the whole 32-bit range, so most values lie far outside the band.
    const auto kHz = input.ConsumeIntegral<std::uint32_t>();
    const auto step = input.ConsumeIntegral<std::int32_t>();
    const std::string anyText = input.ConsumeRemainingBytesAsString();

    const std::string text = tarvix::FrequencyText(kHz);
    Require(InDisplayForm(text), "display form");
    // 100057 becomes 100050, because the text shows only two digits that vary after the point.
    const std::uint32_t truncated = kHz / 10 * 10;
    const std::int32_t readBack = tarvix::FrequencyFromText(text);
    // 2147483640 is the largest multiple of 10 that fits; from 2147483650 on, the reader must fall
    // back to 10000.
    if (truncated <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        Require(readBack == static_cast<std::int32_t>(truncated), "reads back to 10 kHz");
    } else {
        Require(readBack == 10000, "a text too large for 32 bits reads as 10000");
    }

    const std::uint32_t wrapped = tarvix::WrapToBand(kHz);
    Require(InBand(wrapped), "wrapping lands in the band");
    // Read as an implication: if kHz was already in the band, wrapping must not move it.
    Require(!InBand(kHz) || wrapped == kHz, "a frequency in the band stays");
    Require(tarvix::FrequencyFromText(tarvix::FrequencyText(wrapped)) ==
                static_cast<std::int32_t>(wrapped / 10 * 10),
            "a wrapped frequency reads back to 10 kHz");

    // The step may be negative or as large as 32 bits allow, and the text need not be a frequency.
    Require(InBand(tarvix::SteppedFrequency(anyText, step)), "any text and step tune in the band");
    Require(tarvix::SteppedFrequency(tarvix::FrequencyText(wrapped), 0) == wrapped / 10 * 10,
            "a step of 0 keeps the displayed frequency");
    return 0;
}
