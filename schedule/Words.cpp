/*
 * Cuts schedule text into words, compares and converts them, and prepares pieces of it for error
 * messages. Trimmed and Words return views into the caller's text, so that text must outlive them.
 * Case folding touches ASCII letters only, so the bytes of other UTF-8 characters are compared as
 * they stand.
 */
#include "schedule/Words.h"

#include <cstddef>

namespace tarvix::schedule {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

constexpr std::size_t kShownBytes = 40;

}  // namespace

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        const std::size_t begin = at;
        while (at < text.size() && !IsBlank(text[at])) ++at;
        // Blanks at the end of the text leave `at` equal to `begin`, and no empty word is added.
        if (at > begin) words.push_back(text.substr(begin, at - begin));
    }
    return words;
}

bool SameWord(std::string_view word, std::string_view lower) {
    if (word.size() != lower.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(word[i]) != lower[i]) return false;
    }
    return true;
}

std::optional<unsigned> Number(std::string_view digits, unsigned largest) {
    if (digits.empty()) return std::nullopt;
    unsigned value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after every digit, so "245" with a largest of 23 fails at 24. The step above
        // cannot wrap as long as largest * 10 + 9 fits in unsigned.
        if (value > largest) return std::nullopt;
    }
    return value;
}

std::string Shown(std::string_view piece) {
    const bool cut = piece.size() > kShownBytes;
    if (cut) {
        // piece[end] is the first byte dropped. While it is a continuation byte the cut would
        // split a character: a two-byte character at bytes 39 and 40 moves the end to 39 and is
        // dropped whole.
        std::size_t end = kShownBytes;
        while (end > 0 && IsContinuationByte(piece[end])) --end;
        piece = piece.substr(0, end);
    }
    std::string shown;
    for (const char c : piece) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    if (cut) shown += "...";
    return shown;
}

}  // namespace tarvix::schedule
