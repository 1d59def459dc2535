#pragma once

#include <string>
#include <vector>

namespace tarvix {

// The entries of the RDS panel's lists, in list order; an entry's index is its code.

std::vector<std::string> ProgrammeTypeEntries();         // "Undefined" … "Alarm", 32
std::vector<std::string> DurationEntries();              // "0" … "9"
std::vector<std::string> CountryCodeEntries();           // "1" … "9", "A" … "F"
std::vector<std::string> AreaCoverageEntries();          // "L", "I", "N", "S", "R1" … "R12"
std::vector<std::string> ProgrammeReferenceEntries();    // "0" … "255"
std::vector<std::string> FlagEntries();                  // "0", "1"
std::vector<std::string> ExtendedCountryCodeEntries();   // "E0" … "E4"
std::vector<std::string> AlternativeFrequencyEntries();  // "87.6" … "107.9", 204
// The one entry of the alternative-frequency lists that the operator cannot change.
std::vector<std::string> FixedAlternativeFrequencyEntries();  // "empty"

}  // namespace tarvix
