/*
 * Converts between the toolkit's UTF-16 strings and code page bytes.
 */
#include "app/Text8.h"

#include "platform/CodePage.h"

namespace tarvix {

QString FromText8(const std::string& text) {
    return QString::fromStdU16String(FromCodePage(text));
}

std::string ToText8(const QString& text) {
    if (auto bytes = ToCodePage(text.toStdU16String())) return *std::move(bytes);
    std::string bytes;
    // The text failed as a whole, so each UTF-16 unit is tried alone and only failing ones become
    // "?".
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        bytes += ToCodePage(std::u16string_view(&unit, 1)).value_or("?");
    }
    return bytes;
}

bool FitsText8(const QString& text) {
    return ToCodePage(text.toStdU16String()).has_value();
}

}  // namespace tarvix
