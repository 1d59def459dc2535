/*
 * Builds the texts of the RDS lists from counted ranges and fixed sets; the order matters, since
 * inserting or moving an entry changes what a chosen index means.
 */
#include "app/logic/RdsOptionLists.h"

#include <cstdint>

#include "rds/ProgrammeTypes.h"

namespace tarvix {
namespace {

std::vector<std::string> Numbers(int first, int last) {
    std::vector<std::string> entries;
    for (int n = first; n <= last; ++n) entries.push_back(std::to_string(n));
    return entries;
}

}  // namespace

// The names are the encoder's too: one list, so the panel and the receiver's view agree.
std::vector<std::string> ProgrammeTypeEntries() {
    std::vector<std::string> entries;
    for (std::uint8_t code = 0; code < 32; ++code) entries.push_back(rds::ProgrammeTypeName(code));
    return entries;
}

std::vector<std::string> DurationEntries() {
    return Numbers(0, 9);
}

// Index 0 is "1", so the country code is the index plus one; CountryAreaValue adds that one.
std::vector<std::string> CountryCodeEntries() {
    std::vector<std::string> entries;
    for (const char digit : std::string("123456789ABCDEF")) entries.emplace_back(1, digit);
    return entries;
}

std::vector<std::string> AreaCoverageEntries() {
    std::vector<std::string> entries{"L", "I", "N", "S"};
    // The four letters take indexes 0 to 3, so "R1" is 4 and "R12" is 15, the highest that fits in
    // the four bits below the country code.
    for (int region = 1; region <= 12; ++region) entries.push_back("R" + std::to_string(region));
    return entries;
}

std::vector<std::string> ProgrammeReferenceEntries() {
    return Numbers(0, 255);
}

std::vector<std::string> FlagEntries() {
    return {"0", "1"};
}

std::vector<std::string> ExtendedCountryCodeEntries() {
    return {"E0", "E1", "E2", "E3", "E4"};
}

std::vector<std::string> AlternativeFrequencyEntries() {
    std::vector<std::string> entries;
    // Counting whole tenths of a megahertz avoids floating-point drift: 876 gives "87.6" at index
    // 0 and 1079 gives "107.9" at index 203.
    for (int tenths = 876; tenths <= 1079; ++tenths) {
        entries.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    }
    return entries;
}

std::vector<std::string> FixedAlternativeFrequencyEntries() {
    return {"empty"};
}

}  // namespace tarvix
