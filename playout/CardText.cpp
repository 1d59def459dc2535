#include "playout/CardText.h"

#include <algorithm>

#include "platform/CodePage.h"
#include "playout/ControlCharacters.h"
#include "rds/Vocabulary.h"

namespace tarvix::playout {
namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// UTF-16 units of the character at `i`: two for a pair of surrogates, one for anything else.
std::size_t UnitsOfCharacterAt(std::u16string_view text, std::size_t i) {
    return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

void AppendCodePoint(std::u16string& text, char32_t code) {
    if (code < 0x10000) {
        text += static_cast<char16_t>(code);
        return;
    }
    code -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (code >> 10));
    text += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

// Each character in the code page; one the code page lacks (a character beyond the basic
// plane, a pair of surrogates, is one character) becomes one blank.
std::string ToCodePageWithBlanks(std::u16string_view text) {
    if (auto whole = ToCodePage(text)) return *std::move(whole);
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t length = UnitsOfCharacterAt(text, i);
        const auto byte = length == 1 ? ToCodePage(text.substr(i, 1)) : std::nullopt;
        bytes += byte && byte->size() == 1 ? *byte : std::string(" ");
        i += length - 1;
    }
    return bytes;
}

// Blank, or no width at all: U+0020, the no-break spaces, the typographic spaces, the
// zero-width ones and the word joiner. A code page holds some of them (NBSP in most), and a
// text of them alone shows nothing on a receiver.
bool ShowsNothing(char16_t c) {
    return c == u' ' || c == u'\u00A0' || c == u'\u1680' || c == u'\u180E' ||
           (c >= u'\u2000' && c <= u'\u200D') || c == u'\u202F' || c == u'\u205F' ||
           c == u'\u2060' || c == u'\u3000' || c == u'\uFEFF';
}

std::string CutToLimit(std::string text) {
    if (text.size() <= rds::kRadiotextLength) return text;
    // A blank at the limit itself ends a word that fits whole; one with only blanks before it
    // ends no word, and a cut there would leave nothing.
    auto cut = text.find_last_of(' ', rds::kRadiotextLength);
    if (cut == std::string::npos || text.find_last_not_of(' ', cut) == std::string::npos) {
        cut = rds::kRadiotextLength;
    }
    text.resize(cut);
    const auto last = text.find_last_not_of(' ');
    text.resize(last == std::string::npos ? 0 : last + 1);
    return text;
}

}  // namespace

std::u16string OneLine(std::u16string_view text) {
    std::u16string line;
    line.reserve(text.size());
    for (const std::u16string& part : TextLines(text)) {
        if (!line.empty()) line += u' ';
        line += part;
    }
    return line;
}

std::string ToCardRadiotext(std::u16string_view text) {
    std::string card = CutToLimit(ToCodePageWithBlanks(OneLine(text)));
    // Blanks alone are no text, however they came: a "TEXT=" of blanks is empty once trimmed,
    // and so is what the cut kept of a text of no-break spaces before its first word.
    if (std::ranges::all_of(FromCodePage(card), ShowsNothing)) card.clear();
    return card;
}

std::u16string_view FirstCharacters(std::u16string_view text, std::size_t count) {
    std::size_t units = 0;
    for (std::size_t characters = 0; characters < count && units < text.size(); ++characters) {
        units += UnitsOfCharacterAt(text, units);
    }
    return text.substr(0, units);
}

std::optional<std::u16string> FromUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t code = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
            smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > bytes.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        AppendCodePoint(text, code);
        i += length;
    }
    return text;
}

std::u16string FromOutsideBytes(std::string_view bytes) {
    if (auto text = FromUtf8(bytes)) return *std::move(text);
    return FromCodePage(bytes);
}

}  // namespace tarvix::playout
