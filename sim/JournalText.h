#pragma once

#include <string>
#include <string_view>

namespace tarvix::sim {

// A text as the journal writes it: between double quotes, with bytes outside 0x20..0x7E,
// the double quote and the backslash written as \xNN (two upper-case hex digits).
std::string QuoteForJournal(std::string_view text);

}  // namespace tarvix::sim
