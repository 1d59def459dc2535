/*
 * Converts between kilohertz and the display text, and steps a shown frequency by parsing its
 * text, adding the signed step and wrapping the sum into the band.
 */
#include "app/logic/FrequencyText.h"

#include "app/logic/IntegerText.h"

namespace tarvix {

std::string FrequencyText(std::uint32_t kHz) {
    return std::to_string(kHz / 1000) + "." + std::to_string((kHz % 1000) / 100) +
           std::to_string((kHz % 100) / 10) + "0MHz";
}

// Removing the point gives kilohertz only when three decimals follow it: "87.600MHz" becomes
// 87600, but "87.6MHz" would become 876.
std::int32_t FrequencyFromText(std::string_view text) {
    std::string digits(text);
    if (const auto unit = digits.find("MHz"); unit != std::string::npos) digits.erase(unit, 3);
    if (const auto point = digits.find('.'); point != std::string::npos) digits.erase(point, 1);
    return ParseDecimal(digits).value_or(10000);
}

std::uint32_t WrapToBand(std::uint32_t sum) {
    if (sum > kBandTopKHz) sum = kBandBottomKHz;
    if (sum < kBandBottomKHz) sum = kBandTopKHz;
    return sum;
}

// From "108.000MHz" a step of 100 gives 108100 and so 86000; from "86.000MHz" a step of -100 gives
// 85900 and so 108000.
std::uint32_t SteppedFrequency(std::string_view text, std::int32_t stepKHz) {
    // 32-bit wrap-around arithmetic, read as unsigned.
    return WrapToBand(static_cast<std::uint32_t>(FrequencyFromText(text)) +
                      static_cast<std::uint32_t>(stepKHz));
}

std::string TrayHint(const std::string& frequencyText, bool stereo, const std::string& ps00) {
    return "Freq=" + frequencyText + (stereo ? " Mode=Stereo" : " Mode=Mono") + " PS00=" + ps00;
}

}  // namespace tarvix
