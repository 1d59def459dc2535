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

}  // namespace tarvix
