#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvix::sim {

// One call of a card entry point, as a journal line records it.
struct CardCall {
    enum class Entry { IsTarvix2007, SetFrequency, SetMono, SetStereo, SetRds };
    Entry entry = Entry::IsTarvix2007;
    std::uint32_t frequencyKHz = 0;  // SetFrequency
    std::uint32_t level = 0;         // SetFrequency
    std::string name;                // SetRDS
    std::string value;               // SetRDS
};

// What is wrong with a line that is not a journal line. The line's text in it is written as the
// journal writes texts (QuoteForJournal), so that a byte such as NUL shows rather than ends it.
class JournalLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "IsTarvix2007", "SetFrequency 100000 2", "SetMono", "SetStereo", "SetRDS "PS00" "ROCK"".
std::string JournalLine(const CardCall& call);

// The call a line records (without its line end); throws JournalLineError.
CardCall ParseJournalLine(std::string_view line);

}  // namespace tarvix::sim
