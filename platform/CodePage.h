#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvix {

// The system's 8-bit code page, in which every text crosses the registry and the card
// library: the ANSI code page on Windows, Latin-1 elsewhere. One byte per character.

std::u16string FromCodePage(std::string_view text);
// Empty when a character of `text` has no byte of its own in the code page.
std::optional<std::string> ToCodePage(std::u16string_view text);

// The Windows number of the system's code page: the ANSI code page on Windows, 28591 (Latin-1)
// elsewhere.
unsigned SystemCodePage();

// A text that another machine wrote in the code page of the given Windows number (1252, 1250,
// 1254, … 28591 for Latin-1). A byte the code page leaves undefined becomes U+FFFD. Empty when
// this system does not know the code page.
std::optional<std::u16string> FromNumberedCodePage(std::string_view text, unsigned codePage);

}  // namespace tarvix
