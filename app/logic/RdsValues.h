#pragma once

#include <string>

namespace tarvix {

// Encodings of RDS item values. Each follows its rule for any number, -1 included.

// "0", "1", "9": the decimal text.
std::string DecimalValue(int number);
// "00", "07", "31": one "0" in front below 10.
std::string TwoDigitValue(int number);
// "007", "099", "255": "00" in front below 10, "0" in front below 100.
std::string ThreeDigitValue(int number);
// A text of exactly one character whose code is the low 8 bits of `code`.
std::string OneByteValue(int code);

// "CCAC": the upper byte of the programme identification, from the country list's index
// (country code index + 1) and the area-coverage index.
std::string CountryAreaValue(int countryIndex, int areaIndex);
// "ECC": the one byte index + 5 ("E0" is 5, "E4" is 9).
std::string ExtendedCountryValue(int eccIndex);
// "AF1": the one byte index + 5 ("87.6" is 5, "107.9" is 208).
std::string AlternativeFrequencyValue(int afIndex);

}  // namespace tarvix
