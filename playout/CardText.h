#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvix::playout {

// Texts from outside the program (a playout system's lines, frames and files) reach the card as
// the window's edits let the operator's texts reach it: one line of printable characters in the
// system's 8-bit code page. The edits themselves apply the same rule inside the toolkit; this is
// its form without one.

// One line of printable text: the text's lines (TextLines() in ControlCharacters.h: tabs as
// blanks, other control characters left out, a line of nothing else no line) joined by one
// blank, since a line break parts words.
std::u16string OneLine(std::u16string_view text);

// The text as the card's radiotext: one line (above), each character that the code page lacks
// becomes a blank (the edits refuse such a character; a link cannot ask its sender again), and a
// text longer than 64 characters is cut at the last blank that fits, or at 64 where there is no
// such blank. Blanks the cut leaves at the end go with it. A text of blanks alone is empty: no
// text, as from any other source; no-break and zero-width spaces count as blanks for that.
std::string ToCardRadiotext(std::u16string_view text);
// The text's first `count` characters as the card's radiotext counts them: a character beyond the
// basic plane, a pair of surrogates, is one.
std::u16string_view FirstCharacters(std::u16string_view text, std::size_t count);

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF); empty when the bytes
// are not UTF-8.
std::optional<std::u16string> FromUtf8(std::string_view bytes);

// Bytes from outside: UTF-8 where they are valid UTF-8, else the system's code page.
std::u16string FromOutsideBytes(std::string_view bytes);

}  // namespace tarvix::playout
