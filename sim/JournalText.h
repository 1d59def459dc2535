#pragma once

#include <string>
#include <string_view>

namespace tarvix::sim {

// A text as the journal writes it: between double quotes, with bytes outside 0x20..0x7E,
// the double quote and the backslash written as \xNN (two upper-case hex digits).
std::string QuoteForJournal(std::string_view text);

// The text that QuoteForJournal wrote at the front of `rest`; `rest` moves past it. Throws
// std::invalid_argument saying what is wrong: no opening or closing quote, a broken escape, a
// byte that should have been escaped.
std::string ReadQuoted(std::string_view& rest);

}  // namespace tarvix::sim
