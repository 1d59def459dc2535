#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix::schedule {

// The small pieces of reading a schedule's text: blanks are spaces and tabs, as the link has
// them; words are read without regard to case.

std::string_view Trimmed(std::string_view text);
// The words between blanks.
std::vector<std::string_view> Words(std::string_view text);
// `word` is `lower` in any case; `lower` is ASCII lower case.
bool SameWord(std::string_view word, std::string_view lower);
// Decimal digits only, at most `largest`; leading zeros allowed.
std::optional<unsigned> Number(std::string_view digits, unsigned largest);
// A piece of the text quoted in an error: at most a few dozen bytes, cut on a UTF-8 character,
// with every control character as "?", so that the message stays one short printable line.
std::string Shown(std::string_view piece);

}  // namespace tarvix::schedule
