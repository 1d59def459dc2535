#include <windows.h>

#include "platform/CodePage.h"

namespace tarvix {

std::optional<std::u16string> FromNumberedCodePage(std::string_view text, unsigned codePage) {
    if (!IsValidCodePage(codePage)) return std::nullopt;
    if (text.empty()) return std::u16string();
    const int size = static_cast<int>(text.size());
    // Without MB_ERR_INVALID_CHARS, a byte the code page leaves undefined becomes U+FFFD, or
    // the control character Windows gives it in 1252 and its kind; neither has an RDS code.
    std::u16string wide(
        static_cast<std::size_t>(MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0)),
        u'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, reinterpret_cast<wchar_t*>(wide.data()),
                        static_cast<int>(wide.size()));
    return wide;
}

}  // namespace tarvix
