/*
 * Sorts characters into text, blanks, line ends and controls, for texts bound for the card and for
 * the log. TextLines builds on the other tests and cleans a text while it splits it, in one pass.
 */
#include "playout/ControlCharacters.h"

#include <array>
#include <cstdio>

namespace tarvix::playout {
namespace {

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t';
}

bool IsLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029';
}

// The result points into the caller's text and is good only while that lives.
template <typename View>
View TrimmedView(View text) {
    while (!text.empty() && IsBlank(static_cast<char32_t>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && IsBlank(static_cast<char32_t>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

bool IsControlCharacter(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
           code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

std::string EscapedControl(char32_t code) {
    // Room for the longest escape: %04X is a minimum width, so a full 32-bit code gives ten
    // characters and the end zero.
    std::array<char, 12> text{};
    std::snprintf(text.data(), text.size(), code <= 0xFF ? "\\x%02X" : "\\u%04X",
                  static_cast<unsigned>(code));
    return text.data();
}

std::string_view Trimmed(std::string_view text) {
    return TrimmedView(text);
}

std::u16string_view Trimmed(std::u16string_view text) {
    return TrimmedView(text);
}

std::vector<std::u16string> TextLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::u16string line;
    const auto endLine = [&] {
        if (!Trimmed(std::u16string_view(line)).empty()) lines.push_back(line);
        line.clear();
    };
    for (const char16_t c : text) {
        // Line ends and tabs are control characters too, so both are tested before the rule that
        // drops those. CR LF ends two lines, the second empty and left out.
        if (IsLineEnd(c)) {
            endLine();
        } else if (c == u'\t') {
            line += u' ';
        } else if (!IsControlCharacter(c)) {
            line += c;
        }
    }
    endLine();
    return lines;
}

}  // namespace tarvix::playout
