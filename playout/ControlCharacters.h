#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvix::playout {

// The one rule of the link for characters that are not text: C0 (tabs and line ends
// included), DEL, C1, the line and paragraph separators (U+2028, U+2029) and the bidirectional
// controls (U+061C, U+200E, U+200F, U+202A … U+202E, U+2066 … U+2069). A text for the card
// leaves them out; the log shows them as escapes, so that nothing a peer sends can end a log
// line, start one of its own or turn one around.
bool IsControlCharacter(char32_t code);
// How the log shows a control character: "\x1B" up to 0xFF, "\u2028" above.
std::string EscapedControl(char32_t code);

// Blanks and tabs off both ends.
std::string_view Trimmed(std::string_view text);
std::u16string_view Trimmed(std::u16string_view text);

// The lines of a text (ending CR, LF, CR LF, U+2028 or U+2029), each with its tabs as blanks and
// without its other control characters. A line that is empty then, or blank, is no line and
// left out: "Artist\n\0\nTitle" has two lines.
std::vector<std::u16string> TextLines(std::u16string_view text);

}  // namespace tarvix::playout
