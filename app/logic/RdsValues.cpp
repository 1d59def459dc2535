/*
 * Turns numbers and list indexes into the texts of RDS values, either decimals or a single raw
 * byte.
 */
#include "RdsValues.h"

namespace tarvix {

std::string DecimalValue(int number) {
    return std::to_string(number);
}

std::string TwoDigitValue(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

std::string ThreeDigitValue(int number) {
    const char* padding = number < 10 ? "00" : number < 100 ? "0" : "";
    return padding + std::to_string(number);
}

// A code of 0 gives a string of length 1 holding a NUL, so its length must be kept with it; -1
// gives the byte 0xFF.
std::string OneByteValue(int code) {
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code & 0xFF)));
}

// The country code fills the upper four bits and the area the lower: indexes 0 and 4 give 1 * 16 +
// 4, "020".
std::string CountryAreaValue(int countryIndex, int areaIndex) {
    return ThreeDigitValue((countryIndex + 1) * 16 + areaIndex);
}

std::string ExtendedCountryValue(int eccIndex) {
    return OneByteValue(eccIndex + 5);
}

std::string AlternativeFrequencyValue(int afIndex) {
    return OneByteValue(afIndex + 5);
}

}  // namespace tarvix
