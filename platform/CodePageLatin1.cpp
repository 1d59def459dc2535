/*
 * Converts between Latin-1 bytes and UTF-16, where a byte's value equals its character's code, so
 * no table is needed.
 */
#include "platform/CodePage.h"

namespace tarvix {

unsigned SystemCodePage() {
    return 28591;
}

std::u16string FromCodePage(std::string_view text) {
    std::u16string wide;
    wide.reserve(text.size());
    // Through unsigned char, since a signed char holding 0xE9 would widen to 0xFFE9 instead of
    // 0x00E9.
    for (const char c : text) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return wide;
}

std::optional<std::string> ToCodePage(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t c : text) {
        if (c > 0xFF) return std::nullopt;
        bytes.push_back(static_cast<char>(c));
    }
    return bytes;
}

}  // namespace tarvix
