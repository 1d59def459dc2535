#include <windows.h>

#include "platform/CodePage.h"

namespace tarvix {

unsigned SystemCodePage() {
    return GetACP();
}

std::u16string FromCodePage(std::string_view text) {
    // The system's own code page is always a valid one.
    return *FromNumberedCodePage(text, GetACP());
}

std::optional<std::string> ToCodePage(std::u16string_view text) {
    if (text.empty()) return std::string();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int size = static_cast<int>(text.size());
    BOOL substituted = FALSE;
    // No best-fit mapping: a character without a byte of its own is refused, not replaced.
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0,
                                           nullptr, &substituted);
    if (substituted || length != size) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, size, bytes.data(), length, nullptr,
                        &substituted);
    if (substituted) return std::nullopt;
    return bytes;
}

}  // namespace tarvix
